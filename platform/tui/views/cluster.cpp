/*
 * Shows a group of labelled items in columns filled from top to bottom and lets the user move
 * among them and press one. column and row turn an item number into a position, and findSel goes
 * the other way for the mouse. sel is the current item, used by drawing, cursor and keys alike;
 * mark decides whether an item shows its marker and press carries out the choice. The 16-bit value
 * is exchanged with a data record through getData and setData.
 */
#include "platform/tui/views/cluster.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/tui/core/group.h"
#include "platform/tui/views/button.h"

TCluster::TCluster(const TRect& bounds, TSItem* aStrings) : TView(bounds) {
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    // Takes over the linked list: each text is copied and its node deleted, so the caller must not
    // use the list afterwards. next is saved first because the node is gone after the delete.
    while (aStrings != nullptr) {
        strings.push_back(aStrings->value);
        TSItem* next = aStrings->next;
        delete aStrings;
        aStrings = next;
    }
    setCursor(2, 0);
    showCursor();
}

TPalette& TCluster::getPalette() const {
    // normal, focused item, marked letter, focused marked letter, disabled
    static TPalette palette("\x10\x11\x12\x12\x1F", 5);
    return palette;
}

int TCluster::column(int item) const {
    if (item < size.y)
        return 0;
    // Further columns start after the widest item of the columns before.
    int width = 0, col = 0;
    for (int i = 0; i <= item; ++i) {
        if (i % size.y == 0 && i > 0) {
            // The 6 cells are the 5 before the text plus one blank. With 2 rows and text widths 3,
            // 5 and 4, item 2 starts at 5 + 6 = 11.
            col += width + 6;
            width = 0;
        }
        width = std::max(width, cstrLen(strings[static_cast<std::size_t>(i)]));
    }
    return col;
}

int TCluster::row(int item) const {
    return size.y > 0 ? item % size.y : 0;
}

int TCluster::findSel(TPoint p) const {
    if (!getExtent().contains(p))
        return -1;
    // Searching backwards finds the rightmost column that starts at or before the point. With
    // columns at 0 and 11, x = 13 hits the second and x = 8 the first, so the blank space after a
    // text belongs to its item.
    for (int i = itemCount() - 1; i >= 0; --i) {
        if (row(i) == p.y && p.x >= column(i))
            return i;
    }
    return -1;
}

void TCluster::drawBox(const char* icon, char32_t marker) {
    // The low byte colours the text and the high byte the marked letter; a disabled cluster uses
    // entry 5 for everything, focused item included.
    ushort normal = (state & sfDisabled) ? getColor(0x0505) : getColor(0x0301);
    ushort focused = (state & sfDisabled) ? getColor(0x0505) : getColor(0x0402);
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.moveChar(0, ' ', normal, static_cast<ushort>(size.x));
        // Stepping by the height visits the items that share this row, one per column.
        for (int i = y; i < itemCount(); i += size.y) {
            int x = column(i);
            // Columns only move further right, so the first one outside the view ends the row.
            if (x >= size.x)
                break;
            ushort color = (i == sel && (state & sfFocused)) ? focused : normal;
            int w = cstrLen(strings[static_cast<std::size_t>(i)]) + 5;
            // Paints the focus bar one cell past the text, cut off at the view's edge.
            if (i == sel && (state & sfFocused))
                b.moveChar(static_cast<ushort>(x), ' ', color,
                           static_cast<ushort>(std::min(w + 1, size.x - x)));
            b.moveStr(static_cast<ushort>(x), icon, color);
            if (mark(i))
                b.moveChar(static_cast<ushort>(x + 2), marker, color, 1);
            b.moveCStr(static_cast<ushort>(x + 5), strings[static_cast<std::size_t>(i)], color);
        }
        writeLine(0, y, size.x, 1, b);
    }
    // The cursor sits on the marker cell, the third cell of the icon.
    setCursor(column(sel) + 2, row(sel));
}

