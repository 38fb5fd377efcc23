#pragma once
// A result panel: a window that can only be zoomed, holding the panel's list view between its
// two scroll bars. Number 1 is the left panel, 2 the right one.
#include "platform/tui/views/window.h"

class TResultViewer;

class TResultWindow : public TWindow {
  public:
    // Leaves activeViewer at the new window's list view.
    TResultWindow(const TRect& bounds, short aNumber);

    // leftRoot for window 1, rightRoot otherwise.
    const char* getTitle(short maxSize) override;

    TResultViewer* viewer() const { return viewer_; }

  private:
    TResultViewer* viewer_ = nullptr;
};

// The rectangles of the two panels on a screen of C columns and R rows: the left half and the
// rest, each as high as the desktop.
TRect leftPanelBounds(TPoint screenSize);
TRect rightPanelBounds(TPoint screenSize);

// Lays both panels out again for a new screen size, keeping their lines, marks and current
// pair; a zoomed panel stays zoomed over the whole desktop.
void layoutPanels(TResultWindow* left, TResultWindow* right, TPoint screenSize);
