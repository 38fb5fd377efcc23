/*
 * A framed group with a title that can be closed, zoomed, selected by number and walked through
 * with Tab. The group handles an event first, so the window acts only on what the views inside
 * left over. setState ties the selection to the frame's active look and to the window commands
 * that are enabled.
 */
#include "platform/tui/views/window.h"

#include <cstdint>

#include "platform/tui/views/frame.h"

TWindow::TWindow(const TRect& bounds, const char* aTitle, short aNumber)
    : TGroup(bounds), number(aNumber) {
    setTitle(aTitle);
    state |= sfShadow;
    options |= ofSelectable | ofTopSelect;
    growMode = gfGrowAll | gfGrowRel;
    frame = initFrame(getExtent());
    if (frame)
        insert(frame);
}

TWindow::~TWindow() = default;

TFrame* TWindow::initFrame(TRect r) {
    return new TFrame(r);
}

void TWindow::setTitle(const char* aTitle) {
    if (aTitle) {
        titleText_ = aTitle;
        // Must be set again after each assignment, because the string may move its buffer. A null
        // title is kept apart from an empty one.
        title = titleText_.c_str();
    } else {
        titleText_.clear();
        title = nullptr;
    }
    if (frame)
        frame->drawView();
}

const char* TWindow::getTitle(short) {
    return title;
}

TPalette& TWindow::getPalette() const {
    static TPalette blue(cpBlueWindow, 8);
    static TPalette cyan(cpCyanWindow, 8);
    static TPalette gray(cpGrayWindow, 8);
    switch (palette) {
        case wpCyanWindow:
            return cyan;
        case wpGrayWindow:
            return gray;
        default:
            return blue;
    }
}

void TWindow::close() {
    // A refusal from valid leaves the window open. After destroy the object must not be used.
    if (valid(cmClose))
        TView::destroy(this);
}

void TWindow::shutDown() {
    frame = nullptr;
    TGroup::shutDown();
}

void TWindow::zoom() {
    TPoint minS, maxS;
    sizeLimits(minS, maxS);
    // A size other than the maximum counts as not zoomed: the bounds are saved in zoomRect, and
    // the next zoom from full size returns to them.
    if (size != maxS) {
        zoomRect = getBounds();
        TRect r(0, 0, maxS.x, maxS.y);
        locate(r);
    } else {
        TRect r = zoomRect;
        locate(r);
    }
}

void TWindow::handleEvent(TEvent& event) {
    TGroup::handleEvent(event);
    if (event.what == evCommand) {
        bool mine = event.message.infoPtr == nullptr || event.message.infoPtr == this;
        switch (event.message.command) {
            case cmClose:
                if ((flags & wfClose) && mine) {
                    // Cleared before closing, since close may destroy this window.
                    clearEvent(event);
                    if (state & sfModal)
                        endModal(cmCancel);
                    else
                        close();
                }
                break;
            case cmZoom:
                if ((flags & wfZoom) && mine) {
                    zoom();
                    clearEvent(event);
                }
                break;
            default:
                break;
        }
    } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum) {
        // The window number travels in the pointer itself, which is never dereferenced.
        auto n = reinterpret_cast<std::intptr_t>(event.message.infoPtr);
        if (number != wnNoNumber && n == number && (options & ofSelectable)) {
            select();
            clearEvent(event);
        }
    } else if (event.what == evKeyDown) {
        switch (event.keyDown.keyCode) {
            case kbTab:
                focusNext(false);
                clearEvent(event);
                break;
            case kbShiftTab:
                focusNext(true);
                clearEvent(event);
                break;
            default:
                break;
        }
    }
}

void TWindow::setState(ushort aState, bool enable) {
    TGroup::setState(aState, enable);
    if (aState & sfSelected) {
        // This inner call carries sfActive without sfSelected, so it does not enter this branch
        // again.
        setState(sfActive, enable);
        if (frame)
            frame->setState(sfActive, enable);
        TCommandSet windowCommands;
        windowCommands += cmNext;
        windowCommands += cmPrev;
        if (flags & (wfGrow | wfMove))
            windowCommands += cmResize;
        if (flags & wfClose)
            windowCommands += cmClose;
        if (flags & wfZoom)
            windowCommands += cmZoom;
        // When the selection passes on, the old window must be deselected before the new one is
        // selected, or it would switch off the commands just enabled.
        if (enable)
            enableCommands(windowCommands);
        else
            disableCommands(windowCommands);
    }
}

void TWindow::sizeLimits(TPoint& min, TPoint& max) {
    TView::sizeLimits(min, max);
    // Only the minimum is replaced; the maximum stays as TView gave it, and zoom uses it as the
    // full size.
    min = {minWinSizeX, minWinSizeY};
}
