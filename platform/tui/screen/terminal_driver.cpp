#include "platform/tui/screen/terminal_driver.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>

#include <array>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/tui/core/commands.h"
#include "platform/tui/core/keys.h"
#include "platform/tui/screen/terminal_keys.h"

namespace {

constexpr int doubleClickMs = 300;
// So many failed reads in a row (about half a second) mean the terminal's input is gone.
constexpr int lostInputErrors = 100;

std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool codesetIs(const char* name) {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && std::strcmp(codeset, name) == 0;
}

bool localeIsUtf8() {
    return codesetIs("UTF-8");
}

bool userChoseLocale() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return true;
    }
    return false;
}

// Frames, shades and umlauts need UTF-8 output. Without any locale setting (common in
// containers and service shells) C.UTF-8 is taken; a locale the user chose is kept.
void chooseLocale() {
    std::setlocale(LC_CTYPE, "");
    if (!localeIsUtf8() && !userChoseLocale())
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

// DOS colour order: black, blue, green, cyan, red, magenta, brown, light grey.
constexpr short cursesColorOf[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

struct TCellStyle {
    attr_t attrs = A_NORMAL;
    short pair = 0;
};

// The driver whose terminal must be given back if the program ends through exit().
bool* liveTerminal = nullptr;

void giveTerminalBackAtExit() {
    if (liveTerminal != nullptr && *liveTerminal && !isendwin())
        endwin();
}

// Terminals such as xterm send F1-F4 as SS3 sequences even where the terminal description
// (xterm-mono, vt220-like entries) names the older ESC [ 11~ ones, and send the modified
// function keys in xterm's form (ESC [ 15;5~ for Ctrl-F5) although such a description lists
// none. Teach curses these forms wherever the description leaves a sequence unused, so that
// F2 never arrives as Alt-O and a letter, nor Ctrl-F5 as a row of typed characters.
void addCommonFunctionKeys() {
    auto add = [](const std::string& sequence, int code) {
        if (key_defined(sequence.c_str()) == 0)
            define_key(sequence.c_str(), code);
    };
    add("\033[Z", KEY_BTAB);  // Shift-Tab, which such descriptions leave out as well
    static const char finals[] = "PQRS";
    static const int numbers[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21};
    // xterm's modifier parameter and the curses key numbers of that modifier (+12 per step).
    static const struct {
        int parameter, offset;
    } modifiers[] = {{2, 12}, {5, 24}, {6, 36}, {3, 48}};
    for (int n = 1; n <= 10; ++n) {
        if (n <= 4) {
            add(std::string("\033O") + finals[n - 1], KEY_F(n));
            add("\033[" + std::to_string(numbers[n - 1]) + "~", KEY_F(n));
        }
        for (const auto& m : modifiers) {
            std::string p = std::to_string(m.parameter);
            add(n <= 4 ? "\033[1;" + p + finals[n - 1]
                       : "\033[" + std::to_string(numbers[n - 1]) + ";" + p + "~",
                KEY_F(n + m.offset));
        }
    }
}

// xterm's sequence of a modified cursor key by its capability name (kRIT5 = Ctrl-Right), for
// descriptions that do not name it; empty for the names without a modifier digit.
std::string xtermCursorSequence(const std::string& capability) {
    static const struct {
        const char* base;
        int number;
        char final;
    } forms[] = {{"kLFT", 1, 'D'}, {"kRIT", 1, 'C'}, {"kUP", 1, 'A'},  {"kDN", 1, 'B'},
                 {"kHOM", 1, 'H'}, {"kEND", 1, 'F'}, {"kPRV", 5, '~'}, {"kNXT", 6, '~'},
                 {"kDC", 3, '~'},  {"kIC", 2, '~'}};
    const char digit = capability.empty() ? '\0' : capability.back();
    if (digit < '2' || digit > '7')
        return {};
    const std::string base = capability.substr(0, capability.size() - 1);
    for (const auto& f : forms)
        if (base == f.base)
            return "\033[" + std::to_string(f.number) + ";" + digit + f.final;
    return {};
}

}  // namespace

struct TTerminalDriver::TState {
    SCREEN* screen = nullptr;
    bool taken = false;  // the terminal is ours (not suspended, not given back)
    bool colors = false;
    bool brightColors = false;
    std::array<std::optional<TCellStyle>, 256> styles;
    std::array<short, 256> pairs{};  // by curses foreground * 16 + background; 0 = none yet
    short nextPair = 1;

    TTerminalKeys keys;
    std::vector<KeyDownEvent> keyOut;
    std::deque<TEvent> queue;

    TPoint caret;
    bool caretVisible = false;
    int cursorShown = -1;  // what curs_set was last told; -1 unknown

    uchar heldButtons = 0;
    TPoint lastMouse{-1, -1};
    std::int64_t lastPressMs = -1;
    TPoint lastPressAt;
    uchar lastPressButton = 0;
    int earlyErrors = 0;  // reads that failed at once, in a row

    short pairFor(short fg, short bg) {
        if (fg == COLOR_WHITE && bg == COLOR_BLACK)
            return 0;  // pair 0 is light grey on black: 8-colour terminals have 63 others
        short& pair = pairs[fg * 16 + bg];
        if (pair == 0 && nextPair < COLOR_PAIRS && nextPair < 256) {
            init_pair(nextPair, fg, bg);
            pair = nextPair++;
        }
        return pair;
    }

    TCellStyle styleOf(uchar attr) {
        std::optional<TCellStyle>& cached = styles[attr];
        if (!cached)
            cached = colors ? colorStyle(attr) : monoStyle(attr);
        return *cached;
    }

    // Background from bits 4-6 (the blink bit 7 is ignored), foreground from bits 0-3.
    TCellStyle colorStyle(uchar attr) {
        int fg = attr & 0x0F;
        short bg = cursesColorOf[(attr >> 4) & 0x07];
        TCellStyle style;
        short cfg = cursesColorOf[fg & 0x07];
        if (fg & 0x08) {
            if (brightColors)
                cfg = static_cast<short>(cfg + 8);
            else
                style.attrs |= A_BOLD;
        }
        style.pair = pairFor(cfg, bg);
        return style;
    }

    // Monochrome as on a mono adapter: a light background is reverse video, the intensity
    // bit is bold, blue on black (foreground 1) is underlined.
    static TCellStyle monoStyle(uchar attr) {
        int fg = attr & 0x0F;
        int bg = (attr >> 4) & 0x07;
        TCellStyle style;
        if (bg != 0)
            style.attrs |= A_REVERSE;
        else if ((fg & 0x07) == 1)
            style.attrs |= A_UNDERLINE;
        if (fg & 0x08)
            style.attrs |= A_BOLD;
        return style;
    }

    void pushKeys() {
        for (const KeyDownEvent& key : keyOut) {
            TEvent ev;
            ev.what = evKeyDown;
            ev.keyDown = key;
            queue.push_back(ev);
        }
        keyOut.clear();
    }

    void pushMouse(ushort what, TPoint where, ushort flags, ushort keyState, ushort wheel = 0) {
        TEvent ev;
        ev.what = what;
        ev.mouse.where = where;
        ev.mouse.eventFlags = flags;
        ev.mouse.controlKeyState = keyState;
        ev.mouse.buttons = heldButtons;
        ev.mouse.wheel = wheel;
        queue.push_back(ev);
    }

    void press(uchar button, TPoint where, ushort keyState, std::int64_t now) {
        ushort flags = 0;
        if (button == lastPressButton && where == lastPressAt && lastPressMs >= 0 &&
            now - lastPressMs <= doubleClickMs) {
            flags = meDoubleClick;
            lastPressMs = -1;  // a third click starts anew
        } else {
            lastPressMs = now;
            lastPressAt = where;
            lastPressButton = button;
        }
        heldButtons |= button;
        pushMouse(evMouseDown, where, flags, keyState);
    }

    void release(uchar button, TPoint where, ushort keyState) {
        if (!(heldButtons & button))
            return;
        heldButtons = static_cast<uchar>(heldButtons & ~button);
        pushMouse(evMouseUp, where, 0, keyState);
    }

    void readMouse() {
        MEVENT me;
        if (getmouse(&me) != OK)
            return;
        std::int64_t now = nowMs();
        TPoint where{me.x, me.y};
        mmask_t b = me.bstate;
        ushort keyState = 0;
        if (b & BUTTON_SHIFT)
            keyState |= kbShift;
        if (b & BUTTON_CTRL)
            keyState |= kbCtrlShift;
        if (b & BUTTON_ALT)
            keyState |= kbAltShift;

        if ((b & REPORT_MOUSE_POSITION) && heldButtons != 0 && !(where == lastMouse))
            pushMouse(evMouseMove, where, meMouseMoved, keyState);
        if (b & BUTTON1_PRESSED)
            press(mbLeftButton, where, keyState, now);
        if (b & BUTTON3_PRESSED)
            press(mbRightButton, where, keyState, now);
        if (b & (BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED)) {
            press(mbLeftButton, where, keyState, now);
            release(mbLeftButton, where, keyState);
        }
        if (b & (BUTTON3_CLICKED | BUTTON3_DOUBLE_CLICKED)) {
            press(mbRightButton, where, keyState, now);
            release(mbRightButton, where, keyState);
        }
        if (b & BUTTON1_RELEASED)
            release(mbLeftButton, where, keyState);
        if (b & BUTTON3_RELEASED)
            release(mbRightButton, where, keyState);
        if (b & BUTTON4_PRESSED)
            pushMouse(evMouseWheel, where, 0, keyState, mwUp);
#ifdef BUTTON5_PRESSED
        if (b & BUTTON5_PRESSED)
            pushMouse(evMouseWheel, where, 0, keyState, mwDown);
#endif
        lastMouse = where;
    }

    std::vector<TNamedKeyCode> namedKeyCodes() const {
        std::vector<TNamedKeyCode> codes;
        int ownCode = KEY_MAX + 0x400;  // far above the numbers curses gives extended names
        for (std::string_view name : TTerminalKeys::namedKeys()) {
            std::string capability(name);
            char* sequence = tigetstr(capability.c_str());
            if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) {
                // Not in the description: xterm's form under a key number of our own.
                std::string xterm = xtermCursorSequence(capability);
                if (xterm.empty() || key_defined(xterm.c_str()) != 0)
                    continue;
                define_key(xterm.c_str(), ownCode);
                codes.push_back({capability, ownCode++});
                continue;
            }
            int code = key_defined(sequence);
            if (code > 0)
                codes.push_back({capability, code});
        }
        return codes;
    }
};

