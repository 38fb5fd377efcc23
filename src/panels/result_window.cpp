/*
 * Builds a result panel as a framed window around a list view and places the two panels on the
 * screen. The constructor passes its scroll bars to the view, which then reports its ranges to
 * them. layoutPanels moves existing windows through relayOne, which treats a zoomed window
 * differently from one that fills its half.
 */
#include "src/panels/result_window.h"

#include "platform/tui/core/program.h"
#include "platform/tui/views/desk_top.h"
#include "platform/tui/views/scroll_bar.h"
#include "src/app/globals.h"
#include "src/panels/result_viewer.h"

TResultWindow::TResultWindow(const TRect& bounds, short aNumber)
    : TWindow(bounds, nullptr, aNumber) {
    TScrollBar* vBar = standardScrollBar(sbVertical | sbHandleKeyboard);
    TScrollBar* hBar = standardScrollBar(sbHorizontal | sbHandleKeyboard);
    TRect interior = getExtent();
    interior.grow(-1, -1);
    viewer_ = new TResultViewer(interior, hBar, vBar);
    activeViewer = viewer_;
    insert(viewer_);
    state &= static_cast<ushort>(~sfShadow);
    flags = wfZoom;
}

const char* TResultWindow::getTitle(short) {
    return number == 1 ? leftRoot.c_str() : rightRoot.c_str();
}

TRect leftPanelBounds(TPoint screenSize) {
    return TRect(0, 0, screenSize.x / 2, screenSize.y - 2);
}

TRect rightPanelBounds(TPoint screenSize) {
    // Starts where the left panel ends and takes the odd column: 81 columns give 40 on the left
    // and 41 here.
    return TRect(screenSize.x / 2, 0, screenSize.x, screenSize.y - 2);
}

namespace {

void relayOne(TResultWindow* window, TRect half) {
    if (window == nullptr) {
        return;
    }
    // zoom() tells a zoomed window by its size: that of the whole desktop.
    TPoint minSize, maxSize;
    window->sizeLimits(minSize, maxSize);
    if (window->owner != nullptr && window->size == maxSize) {
        TRect whole = window->owner->getExtent();
        window->locate(whole);
    } else {
        window->locate(half);
    }
    // Unzooming returns to zoomRect, so it needs the new half even while the window stays zoomed.
    window->zoomRect = half;
}

}  // namespace

void layoutPanels(TResultWindow* left, TResultWindow* right, TPoint screenSize) {
    relayOne(right, rightPanelBounds(screenSize));
    relayOne(left, leftPanelBounds(screenSize));
}
