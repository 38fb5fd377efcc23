#pragma once
// Aligning texts by the cells they take on the screen, not by their bytes.
#include <string>

// The number of cells a UTF-8 text takes (two for a wide character; invalid bytes one each).
int textWidth(const std::string& text);
// Blanks in front so that the text takes at least `width` cells.
std::string padLeftToWidth(const std::string& text, int width);
