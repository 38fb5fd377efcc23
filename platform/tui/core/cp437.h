#pragma once
// Code page 437: the PC's character set, for glyphs named by their byte and for bytes that are
// not valid UTF-8.
#include "platform/tui/core/types.h"

// Byte 0 shows as a blank; 0x01-0x1F and 0x7F are the PC's glyphs of the control characters.
char32_t cp437ToUnicode(uchar c);
// The CP437 byte of a character, 0 when the code page has none (0x20-0x7E map to themselves).
uchar unicodeToCp437(char32_t c);
