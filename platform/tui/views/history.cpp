/*
 * Keeps recent texts in lists by id and offers them in a popup under an input line. The button
 * records the line's current text, runs a THistoryWindow modally and copies the chosen entry back
 * into the line. The lists are shared by the whole program, so buttons with the same id show the
 * same entries. The viewer copies no texts but asks for them by index as it needs them.
 */
#include "platform/tui/views/history.h"

#include <algorithm>
#include <deque>
#include <map>

#include "platform/tui/core/group.h"
#include "platform/tui/views/input_line.h"
#include "platform/tui/views/scroll_bar.h"

namespace {

// A local static is built on the first call, so the lists can be used whatever the order in which
// global objects are set up.
std::map<ushort, std::deque<std::string>>& lists() {
    static std::map<ushort, std::deque<std::string>> all;
    return all;
}

}  // namespace

void historyAdd(ushort id, const std::string& text) {
    if (text.empty())
        return;
    auto& list = lists()[id];
    // Removing an equal text first moves it to the front instead of storing it twice: adding C to
    // A, B, C gives C, A, B.
    list.erase(std::remove(list.begin(), list.end(), text), list.end());
    list.push_front(text);
    while (static_cast<int>(list.size()) > maxHistoryEntries)
        list.pop_back();
}

int historyCount(ushort id) {
    // find, unlike the [] in historyAdd, does not create an empty list for an unknown id.
    auto it = lists().find(id);
    return it == lists().end() ? 0 : static_cast<int>(it->second.size());
}

std::string historyStr(ushort id, int index) {
    auto it = lists().find(id);
    if (it == lists().end() || index < 0 || index >= static_cast<int>(it->second.size()))
        return std::string();
    return it->second[static_cast<std::size_t>(index)];
}

void clearHistory() {
    lists().clear();
}

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar,
                               TScrollBar* aVScrollBar, ushort aHistoryId)
    : TListViewer(bounds, 1, aHScrollBar, aVScrollBar), historyId(aHistoryId) {
    // The range must be set first, as the test below and focusItem depend on it.
    setRange(historyCount(aHistoryId));
    // The newest entry is the text the line holds already: start on the one before it.
    if (range > 1)
        focusItem(1);
}

TPalette& THistoryViewer::getPalette() const {
    static TPalette palette("\x06\x06\x07\x06\x06", 5);
    return palette;
}

std::string THistoryViewer::getText(int item, int) {
    return historyStr(historyId, item);
}

void THistoryViewer::handleEvent(TEvent& event) {
    // Enter and a double click are taken before the base class sees them; cmOK becomes the result
    // of execView in openList.
    if ((event.what == evMouseDown && (event.mouse.eventFlags & meDoubleClick)) ||
        (event.what == evKeyDown && event.keyDown.keyCode == kbEnter)) {
        endModal(cmOK);
        clearEvent(event);
        return;
    }
    if ((event.what == evKeyDown && event.keyDown.keyCode == kbEsc) ||
        (event.what == evCommand && event.message.command == cmCancel)) {
        endModal(cmCancel);
        clearEvent(event);
        return;
    }
    TListViewer::handleEvent(event);
}

THistoryWindow::THistoryWindow(const TRect& bounds, ushort historyId)
    : TWindow(bounds, nullptr, wnNoNumber) {
    flags = wfClose;
    TRect r = getExtent();
    // Leaves the outer ring of cells to the frame.
    r.grow(-1, -1);
    viewer = new THistoryViewer(r, nullptr, standardScrollBar(sbVertical), historyId);
    insert(viewer);
}

TPalette& THistoryWindow::getPalette() const {
    // frame passive, frame active, icons, bar track, bar controls, list, focused, selected
    static TPalette palette("\x01\x02\x03\x18\x19\x1A\x1B\x1C", 8);
    return palette;
}

void THistoryWindow::handleEvent(TEvent& event) {
    // A press outside the list closes it, as a menu does.
    if (event.what == evMouseDown && !mouseInView(event.mouse.where)) {
        endModal(cmCancel);
        clearEvent(event);
        return;
    }
    TWindow::handleEvent(event);
}

std::string THistoryWindow::getSelection() const {
    // Reads the viewer, so it must be called before the window is destroyed.
    return viewer->getText(viewer->focused, 255);
}

THistory::THistory(const TRect& bounds, TInputLine* aLink, ushort aHistoryId)
    : TView(bounds), link(aLink), historyId(aHistoryId) {
    // Post-processing shows the button the Down key after the focused input line has passed it on.
    options |= ofPostProcess;
    eventMask |= evBroadcast;
}

void THistory::shutDown() {
    // The button does not own the line; clearing the pointer makes the later null tests skip it.
    link = nullptr;
    TView::shutDown();
}

TPalette& THistory::getPalette() const {
    // arrow, sides
    static TPalette palette("\x16\x17", 2);
    return palette;
}

void THistory::draw() {
    TDrawBuffer b;
    // The low byte of the pair colours the sides, the high byte the arrow between the tildes.
    b.moveCStr(0, "\u2590~\u2193~\u258C", getColor(0x0102));
    writeLine(0, 0, size.x, size.y, b);
}

void THistory::recordHistory() {
    if (link != nullptr)
        historyAdd(historyId, link->text());
}

void THistory::openList() {
    // focus() fails when another view refuses to give up the focus; the list then stays closed.
    if (link == nullptr || owner == nullptr || !link->focus())
        return;
    // Storing the current text first makes it entry 0, which is why the viewer starts on entry 1.
    recordHistory();
    if (historyCount(historyId) == 0)
        return;
    TRect r = link->getBounds();
    r.a.x -= 1;
    r.b.x += 1;
    r.a.y -= 1;
    // The box covers the line and extends below it: for a line in row 5 and 4 entries it spans
    // rows 4 to 10, frame included. More than 6 entries have to scroll.
    r.b.y += std::min(historyCount(historyId), 6) + 1;
    TRect limits = owner->getExtent();
    limits.grow(-1, -1);
    r.intersect(limits);
    // Two rows go to the frame, so fewer than three leave none for the list.
    if (r.b.y - r.a.y < 3)
        return;
    auto* window = new THistoryWindow(r, historyId);
    ushort c = owner->execView(window);
    if (c == cmOK) {
        std::string chosen = window->getSelection();
        link->setText(chosen.c_str());
        link->selectAll(true);
        link->drawView();
    }
    // The window is still needed for getSelection after execView returns, so it is destroyed last,
    // whatever the answer was.
    TView::destroy(window);
}

void THistory::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evMouseDown ||
        (event.what == evKeyDown && ctrlToArrow(event.keyDown.keyCode) == kbDown &&
         link != nullptr && (link->state & sfFocused))) {
        clearEvent(event);
        openList();
    } else if (event.what == evBroadcast) {
        // Leaving the linked line records its text, while cmRecordHistory makes any button record,
        // whichever line it serves. historyAdd drops empty texts.
        if ((event.message.command == cmReleasedFocus && event.message.infoPtr == link) ||
            event.message.command == cmRecordHistory)
            recordHistory();
    }
}
