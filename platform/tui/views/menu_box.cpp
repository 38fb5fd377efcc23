/*
 * Sizes, draws and locates the rows of a vertical menu box. boxRect computes the rectangle before
 * the box exists; draw and getItemRect then walk the same chain from row 1. All three count one
 * row for each entry, separators included, and have to keep agreeing on that.
 */
#include "platform/tui/views/menu_box.h"

#include <algorithm>

TMenuBox::TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu)
    : TMenuView(bounds, aMenu, aParentMenu) {
    state |= sfShadow;
    options |= ofPreProcess;
}

TRect TMenuBox::boxRect(const TRect& bounds, TMenu* aMenu, const TRect& limit) {
    int w = 10, h = 2;
    for (TMenuItem* p = aMenu ? aMenu->items : nullptr; p; p = p->next) {
        if (p->name) {
            // A name of 4 cells with a key text of 3 needs 4 + 6 + 3 + 2 = 15. draw then puts the
            // name at column 2 and the key text at 9, three blanks apart.
            int l = cstrLen(p->name) + 6;
            if (p->command == 0)
                l += 3;
            else if (p->param)
                l += cstrLen(p->param) + 2;
            w = std::max(w, l);
        }
        ++h;
    }
    TRect r(bounds.a.x, bounds.a.y, bounds.a.x + w, bounds.a.y + h);
    // The box is moved, not shrunk: 15 wide at x 75 under a limit of 80, it goes to 65. If it is
    // larger than the limit, its top left corner stays inside.
    if (r.b.x > limit.b.x)
        r.move(std::max(limit.a.x, limit.b.x - w) - r.a.x, 0);
    if (r.b.y > limit.b.y)
        r.move(0, std::max(limit.a.y, limit.b.y - h) - r.a.y);
    return r;
}

TRect TMenuBox::getItemRect(TMenuItem* item) {
    int y = 1;
    for (TMenuItem* p = menu ? menu->items : nullptr; p; p = p->next, ++y)
        if (p == item)
            return TRect(1, y, size.x - 1, y + 1);
    return TRect(0, 0, 0, 0);
}

void TMenuBox::draw() {
    // Each value packs two colors: the low byte for plain text, the high byte for the marked
    // letter.
    ushort cNormal = getColor(0x0301);
    ushort cSelect = getColor(0x0604);
    ushort cNormDisabled = getColor(0x0202);
    ushort cSelDisabled = getColor(0x0505);
    int width = std::min(size.x, maxViewWidth);
    if (width < 2 || size.y < 2)
        return;
    auto frameRow = [&](char32_t left, char32_t fill, char32_t right) {
        TDrawBuffer b;
        b.moveChar(0, fill, cNormal, static_cast<ushort>(width));
        b.putChar(0, left);
        b.putChar(static_cast<ushort>(width - 1), right);
        return b;
    };
    TDrawBuffer top = frameRow(U'┌', U'─', U'┐');
    writeLine(0, 0, size.x, 1, top);
    int y = 1;
    // The last row is kept for the bottom frame, so items that do not fit are not drawn.
    for (TMenuItem* p = menu ? menu->items : nullptr; p && y < size.y - 1; p = p->next, ++y) {
        if (!p->name) {
            TDrawBuffer sep = frameRow(U'├', U'─', U'┤');
            writeLine(0, y, size.x, 1, sep);
            continue;
        }
        bool sel = p == current;
        ushort color =
            p->isDisabled() ? (sel ? cSelDisabled : cNormDisabled) : (sel ? cSelect : cNormal);
        TDrawBuffer b;
        b.moveChar(0, ' ', static_cast<uchar>(cNormal), static_cast<ushort>(width));
        b.moveChar(1, ' ', color, static_cast<ushort>(width - 2));
        b.putChar(0, U'│');
        b.putChar(static_cast<ushort>(width - 1), U'│');
        b.moveCStr(2, p->name, color);
        if (p->command == 0) {
            b.moveChar(static_cast<ushort>(width - 4), static_cast<uchar>(0x10), color, 1);
        } else if (p->param) {
            int l = strWidth(p->param);
            b.moveStr(static_cast<ushort>(std::max(1, width - 3 - l)), p->param, color);
        }
        writeLine(0, y, size.x, 1, b);
    }
    TDrawBuffer bottom = frameRow(U'└', U'─', U'┘');
    writeLine(0, size.y - 1, size.x, 1, bottom);
}
