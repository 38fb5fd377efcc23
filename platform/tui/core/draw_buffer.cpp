#include "platform/tui/core/draw_buffer.h"

#include <algorithm>

#include "platform/tui/core/cp437.h"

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
    if (len == 0 || pos + len > str.size()) {
        ++pos;
        return fromByte(b0);
    }
    for (int i = 1; i < len; ++i) {
        uchar b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return fromByte(b0);
        }
        c = (c << 6) | (b & 0x3F);
    }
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

int cstrLen(std::string_view str) {
    int w = 0;
    for (std::size_t pos = 0; pos < str.size();) {
        if (str[pos] == '~') {
            ++pos;
            continue;
        }
        w += charWidth(nextChar(str, pos));
    }
    return w;
}

TDrawBuffer::TDrawBuffer() {
    for (TScreenCell& c : data)
        c = TScreenCell{};
}

ushort TDrawBuffer::putUnicode(int x, char32_t c, uchar attr, int limit) {
    limit = std::min(limit, maxViewWidth);
    if (x >= limit)
        return 0;
    int w = charWidth(c);
    if (w == 2 && x + 1 >= limit) {
        // No room for the second half.
        data[x] = TScreenCell{U' ', attr ? attr : data[x].attr, false};
        return 1;
    }
    data[x].ch = c;
    data[x].wide = false;
    if (attr)
        data[x].attr = attr;
    if (w == 2) {
        data[x + 1].ch = 0;
        data[x + 1].wide = true;
        if (attr)
            data[x + 1].attr = attr;
    }
    return static_cast<ushort>(w);
}

void TDrawBuffer::moveChar(ushort indent, char32_t c, ushort attr, ushort count) {
    int x = indent;
    int w = charWidth(c);
    for (int i = 0; i < count && x < maxViewWidth; ++i) {
        if (c == 0 && w == 1) {
            // Attribute only.
            if (attr)
                data[x].attr = static_cast<uchar>(attr);
            ++x;
            continue;
        }
        x += putUnicode(x, c, static_cast<uchar>(attr), maxViewWidth);
    }
}

// Byte 0 only sets the attributes.
void TDrawBuffer::moveChar(ushort indent, char c, ushort attr, ushort count) {
    moveChar(indent, static_cast<uchar>(c), attr, count);
}

void TDrawBuffer::moveChar(ushort indent, uchar c, ushort attr, ushort count) {
    moveChar(indent, c == 0 ? char32_t{0} : fromByte(c), attr, count);
}

void TDrawBuffer::moveChar(ushort indent, int c, ushort attr, ushort count) {
    moveChar(indent, static_cast<uchar>(c & 0xFF), attr, count);
}

ushort TDrawBuffer::moveStr(ushort indent, std::string_view str, ushort attr) {
    return moveStr(indent, str, attr, maxViewWidth);
}

ushort TDrawBuffer::moveStr(ushort indent, std::string_view str, ushort attr, ushort maxWidth) {
    int limit = std::min<int>(maxViewWidth, indent + maxWidth);
    int x = indent;
    for (std::size_t pos = 0; pos < str.size() && x < limit;)
        x += putUnicode(x, nextChar(str, pos), static_cast<uchar>(attr), limit);
    return static_cast<ushort>(x - indent);
}

ushort TDrawBuffer::moveCStr(ushort indent, std::string_view str, ushort attrs) {
    uchar normal = static_cast<uchar>(attrs & 0xFF);
    uchar marked = static_cast<uchar>(attrs >> 8);
    bool high = false;
    int x = indent;
    for (std::size_t pos = 0; pos < str.size() && x < maxViewWidth;) {
        if (str[pos] == '~') {
            high = !high;
            ++pos;
            continue;
        }
        x += putUnicode(x, nextChar(str, pos), high ? marked : normal, maxViewWidth);
    }
    return static_cast<ushort>(x - indent);
}

void TDrawBuffer::moveBuf(ushort indent, const void* source, ushort attr, ushort count) {
    const uchar* s = static_cast<const uchar*>(source);
    for (int i = 0; i < count && indent + i < maxViewWidth; ++i) {
        TScreenCell& c = data[indent + i];
        c.ch = fromByte(s[i]);
        c.wide = false;
        if (attr)
            c.attr = static_cast<uchar>(attr);
    }
}

void TDrawBuffer::moveBuf(ushort indent, const TScreenCell* source, ushort count) {
    for (int i = 0; i < count && indent + i < maxViewWidth; ++i)
        data[indent + i] = source[i];
}

void TDrawBuffer::putAttribute(ushort indent, ushort attr) {
    if (indent < maxViewWidth)
        data[indent].attr = static_cast<uchar>(attr);
}

void TDrawBuffer::putChar(ushort indent, char32_t c) {
    if (indent < maxViewWidth)
        putUnicode(indent, c, 0, maxViewWidth);
}

void TDrawBuffer::putChar(ushort indent, char c) {
    putChar(indent, fromByte(static_cast<uchar>(c)));
}
void TDrawBuffer::putChar(ushort indent, uchar c) {
    putChar(indent, fromByte(c));
}
void TDrawBuffer::putChar(ushort indent, int c) {
    putChar(indent, fromByte(static_cast<uchar>(c & 0xFF)));
}
