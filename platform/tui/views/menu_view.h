#pragma once
// TMenuView: what the menu bar and the menu boxes share: the item under the cursor, marked
// letters, hot keys and the loop that runs an open menu.
#include "platform/tui/core/view.h"
#include "platform/tui/views/menu_items.h"

class TMenuView : public TView {
  public:
    TMenuView(const TRect& bounds, TMenu* aMenu = nullptr, TMenuView* aParent = nullptr);

    // Runs the open menu; returns the chosen command, 0 when none was chosen.
    ushort execute() override;
    TMenuItem* findItem(char ch);
    // A command item of the whole tree whose key code is keyCode.
    TMenuItem* hotKey(ushort keyCode);
    virtual TRect getItemRect(TMenuItem* item);
    ushort getHelpCtx() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    virtual TMenuView* newSubView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu);

    TMenuView* parentMenu;
    TMenu* menu;
    TMenuItem* current = nullptr;

  protected:
    // How an open menu ended.
    enum class Exit { none, escape, command, toParent, closeAll };
    bool isBar() const { return isMenuBar_; }
    TMenuItem* itemAt(TPoint local);
    bool selectable(const TMenuItem* item) const;
    void moveCurrent(bool forwards);
    void moveToFirst();
    TRect subMenuBounds(TMenuItem* item, TMenu* sub);
    bool mouseInOwnerChain(TPoint where) const;
    bool mouseInMenus(TPoint where) const;
    ushort runSubMenu(TMenuItem* item, Exit& how);
    void runFromEvent(TEvent& event, TMenuItem* open);
    bool isMenuBar_ = false;
    Exit exit_ = Exit::none;
    TMenuItem* openOnEntry_ = nullptr;
    bool mouseStart_ = false;
};
