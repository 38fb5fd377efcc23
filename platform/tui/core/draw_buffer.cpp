/*
 * Fills a fixed row of screen cells from characters, texts, bytes or ready cells, clipped at
 * maxViewWidth. Characters and texts end in putUnicode, which deals with wide characters and
 * returns the cells used, so that callers can advance. Single bytes are first turned into Unicode
 * through code page 437, while texts are decoded by nextChar.
 */
#include "platform/tui/core/draw_buffer.h"

#include <algorithm>

#include "platform/tui/core/cp437.h"

namespace {

char32_t fromByte(uchar c) {
    return cp437ToUnicode(c);
}

}  // namespace

int cstrLen(std::string_view str) {
    int w = 0;
    for (std::size_t pos = 0; pos < str.size();) {
        // Marks take no cell, just as in moveCStr, so "~O~K" measures 2.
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
    // At x = 1023 with limit 1024 a wide character becomes one blank, so no half character stands
    // at the edge.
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
    // count is in characters, not cells: three copies of a wide character fill six cells.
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
    // The code page would turn byte 0 into a blank, so it is passed on as a plain zero to reach
    // the attribute-only branch.
    moveChar(indent, c == 0 ? char32_t{0} : fromByte(c), attr, count);
}

void TDrawBuffer::moveChar(ushort indent, int c, ushort attr, ushort count) {
    moveChar(indent, static_cast<uchar>(c & 0xFF), attr, count);
}

ushort TDrawBuffer::moveStr(ushort indent, std::string_view str, ushort attr) {
    return moveStr(indent, str, attr, maxViewWidth);
}

ushort TDrawBuffer::moveStr(ushort indent, std::string_view str, ushort attr, ushort maxWidth) {
    // The sum is made in int, so it cannot wrap at 16 bits: indent 1000 and maxWidth 100 stop at
    // 1024.
    int limit = std::min<int>(maxViewWidth, indent + maxWidth);
    int x = indent;
    for (std::size_t pos = 0; pos < str.size() && x < limit;)
        x += putUnicode(x, nextChar(str, pos), static_cast<uchar>(attr), limit);
    return static_cast<ushort>(x - indent);
}

ushort TDrawBuffer::moveCStr(ushort indent, std::string_view str, ushort attrs) {
    uchar normal = static_cast<uchar>(attrs & 0xFF);
    // With attrs 0x7E70 the text starts in 0x70 and the part between two marks gets 0x7E.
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
    // Reads only the bytes that fit: indent 1020 and count 10 read four.
    for (int i = 0; i < count && indent + i < maxViewWidth; ++i) {
        TScreenCell& c = data[indent + i];
        c.ch = fromByte(s[i]);
        c.wide = false;
        if (attr)
            c.attr = static_cast<uchar>(attr);
    }
}

void TDrawBuffer::moveBuf(ushort indent, const TScreenCell* source, ushort count) {
    // Cells are copied whole, so an attribute of 0 and the wide flags come along too.
    for (int i = 0; i < count && indent + i < maxViewWidth; ++i)
        data[indent + i] = source[i];
}

void TDrawBuffer::putAttribute(ushort indent, ushort attr) {
    // Here an attribute of 0 is stored as given.
    if (indent < maxViewWidth)
        data[indent].attr = static_cast<uchar>(attr);
}

void TDrawBuffer::putChar(ushort indent, char32_t c) {
    // The zero attribute keeps the colours already in the cell.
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
