/*
 * Draws a list in one or more columns, filled downwards and then to the right, and keeps three
 * numbers in step: the focused index, topItem for the first cell shown, and the item count in
 * range. Moves by key, wheel or mouse go through focusItemNum, which clamps the index and calls
 * the virtual focusItem. The vertical bar mirrors the focused index, and its change broadcast
 * leads back to focusItemNum. The horizontal bar only shifts the text. setRange has to come before
 * any move, since an empty list ignores them.
 */
#include "platform/tui/views/list_viewer.h"

#include <algorithm>

#include "platform/tui/core/group.h"
#include "platform/tui/views/scroll_bar.h"

TListViewer::TListViewer(const TRect& bounds, ushort aNumCols, TScrollBar* aHScrollBar,
                         TScrollBar* aVScrollBar)
    : TView(bounds),
      hScrollBar(aHScrollBar),
      vScrollBar(aVScrollBar),
      numCols(std::max<int>(aNumCols, 1)) {
    options |= ofFirstClick | ofSelectable;
    eventMask |= evBroadcast | evMouseWheel;
    if (vScrollBar != nullptr) {
        // One column of 10 rows pages by 9, so a row stays in view across pages, and its arrows
        // step by 1. Three such columns page by 30 and an arrow steps by 10, a whole column.
        int pg = numCols == 1 ? size.y - 1 : size.y * numCols;
        vScrollBar->setParams(0, 0, 0, pg, numCols == 1 ? 1 : size.y);
    }
    if (hScrollBar != nullptr)
        hScrollBar->setParams(0, 0, 0, size.x / numCols, 1);
}

void TListViewer::shutDown() {
    // The view only forgets the bars. Once they are null, the tests in the other methods keep any
    // later call away from them.
    hScrollBar = nullptr;
    vScrollBar = nullptr;
    TView::shutDown();
}

TPalette& TListViewer::getPalette() const {
    // active, inactive, focused, selected, divider
    static TPalette palette("\x1A\x1A\x1B\x1C\x1D", 5);
    return palette;
}

void TListViewer::changeBounds(const TRect& bounds) {
    // The base call goes first because the page steps below are computed from the size it leaves.
    TView::changeBounds(bounds);
    if (hScrollBar != nullptr)
        hScrollBar->setStep(size.x / numCols, hScrollBar->arStep);
    if (vScrollBar != nullptr)
        vScrollBar->setStep(size.y - 1, vScrollBar->arStep);
}

std::string TListViewer::getText(int, int) {
    return std::string();
}

// By default the selection is just the focused item. This is also how draw still marks that item
// while the list is inactive.
bool TListViewer::isSelected(int item) {
    return item == focused;
}

void TListViewer::draw() {
    bool active = (state & (sfSelected | sfActive)) == (sfSelected | sfActive);
    ushort normal = active ? getColor(1) : getColor(2);
    ushort focusedColor = getColor(3);
    ushort selected = getColor(4);
    ushort divider = getColor(5);
    // The extra cell pays for the divider: 40 cells in 2 columns give a width of 21, with columns
    // at 0 and 21 and the divider at 20. A single column gets 41, and its text starts at 1 with a
    // limit of 39, which ends at the view's edge.
    int colWidth = size.x / numCols + 1;
    int indent = hScrollBar != nullptr ? hScrollBar->value : 0;
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        for (int col = 0; col < numCols; ++col) {
            // With 10 rows and topItem 5, row 3 of column 1 shows item 10 + 3 + 5 = 18.
            int item = col * size.y + y + topItem;
            int x = col * colWidth;
            ushort color = normal;
            // Without the range test an empty list would highlight its first row, because focused
            // is 0 there too.
            if (active && item == focused && range > 0) {
                color = focusedColor;
                setCursor(x + 1, y);
            } else if (item < range && isSelected(item)) {
                color = selected;
            }
            // The fill also runs for cells past the last item, so they come out blank.
            b.moveChar(static_cast<ushort>(x), ' ', color, static_cast<ushort>(colWidth));
            if (item < range) {
                std::string text = getText(item, 255);
                // Skip the first `indent` cells of the text.
                std::size_t p = 0;
                // nextChar steps over a whole character where p++ could stop inside a multibyte
                // one. A text shorter than the indent ends the loop early and leaves nothing to
                // draw.
                for (int skipped = 0; skipped < indent && p < text.size(); ++skipped)
                    nextChar(text, p);
                b.moveStr(static_cast<ushort>(x + 1), std::string_view(text).substr(p), color,
                          static_cast<ushort>(colWidth - 2));
            }
            if (col + 1 < numCols)
                b.moveChar(static_cast<ushort>(x + colWidth - 1), U'\u2502', divider, 1);
        }
        writeLine(0, y, size.x, 1, b);
    }
}

void TListViewer::focusItem(int item) {
    // focused is set before the bar moves: when the bar's change broadcast arrives, handleEvent
    // finds the two values equal and does not call back in here. The index is taken as given, and
    // redrawing is left to the caller.
    focused = item;
    if (vScrollBar != nullptr)
        vScrollBar->setValue(item);
    int perPage = size.y * numCols;
    // One column scrolls just far enough: 10 rows from topItem 0 with item 12 give topItem 3.
    // Several columns scroll by whole columns: item 47 in 3 columns of 10 gives 47 - 7 - 20 = 20,
    // so items 20 to 49 show.
    if (item < topItem)
        topItem = numCols == 1 ? item : item - item % size.y;
    else if (item >= topItem + perPage)
        topItem = numCols == 1 ? item - size.y + 1 : item - item % size.y - size.y * (numCols - 1);
    topItem = std::max(topItem, 0);
}

