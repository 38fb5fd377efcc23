#pragma once
// Fixed text in a dialog: "\n" breaks a line, a line that begins with "\x03" is centred, and
// lines longer than the view are wrapped at a blank.
#include <string>

#include "platform/tui/core/view.h"

class TStaticText : public TView {
  public:
    TStaticText(const TRect& bounds, const char* aText);

    void draw() override;
    TPalette& getPalette() const override;
    virtual void getText(std::string& s) const;

  protected:
    std::string text;
};