TTerminalDriver::TTerminalDriver() : state_(std::make_unique<TState>()) {
    chooseLocale();
    // Only where bytes above 0x7F are no characters can bit 7 mean Alt (in Latin-1 it is ü).
    bool metaSetsHighBit = codesetIs("ANSI_X3.4-1968");
    const char* term = std::getenv("TERM");
    state_->screen = newterm(nullptr, stdout, stdin);
    if (state_->screen == nullptr)
        throw std::runtime_error(std::string("Terminal \"") + (term != nullptr ? term : "") +
                                 "\" kann nicht benutzt werden.");
    set_term(state_->screen);
    state_->taken = true;
    static bool exitHookInstalled = false;
    if (!exitHookInstalled) {
        std::atexit(giveTerminalBackAtExit);
        exitHookInstalled = true;
    }
    liveTerminal = &state_->taken;

    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    addCommonFunctionKeys();
    meta(stdscr, TRUE);
    set_escdelay(TTerminalKeys::escapeDelayMs);
    curs_set(0);
    state_->cursorShown = 0;
    if (has_colors()) {
        start_color();
        state_->colors = true;
        state_->brightColors = COLORS >= 16;
    }
    mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr);
    mouseinterval(0);
    std::vector<TNamedKeyCode> named = state_->namedKeyCodes();
    state_->keys = TTerminalKeys(named, metaSetsHighBit);
}

