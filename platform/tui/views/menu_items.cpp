/*
 * Builds and frees the tree of items behind the menus. Each operator+ links its right operand in
 * place and returns the left one, so a long sum builds a single tree from left to right. A menu
 * deletes its chain and an item deletes its submenu, so nodes have to come from new and hang in
 * one place only.
 */
#include "platform/tui/views/menu_items.h"

TMenuItem::TMenuItem(const char* aName, ushort aCommand, ushort aKeyCode, ushort aHelpCtx,
                     const char* p, TMenuItem* aNext)
    : next(aNext),
      name(nullptr),
      command(aCommand),
      disabled(false),
      keyCode(aKeyCode),
      helpCtx(aHelpCtx),
      param(nullptr),
      subMenu(nullptr) {
    // name and param point into the item's own strings, so the caller's buffers need not outlive
    // the call.
    if (aName) {
        nameText_ = aName;
        name = nameText_.c_str();
    }
    if (p) {
        paramText_ = p;
        param = paramText_.c_str();
    }
    disabled = command != 0 && !TView::commandEnabled(command);
}

TMenuItem::TMenuItem(const char* aName, ushort aKeyCode, TMenu* aSubMenu, ushort aHelpCtx,
                     TMenuItem* aNext)
    : next(aNext),
      name(nullptr),
      command(0),
      disabled(false),
      keyCode(aKeyCode),
      helpCtx(aHelpCtx),
      param(nullptr),
      subMenu(aSubMenu) {
    if (aName) {
        nameText_ = aName;
        name = nameText_.c_str();
    }
}

TMenuItem::~TMenuItem() {
    delete subMenu;
}

void TMenuItem::append(TMenuItem* aNext) {
    TMenuItem* p = this;
    while (p->next)
        p = p->next;
    p->next = aNext;
}

bool TMenuItem::isDisabled() const {
    return command != 0 && !TView::commandEnabled(command);
}

TSubMenu::TSubMenu(const char* nm, ushort key, ushort helpCtx)
    : TMenuItem(nm, key, static_cast<TMenu*>(nullptr), helpCtx) {}

TMenu::~TMenu() {
    while (items) {
        // next is read before the delete, because an item frees its submenu but not its siblings.
        TMenuItem* n = items->next;
        delete items;
        items = n;
    }
}

TMenuItem& newLine() {
    return *new TMenuItem(nullptr, 0, 0, hcNoContext, nullptr, nullptr);
}

TSubMenu& operator+(TSubMenu& s, TMenuItem& i) {
    // After s1 + s2 the sum still refers to s1, so the walk to the end is what puts later items
    // into s2.
    TMenuItem* sub = &s;
    while (sub->next)
        sub = sub->next;
    if (!sub->subMenu)
        sub->subMenu = new TMenu(i);
    else if (!sub->subMenu->items)
        sub->subMenu->items = sub->subMenu->deflt = &i;
    else
        sub->subMenu->items->append(&i);
    return s;
}

TSubMenu& operator+(TSubMenu& s1, TSubMenu& s2) {
    s1.append(&s2);
    return s1;
}

TMenuItem& operator+(TMenuItem& i1, TMenuItem& i2) {
    i1.append(&i2);
    return i1;
}
