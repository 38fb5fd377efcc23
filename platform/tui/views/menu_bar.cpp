/*
 * Draws the menu titles along one row and tells the shared menu code where each title lies, for
 * mouse hits and for placing the box below it. draw and getItemRect step through the chain by the
 * same widths, so they must change together. The bar owns the menu tree and deletes it.
 */
#include "platform/tui/views/menu_bar.h"

TMenuBar::TMenuBar(const TRect& bounds, TMenu* aMenu) : TMenuView(bounds, aMenu) {
    isMenuBar_ = true;
    growMode = gfGrowHiX;
    options |= ofPreProcess;
}

TMenuBar::TMenuBar(const TRect& bounds, TSubMenu& aMenu) : TMenuBar(bounds, new TMenu(aMenu)) {}

TMenuBar::~TMenuBar() {
    delete menu;
}

TRect TMenuBar::getItemRect(TMenuItem* item) {
    int x = 1;
    for (TMenuItem* p = menu ? menu->items : nullptr; p; p = p->next) {
        if (!p->name)
            continue;
        // One blank on each side belongs to the title: a first title of 4 cells covers x 1 to 6,
        // and the next starts at 7.
        int l = cstrLen(p->name) + 2;
        if (p == item)
            return TRect(x, 0, x + l, 1);
        x += l;
    }
    return TRect(0, 0, 0, 0);
}

void TMenuBar::draw() {
    ushort cNormal = getColor(0x0301);
    ushort cSelect = getColor(0x0604);
    ushort cNormDisabled = getColor(0x0202);
    ushort cSelDisabled = getColor(0x0505);
    int width = std::min(size.x, maxViewWidth);
    TDrawBuffer b;
    b.moveChar(0, ' ', cNormal, static_cast<ushort>(width));
    int x = 1;
    for (TMenuItem* p = menu ? menu->items : nullptr; p; p = p->next) {
        if (!p->name)
            continue;
        int l = cstrLen(p->name);
        if (x + l + 1 < width) {
            bool sel = p == current;
            ushort color =
                p->isDisabled() ? (sel ? cSelDisabled : cNormDisabled) : (sel ? cSelect : cNormal);
            b.moveChar(static_cast<ushort>(x), ' ', color, 1);
            b.moveCStr(static_cast<ushort>(x + 1), p->name, color);
            b.moveChar(static_cast<ushort>(x + l + 1), ' ', color, 1);
        }
        x += l + 2;
    }
    writeLine(0, 0, size.x, 1, b);
}
