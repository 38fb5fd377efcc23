#pragma once
// The desktop's pattern.
#include "platform/tui/core/view.h"

class TBackground : public TView {
  public:
    // pattern is a CP437 byte (0xB0, the light shade, for the desktop).
    TBackground(const TRect& bounds, char aPattern);

    void draw() override;
    TPalette& getPalette() const override;

    char pattern;
};
