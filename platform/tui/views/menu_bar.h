#pragma once
// The menu bar on the top row: F10, Alt and the marked letter, and the mouse open it.
#include "platform/tui/views/menu_view.h"

class TMenuBar : public TMenuView {
  public:
    TMenuBar(const TRect& bounds, TMenu* aMenu);
    TMenuBar(const TRect& bounds, TSubMenu& aMenu);
    ~TMenuBar() override;

    void draw() override;
    TRect getItemRect(TMenuItem* item) override;
};
