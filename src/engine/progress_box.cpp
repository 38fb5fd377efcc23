#include "src/engine/progress_box.h"

#include "platform/tui/core/draw_buffer.h"
#include "platform/tui/core/program.h"
#include "platform/tui/views/desk_top.h"
#include "platform/tui/views/window.h"

namespace {

// The colour a static text takes for its first palette entry: through the window's palette
// it is the window's normal text colour.
constexpr uchar textColor = 6;
constexpr int textColumn = 2, textRow = 2;
// The search runs outside the event loop: hand the screen over now and then, never so often
// that the walk waits for the terminal.
constexpr int flushIntervalMs = 33;

TWindow* boxWindow = nullptr;
int lastTextLength = 0;  // in cells

void flushNow() {
    if (TProgram::application != nullptr) {
        TProgram::application->flushScreen();
    }
}

void flushIfDue() {
    if (TProgram::application != nullptr) {
        TProgram::application->flushScreenIfDue(flushIntervalMs);
    }
}

}  // namespace

TRect centerOnDesktop(TRect r) {
    if (TProgram::deskTop == nullptr) {
        return r;
    }
    int dx = (TProgram::deskTop->size.x - r.b.x) / 2;
    int dy = (TProgram::deskTop->size.y - r.b.y) / 2;
    return r.move(dx, dy);
}

void openProgressBox(const TRect& r, const char* title) {
    if (boxWindow != nullptr || TProgram::deskTop == nullptr) {
        return;
    }
    auto* window = new TWindow(r, title, wnNoNumber);
    window->growMode = 0;
    window->flags = 0;
    window->palette = wpGrayWindow;
    TProgram::deskTop->insert(window);
    window->makeFirst();
    boxWindow = window;
    lastTextLength = 0;
    flushNow();
}

void closeProgressBox() {
    if (boxWindow == nullptr) {
        return;
    }
    TView::destroy(boxWindow);
    boxWindow = nullptr;
    lastTextLength = 0;
    flushNow();
}

void showProgressText(const char* text) {
    if (boxWindow == nullptr || text == nullptr) {
        return;
    }
    int length = strWidth(text);
    if (length < lastTextLength) {
        boxWindow->writeChar(textColumn + length, textRow, ' ', textColor, lastTextLength - length);
    }
    boxWindow->writeStr(textColumn, textRow, text, textColor);
    lastTextLength = length;
    flushIfDue();
}

void showProgressBar(int column, int row, const char* bar) {
    if (boxWindow == nullptr || bar == nullptr) {
        return;
    }
    boxWindow->writeStr(column, row, bar, textColor);
    flushIfDue();
}
