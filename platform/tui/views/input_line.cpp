/*
 * Edits one line of UTF-8 text held in a zero-terminated byte buffer. The caret, scroll position
 * and selection are byte offsets, while mouse and screen positions are cells, and the small
 * helpers convert between the two. A change to the text or caret is followed by makeVisible, which
 * corrects firstPos, and then by a redraw. An empty selection has selStart equal to selEnd.
 */
#include "platform/tui/views/input_line.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/tui/core/group.h"
#include "platform/tui/core/utf8.h"

namespace {

constexpr char32_t leftArrow = U'\u25C4', rightArrow = U'\u25BA';

}  // namespace

TInputLine::TInputLine(const TRect& bounds, int aMaxLen)
    : TView(bounds), maxLen(std::max(aMaxLen, 1)), data(static_cast<std::size_t>(maxLen), '\0') {
    state |= sfCursorVis;
    options |= ofSelectable | ofFirstClick;
}

TPalette& TInputLine::getPalette() const {
    // normal, focused, selected text, arrows
    static TPalette palette("\x13\x13\x14\x15", 4);
    return palette;
}

int TInputLine::length() const {
    // The terminator alone marks the end of the text, so code that edits the buffer has to keep it
    // in place.
    return static_cast<int>(std::strlen(data.data()));
}

int TInputLine::nextPos(int pos) const {
    std::string_view s(data.data(), static_cast<std::size_t>(length()));
    // At the end of the text the position stays put, so Right and Del need no further limit.
    if (pos >= static_cast<int>(s.size()))
        return pos;
    std::size_t p = static_cast<std::size_t>(pos);
    nextChar(s, p);
    return static_cast<int>(p);
}

int TInputLine::prevPos(int pos) const {
    // Step back over continuation bytes; nextChar from there must land on pos.
    int p = pos - 1;
    // Goes back four bytes at most, the longest UTF-8 character. For a two-byte character at
    // offset 0 and pos 2, byte 1 is a continuation, p becomes 0 and nextPos(0) confirms 2.
    while (p > 0 &&
           isContinuationByte(static_cast<unsigned char>(data[static_cast<std::size_t>(p)])) &&
           pos - p < 4)
        --p;
    if (p < 0)
        return 0;
    if (nextPos(p) != pos)
        return pos - 1;  // an invalid byte: one cell of its own
    return p;
}

int TInputLine::cellsBetween(int from, int to) const {
    std::string_view s(data.data(), static_cast<std::size_t>(length()));
    int cells = 0;
    std::size_t p = static_cast<std::size_t>(from);
    // Counts screen cells, not bytes: a two-byte accented letter adds 1, a wide character 2.
    while (static_cast<int>(p) < to && p < s.size())
        cells += charWidth(nextChar(s, p));
    return cells;
}

int TInputLine::posAtCell(int cell) const {
    std::string_view s(data.data(), static_cast<std::size_t>(length()));
    std::size_t p = static_cast<std::size_t>(firstPos);
    int cells = 0;
    while (p < s.size()) {
        std::size_t q = p;
        int w = charWidth(nextChar(s, q));
        // A cell in the right half of a wide character yields the start of that character; a cell
        // past the text yields its end.
        if (cells + w > cell)
            break;
        cells += w;
        p = q;
    }
    return static_cast<int>(p);
}

