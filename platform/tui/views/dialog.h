#pragma once
// A modal window on the gray palette: Esc cancels, Enter presses the default button, and the
// standard answers end the modal state.
#include "platform/tui/views/window.h"

class TDialog : public TWindow {
  public:
    TDialog(const TRect& bounds, const char* aTitle);

    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    bool valid(ushort command) override;
};
