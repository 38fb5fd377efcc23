/*
 * Translates curses key codes and typed characters into key events that hold a PC-style key code,
 * modifier flags and a Unicode value. The constructor fills one table from curses number to key
 * code and flags. feed() first lets tick() release an overdue Esc, then holds a new Esc or hands
 * the input to emitKeyCode(), which looks it up, or to emitChar(), which computes the code. The
 * held Esc and its time are the only state that changes after construction, so callers must pass
 * times from one clock that does not run backwards.
 */
#include "platform/tui/screen/terminal_keys.h"

// Must stand before the include: curses.h reads it to decide whether to declare its wide-character
// interface.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <algorithm>
#include <array>

#include "platform/tui/core/cp437.h"
#include "platform/tui/core/keys.h"

// A curses with other numbers stops the build here instead of mapping keys wrongly at run time.
// f(29) checks that f() counts as KEY_F does.
static_assert(curses_key::down == KEY_DOWN && curses_key::up == KEY_UP &&
                  curses_key::left == KEY_LEFT && curses_key::right == KEY_RIGHT &&
                  curses_key::home == KEY_HOME && curses_key::backspace == KEY_BACKSPACE &&
                  curses_key::f0 == KEY_F0 && curses_key::dc == KEY_DC &&
                  curses_key::ic == KEY_IC && curses_key::sf == KEY_SF &&
                  curses_key::sr == KEY_SR && curses_key::npage == KEY_NPAGE &&
                  curses_key::ppage == KEY_PPAGE && curses_key::enter == KEY_ENTER &&
                  curses_key::a1 == KEY_A1 && curses_key::a3 == KEY_A3 &&
                  curses_key::b2 == KEY_B2 && curses_key::c1 == KEY_C1 &&
                  curses_key::c3 == KEY_C3 && curses_key::btab == KEY_BTAB &&
                  curses_key::end == KEY_END && curses_key::sdc == KEY_SDC &&
                  curses_key::send == KEY_SEND && curses_key::shome == KEY_SHOME &&
                  curses_key::sic == KEY_SIC && curses_key::sleft == KEY_SLEFT &&
                  curses_key::snext == KEY_SNEXT && curses_key::sprevious == KEY_SPREVIOUS &&
                  curses_key::sright == KEY_SRIGHT && curses_key::f(29) == KEY_F(29) &&
                  curses_key::find == KEY_FIND && curses_key::selectKey == KEY_SELECT,
              "curses key numbers differ from curses.h");

