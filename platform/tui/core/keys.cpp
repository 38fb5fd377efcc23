/*
 * Translates between PC key codes and the characters behind them, for Alt keys and for control
 * characters that stand in for cursor keys. Letters go through one scan code table, read forwards
 * to build a code and searched backwards to decode one, while digits are computed from their
 * consecutive scan codes. The functions keep no state, and a result of 0 means there is no match,
 * except in the cursor key mapping, which hands back the code it was given.
 */
#include "platform/tui/core/keys.h"

#include <cctype>

namespace {

// Scan codes of A..Z on the PC keyboard.
constexpr uchar letterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                  0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                  0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

}  // namespace

ushort scanCodeOfLetter(char letter) {
    // The cast matters because toupper is undefined for a negative char.
    int c = std::toupper(static_cast<unsigned char>(letter));
    if (c < 'A' || c > 'Z')
        return 0;
    return letterScan[c - 'A'];
}

ushort getAltCode(char c) {
    if (c >= '1' && c <= '9')
        return static_cast<ushort>((0x78 + (c - '1')) << 8);
    if (c == '0')
        return 0x8100;
    ushort scan = scanCodeOfLetter(c);
    // A character that is no letter has scan code 0, so the result is 0 here as well.
    return static_cast<ushort>(scan << 8);
}

char getAltChar(ushort keyCode) {
    // Alt codes have an empty low byte; kbCtrlD (0x2004) is rejected here, although its scan code
    // is that of Alt-D.
    if ((keyCode & 0xFF) != 0)
        return 0;
    uchar scan = static_cast<uchar>(keyCode >> 8);
    if (scan >= 0x78 && scan <= 0x80)
        return static_cast<char>('1' + (scan - 0x78));
    if (scan == 0x81)
        return '0';
    for (int i = 0; i < 26; ++i)
        if (letterScan[i] == scan)
            return static_cast<char>('A' + i);
    return 0;
}

ushort ctrlToArrow(ushort keyCode) {
    struct Pair {
        uchar ctrl;
        ushort arrow;
    };
    static constexpr Pair map[] = {{0x13, kbLeft}, {0x04, kbRight}, {0x05, kbUp},   {0x18, kbDown},
                                   {0x12, kbPgUp}, {0x03, kbPgDn},  {0x01, kbHome}, {0x06, kbEnd},
                                   {0x07, kbDel},  {0x16, kbIns},   {0x08, kbBack}};
    // Scan code 0x0E is left out of the match, so kbBack (0x0E08) returns unchanged, while kbCtrlH
    // (0x2308) becomes kbBack.
    uchar ch = static_cast<uchar>(keyCode & 0xFF);
    // Only real control keys: a bare control character or a Ctrl-letter with its scan code.
    for (const Pair& p : map)
        if (ch == p.ctrl && (keyCode >> 8) != 0x0E)
            return p.arrow;
    return keyCode;
}