void TInputLine::draw() {
    ushort color = (state & sfFocused) ? getColor(2) : getColor(1);
    TDrawBuffer b;
    b.moveChar(0, ' ', color, static_cast<ushort>(size.x));
    // The first and last columns are kept for the arrows.
    int room = std::max(size.x - 2, 0);
    std::string_view s(data.data(), static_cast<std::size_t>(length()));
    std::size_t p = static_cast<std::size_t>(firstPos);
    int x = 1;
    uchar selColor = static_cast<uchar>(getColor(3));
    while (p < s.size()) {
        std::size_t start = p;
        char32_t c = nextChar(s, p);
        int w = charWidth(c);
        if (x - 1 + w > room) {
            // Steps back to the character that did not fit, so that p < s.size() below shows the
            // right arrow.
            p = start;
            break;
        }
        bool selected = (state & sfFocused) && static_cast<int>(start) >= selStart &&
                        static_cast<int>(start) < selEnd;
        b.moveChar(static_cast<ushort>(x), c, selected ? selColor : (color & 0xFF), 1);
        // The second cell of a wide character gets only the colour, as the glyph already covers
        // it.
        if (w == 2)
            b.putAttribute(static_cast<ushort>(x + 1), selected ? selColor : (color & 0xFF));
        x += w;
    }
    ushort arrows = getColor(4);
    if (firstPos > 0)
        b.moveChar(0, leftArrow, arrows, 1);
    if (p < s.size())
        b.moveChar(static_cast<ushort>(size.x - 1), rightArrow, arrows, 1);
    writeLine(0, 0, size.x, 1, b);
    setCursor(cellsBetween(firstPos, curPos) + 1, 0);
}

// The caret may stand on the last cell, after a text that fills the line: a date such as
// 22.12.2026 shows whole in its 12-cell line, and a text that fits again is shown from its
// start instead of staying scrolled.
void TInputLine::makeVisible() {
    int room = std::max(size.x - 2, 1);
    if (cellsBetween(0, length()) <= room)
        firstPos = 0;
    if (curPos < firstPos)
        firstPos = curPos;
    // Drops characters on the left until the caret fits: 12 letters with the caret at the end and
    // room for 10 give firstPos 2.
    while (firstPos < curPos && cellsBetween(firstPos, curPos) > room)
        firstPos = nextPos(firstPos);
}

void TInputLine::selectAll(bool enable) {
    selStart = 0;
    // Disabling also moves the caret to the start, and with it the view.
    curPos = enable ? length() : 0;
    selEnd = curPos;
    firstPos = 0;
    makeVisible();
    drawView();
}

void TInputLine::setState(ushort aState, bool enable) {
    TView::setState(aState, enable);
    // Entering the line selects the text and leaving it clears the selection; the same happens
    // when the window around a selected line becomes active or inactive.
    if (aState == sfSelected || (aState == sfActive && (state & sfSelected)))
        selectAll(enable);
    else if (aState & sfFocused)
        drawView();
}

void TInputLine::deleteRange(int from, int to) {
    int len = length();
    // The extra byte carries the terminator along: removing 1 to 3 from "abcdef" moves 4 bytes and
    // leaves "adef". The caret is left to the caller.
    std::memmove(data.data() + from, data.data() + to, static_cast<std::size_t>(len - to + 1));
}

bool TInputLine::insertText(const std::string& s) {
    int len = length();
    int n = static_cast<int>(s.size());
    // Both limits reserve a byte for the terminator. After setCapacity has widened the buffer, a
    // text already past maxLen - 1 can be shortened but takes no more typing.
    if (len + n > maxLen - 1 || len + n > capacity() - 1)
        return false;
    // Opens the gap before the copy, moving the tail together with its terminator.
    std::memmove(data.data() + curPos + n, data.data() + curPos,
                 static_cast<std::size_t>(len - curPos + 1));
    std::memcpy(data.data() + curPos, s.data(), s.size());
    curPos += n;
    return true;
}

