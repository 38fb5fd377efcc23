/*
 * Formats in two passes, one to measure and one to print, so no fixed buffer limits the text; an
 * empty or failed measurement gives an empty string.
 */
#include "platform/tui/util/format_text.h"

#include <cstdio>

std::string formatText(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = vformatText(fmt, args);
    va_end(args);
    return text;
}

std::string vformatText(const char* fmt, va_list args) {
    // The first pass only measures, so it works on a copy.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string text(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    // The extra byte is for the terminator, which lands in the string's own closing null.
    if (n > 0)
        std::vsnprintf(text.data(), text.size() + 1, fmt, args);
    return text;
}
