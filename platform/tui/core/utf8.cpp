/*
 * Converts between UTF-8 and code points and measures text in terminal cells. strWidth steps
 * through a string with nextChar and adds up charWidth, so a malformed byte is measured as the one
 * CP437 character it is decoded to. Nothing here reports an error: decoding always yields a
 * character and moves on.
 */
#include "platform/tui/core/utf8.h"

#include "platform/tui/core/cp437.h"
#include "platform/tui/core/types.h"

namespace {

struct Range {
    char32_t lo, hi;
};
// Characters that take two cells in a terminal.
constexpr Range wideRanges[] = {{0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},
                                {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
                                {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE30, 0xFE4F},
                                {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F},
                                {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD}};

char32_t fromByte(uchar c) {
    return cp437ToUnicode(c);
}

}  // namespace

int charWidth(char32_t c) {
    for (const Range& r : wideRanges)
        if (c >= r.lo && c <= r.hi)
            return 2;
    return 1;
}

// pos must be below str.size(), since the first byte is read unchecked. Every path advances pos by
// at least one, so loops over a string end.
char32_t nextChar(std::string_view str, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<uchar>(str[i]); };
    uchar b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return fromByte(b0);
    }
    int len = 0;
    char32_t c = 0, min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        c = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        c = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        c = b0 & 0x07;
        min = 0x10000;
    }
    // A stray continuation byte, an impossible lead byte or a sequence cut off by the end of the
    // text uses up one byte only, so decoding resumes at the very next byte.
    if (len == 0 || pos + len > str.size()) {
        ++pos;
        return fromByte(b0);
    }
    for (int i = 1; i < len; ++i) {
        uchar b = byte(pos + i);
        if (!isContinuationByte(b)) {
            ++pos;
            return fromByte(b0);
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Rejects overlong forms, surrogates and values beyond Unicode. C0 80 gives c = 0, below min
    // 0x80, so C0 comes out as a CP437 character and 80 is decoded next.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return fromByte(b0);
    }
    pos += len;
    if (c < 0x20 || c == 0x7F)
        return fromByte(static_cast<uchar>(c));
    return c;
}

int strWidth(std::string_view str) {
    int w = 0;
    for (std::size_t pos = 0; pos < str.size();)
        w += charWidth(nextChar(str, pos));
    return w;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC splits into 2, 02 and 2C (hex) and becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string utf8Of(char32_t c) {
    std::string s;
    appendUtf8(s, c);
    return s;
}