namespace {

// A cursor key in its plain, Ctrl and Alt forms (enhanced keyboard codes).
struct TCursorKey {
    std::string_view capability;  // base of the terminal capability name (kLFT5 = Ctrl-Left)
    int cursesCode;
    // The Shift form mostly shares plain and differs only in its flags; cursorCodeFor() has the
    // two exceptions.
    ushort plain, ctrl, alt;
};

// One row serves three places: the unmodified key, its seven capability names, and the Alt form
// after Esc.
constexpr TCursorKey cursorKeys[] = {
    {"kLFT", curses_key::left, kbLeft, kbCtrlLeft, 0x9B00},
    {"kRIT", curses_key::right, kbRight, kbCtrlRight, 0x9D00},
    {"kUP", curses_key::up, kbUp, 0x8D00, 0x9800},
    {"kDN", curses_key::down, kbDown, 0x9100, 0xA000},
    {"kHOM", curses_key::home, kbHome, kbCtrlHome, 0x9700},
    {"kEND", curses_key::end, kbEnd, kbCtrlEnd, 0x9F00},
    {"kPRV", curses_key::ppage, kbPgUp, kbCtrlPgUp, 0x9900},
    {"kNXT", curses_key::npage, kbPgDn, kbCtrlPgDn, 0xA100},
    {"kDC", curses_key::dc, kbDel, kbCtrlDel, 0xA300},
    {"kIC", curses_key::ic, kbIns, kbCtrlIns, 0xA200},
};

// The modifier digit of xterm-style capability names.
struct TModifier {
    std::string_view suffix;
    ushort state;
};

// The digit is 1 plus a sum of Shift 1, Alt 2 and Ctrl 4, so "6" is 1+1+4, Ctrl with Shift. The
// bare name means Shift as well. kbCtrlShift and kbAltShift stand for Ctrl and Alt alone; Shift
// needs kbShift too.
constexpr TModifier modifiers[] = {
    {"", kbShift},
    {"2", kbShift},
    {"3", kbAltShift},
    {"4", kbAltShift | kbShift},
    {"5", kbCtrlShift},
    {"6", kbCtrlShift | kbShift},
    {"7", kbCtrlShift | kbAltShift},
};

// Ctrl wins over Alt: kLFT7 gives kbCtrlLeft, and only the flags show that Alt was down.
ushort cursorCodeFor(const TCursorKey& key, ushort state) {
    if (state & kbCtrlShift)
        return key.ctrl;
    if (state & kbAltShift)
        return key.alt;
    // Del and Ins have Shift codes of their own, used only when Shift is the sole modifier.
    if (key.plain == kbDel && state == kbShift)
        return kbShiftDel;
    if (key.plain == kbIns && state == kbShift)
        return kbShiftIns;
    return key.plain;
}

// Scan codes of the printable ASCII characters 0x20..0x7E on the US layout (letters come
// from scanCodeOfLetter).
constexpr uchar asciiScan[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  //  !"#$%&'
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 01234567
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 89:;<=>?
    0x03, 0,    0,    0,    0,    0,    0,    0,     // @ABCDEFG
    0,    0,    0,    0,    0,    0,    0,    0,     // HIJKLMNO
    0,    0,    0,    0,    0,    0,    0,    0,     // PQRSTUVW
    0,    0,    0,    0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // XYZ[\]^_
    0x29, 0,    0,    0,    0,    0,    0,    0,     // `abcdefg
    0,    0,    0,    0,    0,    0,    0,    0,     // hijklmno
    0,    0,    0,    0,    0,    0,    0,    0,     // pqrstuvw
    0,    0,    0,    0x1A, 0x2B, 0x1B, 0x29,        // xyz{|}~
};

uchar scanOfAscii(char32_t c) {
    // Keeps the index below inside the 95 entries.
    if (c < 0x20 || c > 0x7E)
        return 0;
    // A zero answer sends the character to the table. '1' is entry 0x31-0x20 = 17, scan code 0x02,
    // which '!' shares because both sit on one key.
    ushort letter = scanCodeOfLetter(static_cast<char>(c));
    return letter != 0 ? static_cast<uchar>(letter) : asciiScan[c - 0x20];
}

// A typed character's place in code page 437 (0x80-0xFF only: the glyphs that the code page
// shows for control bytes must not turn a typed symbol into a control key).
uchar cp437Of(char32_t c) {
    uchar code = unicodeToCp437(c);
    return code >= 0x80 ? code : 0;
}

// Control characters 0x1C..0x1F: Ctrl-\, Ctrl-], Ctrl-^, Ctrl-_.
constexpr ushort ctrlPunctuation[4] = {0x2B1C, 0x1B1D, 0x071E, 0x0C1F};

// Control characters below 0x20 pass, since emitChar() turns them into keys.
bool isTypedCharacter(char32_t c) {
    if (c >= 0x80 && c < 0xA0)  // C1 controls
        return false;
    if (c >= 0xD800 && c < 0xE000)  // lone surrogates
        return false;
    return c <= 0x10FFFF;
}

}  // namespace

std::vector<std::string_view> TTerminalKeys::namedKeys() {
    std::vector<std::string_view> names;
    // The result holds only views, so the strings must outlive the call. This list is built once
    // and never changed afterwards.
    static const std::vector<std::string> all = [] {
        std::vector<std::string> list;
        for (const TCursorKey& key : cursorKeys)
            for (const TModifier& m : modifiers)
                list.push_back(std::string(key.capability) + std::string(m.suffix));
        return list;
    }();
    names.assign(all.begin(), all.end());
    return names;
}