TTerminalDriver::~TTerminalDriver() {
    if (state_->taken)
        endwin();
    state_->taken = false;
    if (liveTerminal == &state_->taken)
        liveTerminal = nullptr;
    delscreen(state_->screen);
}

TPoint TTerminalDriver::size() const {
    int rows = 0;
    int cols = 0;
    getmaxyx(stdscr, rows, cols);
    return {cols, rows};
}

bool TTerminalDriver::hasColors() const {
    return state_->colors;
}

void TTerminalDriver::writeCells(int x, int y, const TScreenCell* cells, int count) {
    TPoint extent = size();
    if (y < 0 || y >= extent.y)
        return;
    for (int i = 0; i < count; ++i) {
        int cx = x + i;
        if (cx < 0)
            continue;
        if (cx >= extent.x)
            break;
        const TScreenCell& cell = cells[i];
        if (cell.wide)
            continue;  // the right half of the wide character before it
        wchar_t text[2] = {static_cast<wchar_t>(cell.ch), L'\0'};
        int width = wcwidth(text[0]);
        bool wideFits = i + 1 < count && cells[i + 1].wide && cx + 1 < extent.x;
        if (cell.ch < 0x20 || width < 1 || (width > 1 && !wideFits))
            text[0] = L'?';  // never a control or zero-width character into a cell
        TCellStyle style = state_->styleOf(cell.attr);
        cchar_t cc;
        setcchar(&cc, text, style.attrs, style.pair, nullptr);
        mvwadd_wch(stdscr, y, cx, &cc);
    }
}

