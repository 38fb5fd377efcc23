/*
 * Lays the text out afresh on each draw, one row at a time, with p marking where the next row
 * starts. Each row takes the characters that fit, steps back to the last blank on overflow, and
 * moves p past the break. The text comes through the virtual getText, so a subclass can supply it
 * at draw time.
 */
#include "platform/tui/views/static_text.h"

#include <string_view>

namespace {

constexpr char centreMark = '\x03';

}  // namespace

TStaticText::TStaticText(const TRect& bounds, const char* aText)
    : TView(bounds), text(aText != nullptr ? aText : "") {
    growMode |= gfGrowHiX;
}

TPalette& TStaticText::getPalette() const {
    static TPalette palette("\x06", 1);
    return palette;
}

void TStaticText::getText(std::string& s) const {
    s = text;
}

void TStaticText::draw() {
    ushort color = getColor(1);
    std::string s;
    getText(s);
    std::string_view all(s);
    std::size_t p = 0;
    bool centre = false;
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.moveChar(0, ' ', color, static_cast<ushort>(size.x));
        if (p < all.size()) {
            // The mark counts at the start of a row and holds for the wrapped rows after it, until
            // a newline ends the line.
            if (all[p] == centreMark) {
                centre = true;
                ++p;
            }
            // Take characters while they fit; remember the last blank to wrap there.
            std::size_t end = p, wrapAt = std::string_view::npos;
            int width = 0, widthAtWrap = 0;
            bool overflow = false;
            while (end < all.size() && all[end] != '\n') {
                std::size_t next = end;
                char32_t c = nextChar(all, next);
                int w = charWidth(c);
                if (width + w > size.x) {
                    overflow = true;
                    break;
                }
                if (c == U' ') {
                    wrapAt = end;
                    widthAtWrap = width;
                }
                width += w;
                end = next;
            }
            std::size_t lineEnd = end, resume = end;
            // In 8 columns "hello world" overflows at the "r", so the row ends at the blank after
            // "hello" and the next starts with "world". Without a blank to use, the row is cut
            // where it is full.
            if (overflow && wrapAt != std::string_view::npos && wrapAt > p) {
                lineEnd = wrapAt;
                width = widthAtWrap;
                resume = wrapAt;
            }
            std::string_view line = all.substr(p, lineEnd - p);
            int x = centre ? (size.x - width) / 2 : 0;
            b.moveStr(static_cast<ushort>(x), line, color, static_cast<ushort>(size.x - x));
            p = resume;
            if (overflow) {
                while (p < all.size() && all[p] == ' ')
                    ++p;
            } else if (p < all.size() && all[p] == '\n') {
                ++p;
                centre = false;
            }
        }
        writeLine(0, y, size.x, 1, b);
    }
}