TTerminalKeys::TTerminalKeys(std::span<const TNamedKeyCode> namedCodes, bool metaSetsHighBit)
    : metaSetsHighBit_(metaSetsHighBit) {
    using namespace curses_key;
    // Fixed numbers go in first and namedCodes last, so a code reported for this terminal replaces
    // a fixed entry of the same number.
    for (const TCursorKey& key : cursorKeys)
        addKey(key.cursesCode, key.plain, 0);
    for (int n = 1; n <= 10; ++n) {
        // Neighbouring function keys differ by one in the high byte: F3 gets step 0x200.
        ushort step = static_cast<ushort>((n - 1) << 8);
        addKey(f(n), static_cast<ushort>(kbF1 + step), 0);
        // Curses numbers run in blocks of twelve, one block per modifier form, so f(15) is
        // Shift-F3.
        addKey(f(n + 12), static_cast<ushort>(kbShiftF1 + step), kbShift);
        addKey(f(n + 24), static_cast<ushort>(kbCtrlF1 + step), kbCtrlShift);
        // Shares the code of the Ctrl form; only the flags tell the two apart.
        addKey(f(n + 36), static_cast<ushort>(kbCtrlF1 + step), kbCtrlShift | kbShift);
        addKey(f(n + 48), static_cast<ushort>(kbAltF1 + step), kbAltShift);
    }
    // F11 and F12 in the same five forms.
    for (int n = 0; n < 2; ++n) {
        // With n = 1, f(24) is Shift-F12 and gets 0x8800.
        ushort step = static_cast<ushort>(n << 8);
        addKey(f(11 + n), static_cast<ushort>(0x8500 + step), 0);
        addKey(f(23 + n), static_cast<ushort>(0x8700 + step), kbShift);
        addKey(f(35 + n), static_cast<ushort>(0x8900 + step), kbCtrlShift);
        addKey(f(47 + n), static_cast<ushort>(0x8900 + step), kbCtrlShift | kbShift);
        addKey(f(59 + n), static_cast<ushort>(0x8B00 + step), kbAltShift);
    }
    addKey(backspace, kbBack, 0);
    addKey(enter, kbEnter, 0);
    addKey(btab, kbShiftTab, kbShift);
    // The corner keys of the keypad act as Home, PgUp, End and PgDn; b2 is its centre.
    addKey(a1, kbHome, 0);
    addKey(a3, kbPgUp, 0);
    addKey(b2, 0x4C00, 0);
    addKey(c1, kbEnd, 0);
    addKey(c3, kbPgDn, 0);
    // Descriptions in the vt220 manner (xterm-mono) name the keys in Home's and End's place so.
    addKey(find, kbHome, 0);
    addKey(selectKey, kbEnd, 0);
    addKey(sleft, kbLeft, kbShift);
    addKey(sright, kbRight, kbShift);
    // Curses names these two for scrolling back and forward; here they count as Shift-Up and
    // Shift-Down.
    addKey(sr, kbUp, kbShift);
    addKey(sf, kbDown, kbShift);
    addKey(shome, kbHome, kbShift);
    addKey(send, kbEnd, kbShift);
    addKey(sprevious, kbPgUp, kbShift);
    addKey(snext, kbPgDn, kbShift);
    addKey(sdc, kbShiftDel, kbShift);
    addKey(sic, kbShiftIns, kbShift);

    // The length test is needed because kLFT5 also starts with "kLFT" and ends with the empty
    // suffix. With it, only "kLFT" plus "5" fits, giving kbCtrlLeft with the Ctrl flag. Names that
    // fit no pair are ignored.
    for (const TNamedKeyCode& named : namedCodes)
        for (const TCursorKey& key : cursorKeys)
            for (const TModifier& m : modifiers)
                if (named.name.size() == key.capability.size() + m.suffix.size() &&
                    named.name.starts_with(key.capability) && named.name.ends_with(m.suffix))
                    addKey(named.code, cursorCodeFor(key, m.state), m.state);
}

void TTerminalKeys::addKey(int code, ushort keyCode, ushort state) {
    // Assignment overwrites, so the last entry for a number wins.
    keys_[code] = TKey{keyCode, state};
}

void TTerminalKeys::feed(std::uint32_t code, bool isKeyCode, std::int64_t nowMs,
                         std::vector<KeyDownEvent>& out) {
    // Must come before the test of escapeHeld_, or a late key would be taken for an Alt
    // combination. With Esc at 100 ms, an x at 124 gives Alt-X, while at 125 it gives Esc and then
    // x.
    tick(nowMs, out);
    bool alt = false;
    if (escapeHeld_) {
        escapeHeld_ = false;
        if (!isKeyCode && code == 0x1B) {
            // Esc Esc: the first is a key of its own, the second may still start a sequence.
            out.push_back(KeyDownEvent{kbEsc, 0, 0});
            escapeHeld_ = true;
            // The second Esc gets a full delay of its own.
            escapeAtMs_ = nowMs;
            return;
        }
        // The held Esc is used up as the Alt prefix and is not reported itself.
        alt = true;
    } else if (!isKeyCode && code == 0x1B) {
        escapeHeld_ = true;
        escapeAtMs_ = nowMs;
        return;
    }
    if (isKeyCode) {
        emitKeyCode(static_cast<int>(code), alt, out);
        return;
    }
    char32_t c = static_cast<char32_t>(code);
    // Byte 0xE1 becomes 0x61, Alt-a. In this mode no character from 0x80 to 0xFF comes through as
    // itself.
    if (metaSetsHighBit_ && c >= 0x80 && c <= 0xFF) {
        c &= 0x7F;
        alt = true;
    }
    emitChar(c, alt, out);
}

void TTerminalKeys::tick(std::int64_t nowMs, std::vector<KeyDownEvent>& out) {
    if (escapeHeld_ && nowMs - escapeAtMs_ >= escapeDelayMs)
        flush(out);
}

void TTerminalKeys::flush(std::vector<KeyDownEvent>& out) {
    if (!escapeHeld_)
        return;
    escapeHeld_ = false;
    out.push_back(KeyDownEvent{kbEsc, 0, 0});
}

