#include "platform/tui/screen/terminal_keys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/tui/core/keys.h"

namespace {

namespace ck = curses_key;

// Codes that a terminal could give the extended capabilities; real ones are found at start-up.
const std::vector<TNamedKeyCode> namedCodes = {
    {"kLFT5", 561}, {"kRIT5", 562}, {"kUP5", 563},  {"kDN5", 564},  {"kHOM5", 565},
    {"kEND5", 566}, {"kPRV5", 567}, {"kNXT5", 568}, {"kDC5", 569},  {"kIC5", 570},
    {"kUP", 571},   {"kRIT3", 572}, {"kPRV6", 573}, {"kBOGUS", 574}};

struct Input {
    std::uint32_t code;
    bool isKey;
    std::int64_t atMs;
};

Input ch(std::uint32_t c, std::int64_t at = 0) {
    return {c, false, at};
}
Input key(int k, std::int64_t at = 0) {
    return {static_cast<std::uint32_t>(k), true, at};
}

struct Expect {
    ushort keyCode;
    ushort state = 0xFFFF;      // 0xFFFF: not checked
    char32_t unicode = 0xFFFF;  // 0xFFFF: not checked
};

struct Case {
    std::vector<Input> inputs;
    std::int64_t tickAtMs;  // a tick after the input; -1 for none
    std::vector<Expect> expected;
    bool metaHighBit = false;
};

std::string describe(const Case& c) {
    std::string s;
    char buf[48];
    for (const Input& in : c.inputs) {
        std::snprintf(buf, sizeof buf, "%s0x%X@%lld ", in.isKey ? "key " : "ch ", in.code,
                      static_cast<long long>(in.atMs));
        s += buf;
    }
    if (c.tickAtMs >= 0)
        s += "tick@" + std::to_string(c.tickAtMs);
    if (c.metaHighBit)
        s += " (meta sets bit 7)";
    return s;
}

std::string hex(ushort v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%04X", v);
    return buf;
}

const std::vector<Case> cases = {
    // Function keys in their four forms, F11/F12.
    {{key(ck::f(1))}, -1, {{kbF1, 0}}},
    {{key(ck::f(10))}, -1, {{kbF10, 0}}},
    {{key(ck::f(13))}, -1, {{kbShiftF1, kbShift}}},
    {{key(ck::f(22))}, -1, {{0x5D00, kbShift}}},
    {{key(ck::f(25))}, -1, {{kbCtrlF1, kbCtrlShift}}},
    {{key(ck::f(29))}, -1, {{kbCtrlF5, kbCtrlShift}}},
    {{key(ck::f(34))}, -1, {{0x6700}}},
    {{key(ck::f(49))}, -1, {{kbAltF1, kbAltShift}}},
    {{key(ck::f(58))}, -1, {{0x7100}}},
    {{key(ck::f(12))}, -1, {{0x8600}}},
    // vt220-style descriptions call Home and End Find and Select.
    {{key(ck::find)}, -1, {{kbHome, 0}}},
    {{key(ck::selectKey)}, -1, {{kbEnd, 0}}},
    // Esc before a function key: Alt on terminals that send it so.
    {{ch(0x1B, 0), key(ck::f(3), 1)}, -1, {{kbAltF3, kbAltShift}}},
    // Alt-letters and Alt-digits by Esc prefix, either case.
    {{ch(0x1B, 0), ch('x', 1)}, -1, {{kbAltX, kbAltShift, 0}}},
    {{ch(0x1B, 0), ch('X', 1)}, -1, {{kbAltX}}},
    {{ch(0x1B, 0), ch('d', 2)}, -1, {{kbAltD}}},
    {{ch(0x1B, 0), ch('1', 2)}, -1, {{kbAlt1}}},
    {{ch(0x1B, 0), ch('9', 2)}, -1, {{0x8000}}},
    {{ch(0x1B, 0), ch('0', 2)}, -1, {{0x8100}}},
    {{ch(0x1B, 0), ch(' ', 2)}, -1, {{kbAltSpace}}},
    {{ch(0x1B, 0), ch('-', 2)}, -1, {{0x8200}}},
    {{ch(0x1B, 0), ch(0x7F, 2)}, -1, {{0x0E00, kbAltShift}}},
    {{ch(0x1B, 0), ch(0x09, 2)}, -1, {{0xA500}}},
    {{ch(0x1B, 0), ch(0x0D, 2)}, -1, {{0x1C00}}},
    {{ch(0x1B, 0), ch(0xFC, 2)}, -1, {{0x81, kbAltShift, U'ü'}}},
    // Alt by the meta bit, only when the terminal is set up so.
    {{ch(0xF8)}, -1, {{kbAltX, kbAltShift}}, true},
    {{ch(0xB1)}, -1, {{kbAlt1}}, true},
    {{ch(0xFC)}, -1, {{0x81, 0, U'ü'}}},
    // The Esc delay: a lone Esc only after it, a late key is a key of its own.
    {{ch(0x1B, 0)}, -1, {}},
    {{ch(0x1B, 0)}, 10, {}},
    {{ch(0x1B, 0)}, 25, {{kbEsc, 0, 0}}},
    {{ch(0x1B, 0), ch('x', 30)}, -1, {{kbEsc}, {0x2D78, 0, U'x'}}},
    {{ch(0x1B, 0), ch(0x1B, 5)}, 40, {{kbEsc}, {kbEsc}}},
    {{ch(0x1B, 0), ch(0x1B, 5), ch('q', 6)}, -1, {{kbEsc}, {kbAltQ}}},
    // Ctrl-letters carry the scan code; Tab, Enter and Backspace are keys of their own.
    {{ch(0x04)}, -1, {{kbCtrlD, kbCtrlShift, 0}}},
    {{ch(0x07)}, -1, {{kbCtrlG}}},
    {{ch(0x0B)}, -1, {{kbCtrlK}}},
    {{ch(0x16)}, -1, {{kbCtrlV}}},
    {{ch(0x01)}, -1, {{kbCtrlA}}},
    {{ch(0x1A)}, -1, {{kbCtrlZ}}},
    {{ch(0x09)}, -1, {{kbTab, 0}}},
    {{ch(0x0A)}, -1, {{kbEnter}}},
    {{ch(0x0D)}, -1, {{kbEnter}}},
    {{key(ck::enter)}, -1, {{kbEnter}}},
    {{ch(0x08)}, -1, {{kbBack}}},
    {{ch(0x7F)}, -1, {{kbBack}}},
    {{key(ck::backspace)}, -1, {{kbBack}}},
    {{key(ck::btab)}, -1, {{kbShiftTab}}},
    // Cursor keys, plain, shifted, and their Ctrl forms through the terminal's capabilities.
    {{key(ck::up)}, -1, {{kbUp, 0}}},
    {{key(ck::down)}, -1, {{kbDown}}},
    {{key(ck::left)}, -1, {{kbLeft}}},
    {{key(ck::right)}, -1, {{kbRight}}},
    {{key(ck::home)}, -1, {{kbHome}}},
    {{key(ck::end)}, -1, {{kbEnd}}},
    {{key(ck::ppage)}, -1, {{kbPgUp}}},
    {{key(ck::npage)}, -1, {{kbPgDn}}},
    {{key(ck::ic)}, -1, {{kbIns}}},
    {{key(ck::dc)}, -1, {{kbDel}}},
    {{key(ck::sleft)}, -1, {{kbLeft, kbShift}}},
    {{key(ck::sdc)}, -1, {{kbShiftDel, kbShift}}},
    {{key(561)}, -1, {{kbCtrlLeft, kbCtrlShift}}},
    {{key(562)}, -1, {{kbCtrlRight, kbCtrlShift}}},
    {{key(563)}, -1, {{0x8D00}}},
    {{key(564)}, -1, {{0x9100}}},
    {{key(565)}, -1, {{kbCtrlHome}}},
    {{key(566)}, -1, {{kbCtrlEnd}}},
    {{key(567)}, -1, {{kbCtrlPgUp, kbCtrlShift}}},
    {{key(568)}, -1, {{kbCtrlPgDn}}},
    {{key(569)}, -1, {{kbCtrlDel}}},
    {{key(570)}, -1, {{kbCtrlIns}}},
    {{key(571)}, -1, {{kbUp, kbShift}}},
    {{key(572)}, -1, {{0x9D00, kbAltShift}}},
    {{key(573)}, -1, {{kbCtrlPgUp, kbCtrlShift | kbShift}}},
    {{ch(0x1B, 0), key(ck::left, 1)}, -1, {{0x9B00, kbAltShift}}},
    // Keys and codes this program has no use for give nothing.
    {{key(574)}, -1, {}},
    {{key(0x7FF)}, -1, {}},
    {{ch(0x85)}, -1, {}},
    // Printable ASCII with its scan code, other characters by their CP437 code.
    {{ch('a')}, -1, {{0x1E61, 0, U'a'}}},
    {{ch('A')}, -1, {{0x1E41, 0, U'A'}}},
    {{ch('1')}, -1, {{0x0231, 0, U'1'}}},
    {{ch(' ')}, -1, {{0x3920, 0, U' '}}},
    {{ch('*')}, -1, {{0x092A}}},
    {{ch('?')}, -1, {{0x353F}}},
    {{ch('~')}, -1, {{0x297E}}},
    {{ch(U'ä')}, -1, {{0x0084, 0, U'ä'}}},
    {{ch(U'ß')}, -1, {{0x00E1, 0, U'ß'}}},
    {{ch(U'Ü')}, -1, {{0x009A, 0, U'Ü'}}},
    {{ch(U'€')}, -1, {{0x0000, 0, U'€'}}},
    {{ch(U'中')}, -1, {{0x0000, 0, U'中'}}},
    // A symbol that CP437 shows for a control byte is no control key.
    {{ch(U'☺')}, -1, {{0x0000, 0, U'☺'}}},
};

TEST(TerminalKeys, TranslatesEveryKeyFamily) {
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c));
        TTerminalKeys keys(namedCodes, c.metaHighBit);
        std::vector<KeyDownEvent> out;
        for (const Input& in : c.inputs)
            keys.feed(in.code, in.isKey, in.atMs, out);
        if (c.tickAtMs >= 0)
            keys.tick(c.tickAtMs, out);
        ASSERT_EQ(out.size(), c.expected.size());
        for (size_t i = 0; i < out.size(); ++i) {
            const Expect& e = c.expected[i];
            EXPECT_EQ(hex(out[i].keyCode), hex(e.keyCode)) << "event " << i;
            if (e.state != 0xFFFF) {
                EXPECT_EQ(hex(out[i].controlKeyState), hex(e.state)) << "event " << i;
            }
            if (e.unicode != 0xFFFF) {
                EXPECT_EQ(static_cast<std::uint32_t>(out[i].unicode),
                          static_cast<std::uint32_t>(e.unicode))
                    << "event " << i;
            }
        }
    }
}

TEST(TerminalKeys, HeldEscapeReportsItsDeadlineAndFlushes) {
    TTerminalKeys keys;
    std::vector<KeyDownEvent> out;
    EXPECT_EQ(keys.msUntilEscape(0), -1);
    keys.feed(0x1B, false, 100, out);
    EXPECT_EQ(keys.msUntilEscape(110), TTerminalKeys::escapeDelayMs - 10);
    EXPECT_EQ(keys.msUntilEscape(200), 0);
    keys.flush(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].keyCode, kbEsc);
    EXPECT_EQ(keys.msUntilEscape(200), -1);
    keys.flush(out);
    EXPECT_EQ(out.size(), 1u);
}

}  // namespace
