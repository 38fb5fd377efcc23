#pragma once
// The file viewer's window: as large as the desktop, with both scroll bars, and no icons, so
// that it can be neither moved, resized, zoomed nor closed by its frame.
#include "platform/tui/views/window.h"

class TFileViewer;

class TFileWindow : public TWindow {
  public:
    // The desktop's extent; `title` is shown in the frame.
    TFileWindow(const char* title, const char* fileName);
    TFileWindow(const TRect& bounds, const char* title, const char* fileName);

    TFileViewer* viewer = nullptr;

    void shutDown() override;
};