int TTerminalKeys::msUntilEscape(std::int64_t nowMs) const {
    if (!escapeHeld_)
        return -1;
    // Esc at 100 ms asked about at 110 leaves 15. An overdue Esc gives 0, because a negative
    // result would read as none held.
    return static_cast<int>(std::max<std::int64_t>(0, escapeAtMs_ + escapeDelayMs - nowMs));
}

void TTerminalKeys::emitKeyCode(int code, bool alt, std::vector<KeyDownEvent>& out) const {
    auto found = keys_.find(code);
    // An Esc held before such a key is dropped with it, as feed() has already cleared it.
    if (found == keys_.end())
        return;  // a key this program has no use for
    // A copy, so the Alt changes below leave the table as it is.
    TKey key = found->second;
    if (alt) {
        // Esc before a key: the terminal's way of sending it with Alt.
        key.state |= kbAltShift;
        // Keeps the distance from the first key: F3 lies 0x200 above kbF1 and lands 0x200 above
        // kbAltF1.
        if (key.keyCode >= kbF1 && key.keyCode <= kbF10 && key.state == kbAltShift)
            key.keyCode = static_cast<ushort>(key.keyCode - kbF1 + kbAltF1);
        // Compares key codes, not curses numbers, so keypad and Shift forms that share the plain
        // code change too. Ctrl forms keep their code, as in cursorCodeFor().
        for (const TCursorKey& cursor : cursorKeys)
            if (key.keyCode == cursor.plain)
                key.keyCode = cursor.alt;
    }
    out.push_back(KeyDownEvent{key.keyCode, key.state, 0});
}

void TTerminalKeys::emitChar(char32_t c, bool alt, std::vector<KeyDownEvent>& out) const {
    if (!isTypedCharacter(c))
        return;
    KeyDownEvent ev;
    if (c == 0x00) {
        // NUL is what Ctrl-@ sends, and 0x03 is the scan code of the @ key.
        ev = {0x0300, kbCtrlShift, 0};
    } else if (c == 0x08 || c == 0x7F) {
        // This and the next two cases must precede the Ctrl-letter case, since Ctrl-H, Ctrl-I,
        // Ctrl-J and Ctrl-M send the same bytes as these keys.
        ev = {kbBack, 0, 0};
    } else if (c == 0x09) {
        ev = {kbTab, 0, 0};
    } else if (c == 0x0A || c == 0x0D) {
        ev = {kbEnter, 0, 0};
    } else if (c == 0x1B) {
        // Reached only from the high-bit form: feed() keeps a plain 0x1B for itself, but 0x9B
        // masked to seven bits arrives here with alt set.
        ev = {kbEsc, 0, 0};
    } else if (c < 0x1B) {
        // 0x03 gives 'C'; its scan code fills the high byte and 0x03 stays in the low one.
        ushort scan = scanCodeOfLetter(static_cast<char>('A' + c - 1));
        ev = {static_cast<ushort>(scan << 8 | c), kbCtrlShift, 0};
    } else if (c < 0x20) {
        // Earlier cases leave only 0x1C to 0x1F, so the index is 0 to 3; 0x1D picks 0x1B1D.
        ev = {ctrlPunctuation[c - 0x1C], kbCtrlShift, 0};
    } else if (c < 0x7F) {
        // Scan code above, character below: '1' becomes 0x0231.
        ev = {static_cast<ushort>(scanOfAscii(c) << 8 | c), 0, c};
    } else {
        // The key code is 0 for a character without a usable code page place; the Unicode value
        // then carries it alone.
        ev = {cp437Of(c), 0, c};
    }
    if (alt) {
        ev.controlKeyState |= kbAltShift;
        // Characters from 0x80 up keep their code and text and only gain the Alt flag.
        if (c < 0x80) {
            // Tab, space, '-' and '=' override this answer. Others for which it is 0 keep just
            // their scan code, so '/' would become 0x3500.
            ushort altCode = getAltCode(static_cast<char>(c));
            if (c == 0x09)
                altCode = 0xA500;
            else if (c == ' ')
                altCode = kbAltSpace;
            else if (c == '-')
                altCode = 0x8200;
            else if (c == '=')
                altCode = 0x8300;
            else if (altCode == 0)
                altCode = static_cast<ushort>(ev.keyCode & 0xFF00);
            ev.keyCode = altCode;
            // An Alt combination must not carry text as if the character had been typed.
            ev.unicode = 0;
        }
        // With neither code nor character, nothing would tell the receiver which key it was.
        if (ev.keyCode == 0 && ev.unicode == 0)
            return;
    }
    out.push_back(ev);
}
