/*
 * Pads by screen cells: 5 cells padded to 25 get 20 blanks.
 */
#include "src/app/text_width.h"

#include "platform/tui/core/utf8.h"

int textWidth(const std::string& text) {
    return strWidth(text);
}

std::string padLeftToWidth(const std::string& text, int width) {
    int cells = textWidth(text);
    // Wider text is returned whole, which also keeps the blank count from going negative.
    return cells >= width ? text : std::string(static_cast<std::size_t>(width - cells), ' ') + text;
}