void TListViewer::focusItemNum(int item) {
    // std::clamp needs an upper bound that is not below the lower one, and range - 1 would be -1
    // here.
    if (range <= 0)
        return;
    focusItem(std::clamp(item, 0, range - 1));
    drawView();
}

void TListViewer::selectItem(int) {
    // The broadcast carries the viewer, not the index, so a receiver reads focused from it.
    message(owner, evBroadcast, cmListItemSelected, this);
}

void TListViewer::setRange(int aRange) {
    // The order matters, as each value is limited by the one before it. With focused 9 and topItem
    // 5, a new range of 4 gives focused 3 and then topItem 3, and only then does the bar get a
    // value within its new limits.
    range = std::max(aRange, 0);
    if (focused >= range)
        focused = std::max(range - 1, 0);
    if (topItem > focused)
        topItem = focused;
    if (vScrollBar != nullptr)
        vScrollBar->setParams(focused, 0, std::max(range - 1, 0), vScrollBar->pgStep,
                              vScrollBar->arStep);
    drawView();
}

void TListViewer::setState(ushort aState, bool enable) {
    TView::setState(aState, enable);
    if (aState & (sfSelected | sfActive | sfVisible)) {
        // The bars show only while the list is both active and visible. A change of sfSelected
        // alone leaves that unchanged but still needs the redraw, since the colors depend on it.
        bool show = (state & (sfActive | sfVisible)) == (sfActive | sfVisible);
        for (TScrollBar* bar : {hScrollBar, vScrollBar}) {
            if (bar == nullptr)
                continue;
            if (show)
                bar->show();
            else
                bar->hide();
        }
        drawView();
    }
}

// The inverse of the layout in draw. The result can lie past the last item, so callers compare it
// with range.
int TListViewer::itemAt(TPoint local) const {
    int colWidth = size.x / numCols + 1;
    return local.y + size.y * (local.x / colWidth) + topItem;
}

void TListViewer::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evMouseDown) {
        if (event.mouse.eventFlags & meDoubleClick) {
            int item = itemAt(makeLocal(event.mouse.where));
            if (item < range) {
                focusItemNum(item);
                selectItem(focused);
            }
            clearEvent(event);
            return;
        }
        int newItem = focused;
        // Follows the drag until mouseEvent reports the end. The evMouseAuto repeats keep the list
        // scrolling while the pointer rests above or below the view.
        do {
            TPoint m = makeLocal(event.mouse.where);
            if (mouseInView(event.mouse.where)) {
                newItem = itemAt(m);
            } else if (m.y < 0) {
                newItem = focused - 1;  // dragged above: scroll up
            } else if (m.y >= size.y) {
                newItem = focused + 1;
            }
            // A press below the last item is ignored, while -1, from dragging above the top,
            // passes and is clamped to 0.
            if (range > 0 && newItem < range)
                focusItemNum(newItem);
        } while (mouseEvent(event, evMouseMove | evMouseAuto));
        clearEvent(event);
        return;
    }
    if (event.what == evMouseWheel) {
        if (range > 0)
            focusItemNum(focused + ((event.mouse.wheel & mwUp) ? -3 : 3));
        clearEvent(event);
        return;
    }
    if (event.what == evKeyDown) {
        if (!(state & sfFocused))
            return;
        if (event.keyDown.charCode() == ' ' || (enterSelects && event.keyDown.keyCode == kbEnter)) {
            if (range > 0)
                selectItem(focused);
            clearEvent(event);
            return;
        }
        int newItem;
        switch (ctrlToArrow(event.keyDown.keyCode)) {
            case kbUp:
                newItem = focused - 1;
                break;
            case kbDown:
                newItem = focused + 1;
                break;
            case kbRight:
                // Left and Right mean nothing in one column, so the key is left uncleared for
                // other views.
                if (numCols == 1)
                    return;
                newItem = focused + size.y;
                break;
            case kbLeft:
                if (numCols == 1)
                    return;
                newItem = focused - size.y;
                break;
            case kbPgDn:
                newItem = focused + size.y * numCols - (numCols == 1 ? 1 : 0);
                break;
            case kbPgUp:
                newItem = focused - size.y * numCols + (numCols == 1 ? 1 : 0);
                break;
            // Home and End stay within the visible page; Ctrl-PgUp and Ctrl-PgDn go to the ends of
            // the list.
            case kbHome:
                newItem = topItem;
                break;
            case kbEnd:
                newItem = topItem + size.y * numCols - 1;
                break;
            case kbCtrlPgDn:
                newItem = range - 1;
                break;
            case kbCtrlPgUp:
                newItem = 0;
                break;
            default:
                return;
        }
        // newItem may be out of range at this point, and the clamp settles it. The key is used up
        // even if the focus could not move.
        focusItemNum(newItem);
        clearEvent(event);
        return;
    }
    if (event.what == evBroadcast) {
        if (!(options & ofSelectable))
            return;
        if (event.message.command == cmScrollBarClicked &&
            (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
            focus();
        } else if (event.message.command == cmScrollBarChanged) {
            if (vScrollBar != nullptr && event.message.infoPtr == vScrollBar) {
                // The comparison stops the echo of the setValue call in focusItem.
                if (vScrollBar->value != focused)
                    focusItemNum(vScrollBar->value);
            } else if (hScrollBar != nullptr && event.message.infoPtr == hScrollBar) {
                drawView();
            }
        }
    }
}
