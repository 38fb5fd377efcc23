/*
 * Stands in for a terminal with a grid of cells and a queue of scripted input. The push methods
 * append items, and getEvent() consumes them in order, running steps and applying resizes as it
 * meets them. Drawing goes into the grid through writeCells(), and the text and attribute readers
 * take it back out through cell(). Size and contents therefore change only as the script is
 * consumed or something draws.
 */
#include "platform/tui/screen/memory_driver.h"

#include <cctype>
#include <stdexcept>

#include "platform/tui/core/commands.h"
#include "platform/tui/core/cp437.h"
#include "platform/tui/core/draw_buffer.h"
#include "platform/tui/core/keys.h"
#include "platform/tui/core/utf8.h"

namespace {

// Scan codes of the keys that type digits and a few signs, as the PC keyboard gives them.
ushort scanOfChar(char32_t c) {
    // The range test comes first because std::isalpha is defined only for unsigned char values and
    // EOF.
    if (c < 0x80 && std::isalpha(static_cast<int>(c)))
        return scanCodeOfLetter(static_cast<char>(c));
    // The digit keys have consecutive codes, so '3' gives 0x04 and '9' gives 0x0A; '0' follows '9'
    // on the keyboard and is handled below.
    if (c >= '1' && c <= '9')
        return static_cast<ushort>(0x02 + (c - '1'));
    switch (c) {
        case '0':
            return 0x0B;
        case ' ':
            return 0x39;
        case '-':
            return 0x0C;
        case '.':
            return 0x34;
        case ',':
            return 0x33;
        case '/':
            return 0x35;
        default:
            return 0;
    }
}

}  // namespace

TMemoryDriver::TMemoryDriver(int cols, int rows, bool colors)
    : cols_(cols), rows_(rows), colors_(colors), grid_(static_cast<std::size_t>(cols) * rows) {}

// Clips cell by cell without shifting the source: with x = -2, cells[2] lands in column 0. Rows
// outside the screen are ignored.
void TMemoryDriver::writeCells(int x, int y, const TScreenCell* cells, int count) {
    if (y < 0 || y >= rows_)
        return;
    for (int i = 0; i < count; ++i)
        if (x + i >= 0 && x + i < cols_)
            grid_[static_cast<std::size_t>(y) * cols_ + x + i] = cells[i];
}

void TMemoryDriver::setCaret(TPoint where, bool visible) {
    caret_ = where;
    caretVisible_ = visible;
}

// The timeout is ignored, as scripted input never has to be waited for.
bool TMemoryDriver::getEvent(TEvent& event, int) {
    while (!queue_.empty()) {
        // The item leaves the queue before it is acted on, so a step may push further items or
        // call getEvent() itself without meeting itself again.
        Item item = std::move(queue_.front());
        queue_.pop_front();
        switch (item.kind) {
            case Item::step:
                item.fn();
                // Continues the while loop, not the switch: a step yields no event, so the next
                // item is taken in the same call.
                continue;
            case Item::idle:
                // Ends the turn with `event` left as the caller passed it.
                return false;
            case Item::resize:
                cols_ = item.cols;
                rows_ = item.rows;
                // A resize blanks the whole grid; nothing drawn earlier is kept, and the program
                // has to redraw on cmScreenChanged.
                grid_.assign(static_cast<std::size_t>(cols_) * rows_, TScreenCell{});
                event = TEvent{};
                event.what = evCommand;
                event.message.command = cmScreenChanged;
                return true;
            case Item::event:
                event = item.ev;
                return true;
        }
    }
    // An exhausted script gives cmQuit on every further call, so nested modal loops each receive
    // one.
    event = TEvent{};
    event.what = evCommand;
    event.message.command = cmQuit;
    return true;
}

void TMemoryDriver::pushKey(ushort keyCode, ushort controlKeyState) {
    Item item;
    item.ev.what = evKeyDown;
    item.ev.keyDown.keyCode = keyCode;
    item.ev.keyDown.controlKeyState = controlKeyState;
    // The low byte of a key code is its character. Control codes and 0x7F get no Unicode value, so
    // a code such as 0x1C0D counts as a key without text.
    uchar ch = static_cast<uchar>(keyCode & 0xFF);
    if (ch >= 0x20 && ch != 0x7F)
        item.ev.keyDown.unicode = cp437ToUnicode(ch);
    queue_.push_back(std::move(item));
}

