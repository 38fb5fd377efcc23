#pragma once
// Turns terminal input (curses key codes and typed characters) into PC keyboard codes.
// Pure: it never reads the terminal, and the time is an input, so every case can be replayed.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/tui/core/event.h"

// The fixed curses key numbers the translator knows (terminal_keys.cpp checks them against
// curses.h, so they cannot drift).
namespace curses_key {
constexpr int down = 0402, up = 0403, left = 0404, right = 0405, home = 0406;
constexpr int backspace = 0407, f0 = 0410;
constexpr int dc = 0512, ic = 0513, sf = 0520, sr = 0521, npage = 0522, ppage = 0523;
constexpr int enter = 0527, a1 = 0534, a3 = 0535, b2 = 0536, c1 = 0537, c3 = 0540;
constexpr int btab = 0541, end = 0550, sdc = 0577, send = 0602, shome = 0607, sic = 0610;
constexpr int sleft = 0611, snext = 0614, sprevious = 0616, sright = 0622;
constexpr int find = 0552, selectKey = 0601;  // vt220 Find and Select, where Home and End sit
constexpr int f(int n) {
    return f0 + n;
}
}  // namespace curses_key

// A key that the terminal description names by a capability (kRIT5, kPRV5, ...), with the
// key code curses gave it on this terminal. These codes differ between terminals.
struct TNamedKeyCode {
    std::string name;
    int code = 0;
};

class TTerminalKeys {
  public:
    // A lone Esc is reported once this much time passed without a following key.
    static constexpr int escapeDelayMs = 25;

    // The capability names of the modified cursor keys the translator understands.
    static std::vector<std::string_view> namedKeys();

    // metaSetsHighBit: the terminal reports Alt by setting bit 7 of the byte (not for UTF-8).
    explicit TTerminalKeys(std::span<const TNamedKeyCode> namedCodes = {},
                           bool metaSetsHighBit = false);

    // One unit of input: a curses key code (isKeyCode) or a typed character (Unicode).
    void feed(std::uint32_t code, bool isKeyCode, std::int64_t nowMs,
              std::vector<KeyDownEvent>& out);
    // Time passed without input: gives the held Esc once its delay is over.
    void tick(std::int64_t nowMs, std::vector<KeyDownEvent>& out);
    // Gives the held Esc at once (before a mouse or resize event is reported).
    void flush(std::vector<KeyDownEvent>& out);
    // Milliseconds until tick() would give the held Esc; -1 when none is held.
    int msUntilEscape(std::int64_t nowMs) const;

  private:
    struct TKey {
        ushort keyCode = 0;
        ushort state = 0;
    };

    void addKey(int code, ushort keyCode, ushort state);
    void emitChar(char32_t c, bool alt, std::vector<KeyDownEvent>& out) const;
    void emitKeyCode(int code, bool alt, std::vector<KeyDownEvent>& out) const;

    std::unordered_map<int, TKey> keys_;
    bool metaSetsHighBit_;
    bool escapeHeld_ = false;
    std::int64_t escapeAtMs_ = 0;
};
