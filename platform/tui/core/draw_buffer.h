#pragma once
// One row of cells that a view fills and then writes with writeLine or writeBuf.
#include <cstddef>
#include <string_view>

#include "platform/tui/core/display.h"
#include "platform/tui/core/types.h"
#include "platform/tui/core/utf8.h"

constexpr int maxViewWidth = 1024;

// Texts are UTF-8: one cell per character, wide characters two cells; bytes that are not valid
// UTF-8, and control characters, show as their CP437 glyph. Single characters given as a byte
// (char, uchar, int) are CP437 codes; char32_t is Unicode. An attribute of 0 keeps the cell's
// attribute.
class TDrawBuffer {
  public:
    TDrawBuffer();

    void moveChar(ushort indent, char c, ushort attr, ushort count);
    void moveChar(ushort indent, uchar c, ushort attr, ushort count);
    void moveChar(ushort indent, int c, ushort attr, ushort count);
    void moveChar(ushort indent, char32_t c, ushort attr, ushort count);
    // Returns the number of cells written.
    ushort moveStr(ushort indent, std::string_view str, ushort attr);
    // At most maxWidth cells.
    ushort moveStr(ushort indent, std::string_view str, ushort attr, ushort maxWidth);
    // "~" toggles between the low byte of attrs and its high byte (the marked letters).
    ushort moveCStr(ushort indent, std::string_view str, ushort attrs);
    // count bytes, one cell each, through CP437 (no UTF-8 decoding).
    void moveBuf(ushort indent, const void* source, ushort attr, ushort count);
    void moveBuf(ushort indent, const TScreenCell* source, ushort count);
    void putAttribute(ushort indent, ushort attr);
    void putChar(ushort indent, char c);
    void putChar(ushort indent, uchar c);
    void putChar(ushort indent, int c);
    void putChar(ushort indent, char32_t c);

    TScreenCell& operator[](std::size_t i) { return data[i]; }
    const TScreenCell& operator[](std::size_t i) const { return data[i]; }

    TScreenCell data[maxViewWidth];

  private:
    ushort putUnicode(int x, char32_t c, uchar attr, int limit);
};

// Display width of UTF-8 text without the "~" marks.
int cstrLen(std::string_view str);
