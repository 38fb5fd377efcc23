#pragma once
// The caption of another view: its hot key focuses that view, and it is highlighted while
// that view has the focus.
#include <string>

#include "platform/tui/views/static_text.h"

class TLabel : public TStaticText {
  public:
    TLabel(const TRect& bounds, const char* aText, TView* aLink);

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void shutDown() override;

    TView* link;
    bool light = false;

  private:
    void focusLink(TEvent& event);
};