void TInputLine::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (!(state & sfSelected))
        return;
    if (event.what == evMouseDown) {
        int x = makeLocal(event.mouse.where).x;
        if (event.mouse.eventFlags & meDoubleClick) {
            selectAll(true);
        } else if (x == 0 && firstPos > 0) {
            // A click on the left arrow scrolls by one character. makeVisible is not called here,
            // because with the caret at the right edge it would scroll straight back.
            firstPos = prevPos(firstPos);
            curPos = std::max(curPos, firstPos);
            selStart = selEnd = 0;
        } else {
            curPos = posAtCell(std::max(x - 1, 0));
            selStart = selEnd = 0;
            // A click on the right arrow column puts the caret one character further, so
            // makeVisible scrolls the text.
            if (x >= size.x - 1 && curPos < length())
                curPos = nextPos(curPos);
            makeVisible();
        }
        drawView();
        clearEvent(event);
        return;
    }
    if (event.what != evKeyDown)
        return;
    ushort key = ctrlToArrow(event.keyDown.keyCode);
    bool hadSelection = selStart < selEnd;
    // Leaves selStart and selEnd as they are; they are reset after the switch.
    auto dropSelection = [&] {
        if (selStart < selEnd) {
            deleteRange(selStart, selEnd);
            curPos = selStart;
        }
    };
    switch (key) {
        case kbLeft:
            curPos = prevPos(curPos);
            break;
        case kbRight:
            curPos = nextPos(curPos);
            break;
        case kbHome:
            curPos = 0;
            break;
        case kbEnd:
            curPos = length();
            break;
        case kbBack:
            if (hadSelection)
                dropSelection();
            else if (curPos > 0) {
                // The start must be found before the bytes are removed, since prevPos reads the
                // text.
                int p = prevPos(curPos);
                deleteRange(p, curPos);
                curPos = p;
            }
            break;
        case kbDel:
            if (hadSelection)
                dropSelection();
            else if (curPos < length())
                deleteRange(curPos, nextPos(curPos));
            break;
        case kbIns:
            setState(sfCursorIns, !(state & sfCursorIns));
            break;
        default: {
            char32_t c = event.keyDown.unicode;
            // Falls back to the character code for key events that carry no Unicode value.
            if (c == 0 && event.keyDown.charCode() >= ' ')
                c = event.keyDown.charCode();
            if (c < U' ' || c == 0x7F || (event.keyDown.controlKeyState & kbAltShift))
                return;  // not text: left to the dialog (Enter, Esc, Tab, hot keys)
            dropSelection();
            // With sfCursorIns set, typing overwrites the next character, unless a selection has
            // just been replaced.
            if ((state & sfCursorIns) && !hadSelection && curPos < length())
                deleteRange(curPos, nextPos(curPos));
            insertText(utf8Of(c));
            break;
        }
    }
    // Reached by the keys handled above, so moving the caret or pressing Ins also ends the
    // selection.
    selStart = selEnd = 0;
    makeVisible();
    drawView();
    clearEvent(event);
}

ushort TInputLine::dataSize() {
    // The record is the whole buffer, not just the text, so setCapacity also changes the size that
    // getData and setData expect at rec.
    return static_cast<ushort>(capacity());
}

void TInputLine::getData(void* rec) {
    std::memcpy(rec, data.data(), data.size());
}

void TInputLine::setData(void* rec) {
    std::memcpy(data.data(), rec, data.size() - 1);
    // Ends the text even if the record holds no terminator.
    data.back() = '\0';
    selectAll(true);
}

void TInputLine::setText(const char* s) {
    std::size_t full = s != nullptr ? std::strlen(s) : 0;
    std::size_t n = std::min(full, data.size() - 1);
    // Never cut a character in half.
    while (n > 0 && n < full && isContinuationByte(static_cast<unsigned char>(s[n])))
        --n;
    // Skips the copy for a null s, which counts as an empty text.
    if (n > 0)
        std::memcpy(data.data(), s, n);
    data[n] = '\0';
    selectAll((state & sfSelected) != 0);
}

void TInputLine::getText(char* dest, int destSize) const {
    if (dest == nullptr || destSize <= 0)
        return;
    // Cuts the copy to destSize - 1 bytes, so the terminator fits.
    std::size_t n = std::min(std::strlen(data.data()), static_cast<std::size_t>(destSize - 1));
    std::memcpy(dest, data.data(), n);
    dest[n] = '\0';
}

void TInputLine::setCapacity(int bytes) {
    // The buffer only grows, so capacity never falls below maxLen. Resizing may move it, which
    // invalidates pointers obtained earlier from text().
    if (bytes > capacity())
        data.resize(static_cast<std::size_t>(bytes), '\0');
}