void TTerminalDriver::setCaret(TPoint where, bool visible) {
    state_->caret = where;
    state_->caretVisible = visible;
}

void TTerminalDriver::flush() {
    if (!state_->taken)
        return;  // suspended: the screen belongs to someone else until resume()
    TPoint extent = size();
    TPoint caret = state_->caret;
    int show = state_->caretVisible && caret.x >= 0 && caret.y >= 0 && caret.x < extent.x &&
                       caret.y < extent.y
                   ? 1
                   : 0;
    if (show == 0 && state_->cursorShown != 0) {
        curs_set(0);
        state_->cursorShown = 0;
    }
    if (show)
        wmove(stdscr, caret.y, caret.x);
    leaveok(stdscr, show ? FALSE : TRUE);
    wnoutrefresh(stdscr);
    doupdate();
    if (show && state_->cursorShown != 1) {
        curs_set(1);
        state_->cursorShown = 1;
    }
}

void TTerminalDriver::suspend() {
    if (!state_->taken)
        return;
    endwin();
    state_->taken = false;
    state_->cursorShown = -1;
    state_->heldButtons = 0;
}

void TTerminalDriver::resume() {
    if (state_->taken)
        return;
    state_->taken = true;
    clearok(curscr, TRUE);  // whatever ran meanwhile left the screen in an unknown state
    flush();
}

bool TTerminalDriver::getEvent(TEvent& event, int timeoutMs) {
    TState& s = *state_;
    if (!s.taken)
        return false;
    std::int64_t start = nowMs();
    for (;;) {
        if (!s.queue.empty()) {
            event = s.queue.front();
            s.queue.pop_front();
            return true;
        }
        std::int64_t now = nowMs();
        int wait = -1;
        if (timeoutMs >= 0)
            wait = static_cast<int>(std::max<std::int64_t>(0, timeoutMs - (now - start)));
        int escapeWait = s.keys.msUntilEscape(now);
        if (escapeWait >= 0 && (wait < 0 || escapeWait < wait))
            wait = escapeWait;

        wtimeout(stdscr, wait);
        wint_t ch = 0;
        int result = wget_wch(stdscr, &ch);
        std::int64_t waited = nowMs() - now;
        now += waited;
        if (result == ERR) {
            s.keys.tick(now, s.keyOut);
            s.pushKeys();
            if (!s.queue.empty())
                continue;
            if (timeoutMs >= 0 && now - start >= timeoutMs)
                return false;
            // A lost terminal (input closed) gives ERR at once, again and again: don't spin on
            // it, and once it is plainly gone ask the program to end, as if the user quit.
            if (wait >= 0 && waited >= wait) {
                s.earlyErrors = 0;
                continue;
            }
            if (++s.earlyErrors == lostInputErrors) {
                TEvent quit;
                quit.what = evCommand;
                quit.message.command = cmQuit;
                s.queue.push_back(quit);
                continue;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        s.earlyErrors = 0;
        if (result == KEY_CODE_YES && (ch == KEY_RESIZE || ch == KEY_MOUSE)) {
            s.keys.flush(s.keyOut);
            s.pushKeys();
            if (ch == KEY_MOUSE) {
                s.readMouse();
            } else {
                TEvent changed;
                changed.what = evCommand;
                changed.message.command = cmScreenChanged;
                s.queue.push_back(changed);
            }
            continue;
        }
        s.keys.feed(static_cast<std::uint32_t>(ch), result == KEY_CODE_YES, now, s.keyOut);
        s.pushKeys();
    }
}
