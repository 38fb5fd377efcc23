/*
 * Puts a file viewer into a framed window and joins it to two scroll bars. The file is loaded
 * while the window is being built, so the viewer's valid() already tells afterwards whether it
 * could be opened.
 */
#include "src/viewer/file_window.h"

#include "platform/tui/core/program.h"
#include "platform/tui/views/desk_top.h"
#include "platform/tui/views/scroll_bar.h"
#include "src/viewer/file_viewer.h"

namespace {

// Without a desktop (a viewer made before the application) the classic 80 x 23.
TRect deskTopExtent() {
    return TProgram::deskTop != nullptr ? TProgram::deskTop->getExtent() : TRect(0, 0, 80, 23);
}

}  // namespace

TFileWindow::TFileWindow(const char* title, const char* fileName)
    : TFileWindow(deskTopExtent(), title, fileName) {}

TFileWindow::TFileWindow(const TRect& bounds, const char* title, const char* fileName)
    : TWindow(bounds, title, wnNoNumber) {
    flags = 0;
    TRect inner = getExtent();
    inner.grow(-1, -1);
    TScrollBar* hBar = standardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* vBar = standardScrollBar(sbVertical | sbHandleKeyboard);
    viewer = new TFileViewer(inner, hBar, vBar, fileName);
    insert(viewer);
}

void TFileWindow::shutDown() {
    // The base call destroys the subviews, so the pointer is dropped before it can dangle.
    viewer = nullptr;
    TWindow::shutDown();
}
