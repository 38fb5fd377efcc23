#pragma once
// A framed, shadowed box with the items of one submenu.
#include "platform/tui/views/menu_view.h"

class TMenuBox : public TMenuView {
  public:
    TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu);

    void draw() override;
    TRect getItemRect(TMenuItem* item) override;
    // The size a box needs for aMenu, placed at bounds.a and kept inside limit.
    static TRect boxRect(const TRect& bounds, TMenu* aMenu, const TRect& limit);
};
