#pragma once
// The frame of a window: border, title, number, close and zoom icons; drags the window.
#include "platform/tui/core/view.h"

class TFrame : public TView {
  public:
    explicit TFrame(const TRect& bounds);

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void setState(ushort aState, bool enable) override;

  private:
    void dragWindow(TEvent& event, uchar mode);
};
