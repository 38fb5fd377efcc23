/*
 * Shows part of larger contents and keeps delta equal to the values of up to two scroll bars. The
 * bars lead: scrollTo and setLimit only set them, and their broadcast comes back through
 * handleEvent to scrollDraw, which takes the values over. While drawLock is above zero a redraw is
 * only noted in drawFlag, and checkDraw makes up for it after the unlock, so moving both bars
 * paints once.
 */
#include "platform/tui/views/scroller.h"

#include "platform/tui/util/object_stream.h"
#include "platform/tui/views/scroll_bar.h"

namespace {

const TStreamableClass registerScroller(TScroller::name, TScroller::build);

}  // namespace

TScroller::TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar) {
    options |= ofSelectable;
    // Broadcasts bring the bars' changes, and wheel events are handed on to the vertical bar.
    eventMask |= evBroadcast | evMouseWheel;
}

TStreamable* TScroller::build() {
    return new TScroller(TRect(0, 0, 0, 0), nullptr, nullptr);
}

void TScroller::shutDown() {
    // Cleared so that later calls skip the bars; this class does not delete them.
    hScrollBar = nullptr;
    vScrollBar = nullptr;
    TView::shutDown();
}

TPalette& TScroller::getPalette() const {
    // normal text, selected text
    static TPalette palette("\x06\x07", 2);
    return palette;
}

void TScroller::changeBounds(const TRect& bounds) {
    setBounds(bounds);
    // The view is redrawn below in any case, so the lock holds back the draw that changed bar
    // values would cause, and the flag is dropped.
    ++drawLock;
    setLimit(limit.x, limit.y);
    --drawLock;
    drawFlag = false;
    drawView();
}

void TScroller::checkDraw() {
    if (drawLock == 0 && drawFlag) {
        drawFlag = false;
        drawView();
    }
}

void TScroller::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
        event.message.infoPtr != nullptr &&
        (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
        scrollDraw();
    } else if (event.what == evMouseWheel && vScrollBar != nullptr) {
        // The wheel over the contents moves the vertical bar.
        vScrollBar->handleEvent(event);
    }
}

void TScroller::scrollDraw() {
    TPoint d{hScrollBar != nullptr ? hScrollBar->value : 0,
             vScrollBar != nullptr ? vScrollBar->value : 0};
    if (d == delta)
        return;
    // Keeps the cursor on the same place in the contents: when delta.y goes from 5 to 8, the
    // cursor moves up 3 rows.
    setCursor(cursor.x + delta.x - d.x, cursor.y + delta.y - d.y);
    delta = d;
    if (drawLock != 0)
        drawFlag = true;
    else
        drawView();
}

void TScroller::scrollTo(int x, int y) {
    ++drawLock;
    if (hScrollBar != nullptr)
        hScrollBar->setValue(x);
    if (vScrollBar != nullptr)
        vScrollBar->setValue(y);
    --drawLock;
    checkDraw();
}

void TScroller::setLimit(int x, int y) {
    limit = {x, y};
    ++drawLock;
    // For 100 columns in a view 20 wide the bar runs from 0 to 80 with a page of 19, so one column
    // stays in sight. Contents smaller than the view give a negative maximum, which setParams
    // raises to 0.
    if (hScrollBar != nullptr)
        hScrollBar->setParams(hScrollBar->value, 0, x - size.x, size.x - 1, hScrollBar->arStep);
    if (vScrollBar != nullptr)
        vScrollBar->setParams(vScrollBar->value, 0, y - size.y, size.y - 1, vScrollBar->arStep);
    --drawLock;
    checkDraw();
}

void TScroller::showSBar(TScrollBar* sBar) {
    if (sBar == nullptr)
        return;
    if (getState(sfActive) && getState(sfSelected))
        sBar->show();
    else
        sBar->hide();
}

void TScroller::setState(ushort aState, bool enable) {
    TView::setState(aState, enable);
    if (aState & (sfActive | sfSelected)) {
        showSBar(hScrollBar);
        showSBar(vScrollBar);
    }
}

void TScroller::write(opstream& os) const {
    os.writeLong(origin.x);
    os.writeLong(origin.y);
    os.writeLong(size.x);
    os.writeLong(size.y);
    os.writeByte(growMode);
    os.writeWord(state);
    os.writeWord(options);
    os.writeWord(eventMask);
    os.writePeer(dynamic_cast<const TStreamable*>(hScrollBar));
    os.writePeer(dynamic_cast<const TStreamable*>(vScrollBar));
    os.writeLong(delta.x);
    os.writeLong(delta.y);
    os.writeLong(limit.x);
    os.writeLong(limit.y);
}

void* TScroller::read(ipstream& is) {
    // The fields must be read in exactly the order in which write puts them out.
    origin.x = is.readLong();
    origin.y = is.readLong();
    size.x = is.readLong();
    size.y = is.readLong();
    growMode = is.readByte();
    // A view read back belongs to no group yet: it is not focused, active or exposed.
    state = is.readWord() & ~(sfActive | sfSelected | sfFocused | sfExposed | sfModal);
    options = is.readWord();
    eventMask = is.readWord();
    hScrollBar = dynamic_cast<TScrollBar*>(is.readPeer());
    vScrollBar = dynamic_cast<TScrollBar*>(is.readPeer());
    delta.x = is.readLong();
    delta.y = is.readLong();
    limit.x = is.readLong();
    limit.y = is.readLong();
    return this;
}