void TCluster::movedTo(int) {}

void TCluster::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    // Leaving early on an empty cluster guarantees the key handling below at least one item to
    // move to.
    if (!(options & ofSelectable) || itemCount() == 0)
        return;
    if (event.what == evMouseDown) {
        int s = findSel(makeLocal(event.mouse.where));
        if (s < 0) {
            clearEvent(event);
            return;
        }
        sel = s;
        drawView();
        int at = s;
        // Follows the drag until the button is released; at remembers the last item touched, and
        // positions off the items leave it alone.
        while (mouseEvent(event, evMouseMove)) {
            int now = findSel(makeLocal(event.mouse.where));
            if (now >= 0 && now != at) {
                at = now;
            }
        }
        // Presses only if the release is on the item where the click began, so dragging to another
        // item and letting go presses nothing.
        if (findSel(makeLocal(event.mouse.where)) == s && at == s) {
            press(s);
            drawView();
        }
        clearEvent(event);
        return;
    }
    if (event.what != evKeyDown)
        return;
    ushort key = ctrlToArrow(event.keyDown.keyCode);
    if (state & sfFocused) {
        int moved = -1;
        switch (key) {
            case kbUp:
                moved = sel > 0 ? sel - 1 : itemCount() - 1;
                break;
            case kbDown:
                moved = sel + 1 < itemCount() ? sel + 1 : 0;
                break;
            case kbLeft:
                // Left and Right jump a whole column and fall back to single steps at the ends.
                // With 3 rows and 5 items, Right goes from 1 to 4, from 3 to 4 and from 4 to 0.
                moved = sel - size.y >= 0 ? sel - size.y : (sel > 0 ? sel - 1 : itemCount() - 1);
                break;
            case kbRight:
                moved = sel + size.y < itemCount() ? sel + size.y
                                                   : (sel + 1 < itemCount() ? sel + 1 : 0);
                break;
            default:
                break;
        }
        // The same key can also arrive in the pre- and post-process phases, so arrows and Space
        // act only in the focused phase.
        if (moved >= 0 && owner != nullptr && owner->phase == phFocused) {
            sel = moved;
            movedTo(sel);
            drawView();
            clearEvent(event);
            return;
        }
        if (event.keyDown.charCode() == ' ' && owner != nullptr && owner->phase == phFocused) {
            press(sel);
            drawView();
            clearEvent(event);
            return;
        }
    }
    for (int i = 0; i < itemCount(); ++i) {
        char c = hotKey(strings[static_cast<std::size_t>(i)].c_str());
        if (c == 0)
            continue;
        // As with buttons, a plain letter waits for the post-process phase, while the Alt
        // combination works in any phase.
        bool bareLetter = owner != nullptr && owner->phase == phPostProcess &&
                          (event.keyDown.controlKeyState & kbAltShift) == 0 &&
                          std::toupper(event.keyDown.charCode()) == c;
        if (event.keyDown.keyCode == getAltCode(c) || bareLetter) {
            // If the focus cannot be moved here, selection and value stay as they are, yet the key
            // is still consumed.
            if (focus()) {
                sel = i;
                movedTo(sel);
                press(sel);
                drawView();
            }
            clearEvent(event);
            return;
        }
    }
}

void TCluster::setState(ushort aState, bool enable) {
    TView::setState(aState, enable);
    if (aState & (sfSelected | sfFocused | sfDisabled))
        drawView();
}

ushort TCluster::dataSize() {
    // getData and setData copy exactly this many bytes, so the three must change together.
    return sizeof(ushort);
}

void TCluster::getData(void* rec) {
    std::memcpy(rec, &value, sizeof(ushort));
}

void TCluster::setData(void* rec) {
    // memcpy puts no alignment demand on rec. Only the value is replaced; sel stays where it was.
    std::memcpy(&value, rec, sizeof(ushort));
    drawView();
}