void TMemoryDriver::pushText(const char* utf8) {
    std::string_view s(utf8);
    for (std::size_t pos = 0; pos < s.size();) {
        // nextChar() moves `pos` past the character it decodes, which is what advances the loop.
        char32_t c = nextChar(s, pos);
        Item item;
        item.ev.what = evKeyDown;
        uchar code = c < 0x80 ? static_cast<uchar>(c) : unicodeToCp437(c);
        // Scan code in the high byte, character in the low one: '3' becomes 0x0433. Characters
        // without a known scan code have 0 in the high byte.
        item.ev.keyDown.keyCode = static_cast<ushort>((scanOfChar(c) << 8) | code);
        item.ev.keyDown.unicode = c;
        queue_.push_back(std::move(item));
    }
}

void TMemoryDriver::pushMouse(ushort what, int x, int y, uchar buttons, ushort flags,
                              ushort wheel) {
    Item item;
    item.ev.what = what;
    item.ev.mouse.where = {x, y};
    // A release reports no held buttons, whatever the caller passed.
    item.ev.mouse.buttons = what == evMouseUp ? 0 : buttons;
    item.ev.mouse.eventFlags = flags;
    item.ev.mouse.wheel = wheel;
    queue_.push_back(std::move(item));
}

// The flags, such as a double click, go with the press only.
void TMemoryDriver::pushClick(int x, int y, ushort flags) {
    pushMouse(evMouseDown, x, y, mbLeftButton, flags);
    pushMouse(evMouseUp, x, y, 0, 0);
}

void TMemoryDriver::pushCommand(ushort command) {
    Item item;
    item.ev.what = evCommand;
    item.ev.message.command = command;
    queue_.push_back(std::move(item));
}

// The new size takes effect when getEvent() reaches the item; until then size() and the grid stay
// as they are.
void TMemoryDriver::pushResize(int cols, int rows) {
    Item item;
    item.kind = Item::resize;
    item.cols = cols;
    item.rows = rows;
    queue_.push_back(std::move(item));
}

void TMemoryDriver::pushStep(std::function<void()> step) {
    Item item;
    item.kind = Item::step;
    item.fn = std::move(step);
    queue_.push_back(std::move(item));
}

void TMemoryDriver::pushIdle() {
    Item item;
    item.kind = Item::idle;
    queue_.push_back(std::move(item));
}

// Reading outside the screen throws, unlike writing, which clips; the text and attribute readers
// inherit this.
const TScreenCell& TMemoryDriver::cell(int x, int y) const {
    if (x < 0 || y < 0 || x >= cols_ || y >= rows_)
        throw std::out_of_range("cell outside the screen");
    return grid_[static_cast<std::size_t>(y) * cols_ + x];
}

std::string TMemoryDriver::regionText(int x0, int y0, int x1, int y1) const {
    std::string out;
    for (int y = y0; y < y1; ++y) {
        if (y > y0)
            out += '\n';
        for (int x = x0; x < x1; ++x) {
            const TScreenCell& c = cell(x, y);
            // The right half of a wide character is skipped, so the character appears once and a
            // row may have fewer characters than columns. Cells never written read as spaces.
            if (c.wide)
                continue;
            appendUtf8(out, c.ch ? c.ch : U' ');
        }
    }
    return out;
}

std::string TMemoryDriver::rowText(int y) const {
    return regionText(0, y, cols_, y + 1);
}

std::vector<std::string> TMemoryDriver::lines() const {
    std::vector<std::string> out;
    for (int y = 0; y < rows_; ++y)
        out.push_back(rowText(y));
    return out;
}

std::string TMemoryDriver::screenText() const {
    return regionText(0, 0, cols_, rows_);
}

// Gives one attribute per column, right halves of wide characters included, so an index here is a
// screen column and need not match a position in rowText().
std::vector<uchar> TMemoryDriver::rowAttrs(int y) const {
    std::vector<uchar> out;
    for (int x = 0; x < cols_; ++x)
        out.push_back(cell(x, y).attr);
    return out;
}
