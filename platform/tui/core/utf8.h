#pragma once
// UTF-8 texts as characters and as the screen cells they take.
#include <cstddef>
#include <string>
#include <string_view>

// Decodes one character from UTF-8 at str[pos] and advances pos; invalid bytes come as their
// CP437 character, control characters as their glyph.
char32_t nextChar(std::string_view str, std::size_t& pos);
// Cells that one character takes (0 for none, 2 for wide characters).
int charWidth(char32_t c);
// Display width of UTF-8 text.
int strWidth(std::string_view str);

// The bytes 10xxxxxx that continue a character begun before them.
constexpr bool isContinuationByte(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Appends c as UTF-8.
void appendUtf8(std::string& out, char32_t c);
std::string utf8Of(char32_t c);
