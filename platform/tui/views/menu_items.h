#pragma once
// The menu tree: items, submenus and separators, chained with operator+.
#include <string>

#include "platform/tui/core/types.h"
#include "platform/tui/core/view.h"

class TMenu;

// A command item (command != 0), a submenu (command 0, subMenu set) or a separator (no name).
// An item owns its texts and its submenu, and a menu owns its chain of items.
class TMenuItem {
  public:
    TMenuItem(const char* aName, ushort aCommand, ushort aKeyCode, ushort aHelpCtx = hcNoContext,
              const char* p = nullptr, TMenuItem* aNext = nullptr);
    TMenuItem(const char* aName, ushort aKeyCode, TMenu* aSubMenu, ushort aHelpCtx = hcNoContext,
              TMenuItem* aNext = nullptr);
    virtual ~TMenuItem();
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    // Appends aNext at the end of this item's chain.
    void append(TMenuItem* aNext);
    bool isSeparator() const { return name == nullptr; }
    // A command item whose command is disabled.
    bool isDisabled() const;

    TMenuItem* next;
    const char* name;  // "~" marks the letter; null for a separator
    ushort command;
    bool disabled;   // kept for the classic layout; isDisabled() asks the command set
    ushort keyCode;  // hot key that runs the command from anywhere, 0 for none
    ushort helpCtx;
    const char* param;  // key text shown at the right, may be null
    TMenu* subMenu;

  private:
    std::string nameText_;
    std::string paramText_;
};

class TSubMenu : public TMenuItem {
  public:
    TSubMenu(const char* nm, ushort key, ushort helpCtx = hcNoContext);
};

class TMenu {
  public:
    TMenu() = default;
    explicit TMenu(TMenuItem& itemList) : items(&itemList), deflt(&itemList) {}
    TMenu(TMenuItem& itemList, TMenuItem& theDefault) : items(&itemList), deflt(&theDefault) {}
    ~TMenu();
    TMenu(const TMenu&) = delete;
    TMenu& operator=(const TMenu&) = delete;

    TMenuItem* items = nullptr;
    TMenuItem* deflt = nullptr;
};

// A separator line.
TMenuItem& newLine();

// s + item: item goes into the submenu of s (the last submenu of the chain s begins).
TSubMenu& operator+(TSubMenu& s, TMenuItem& i);
// s1 + s2: s2 follows the last submenu of s1's chain.
TSubMenu& operator+(TSubMenu& s1, TSubMenu& s2);
// i1 + i2: i2 goes at the end of i1's chain.
TMenuItem& operator+(TMenuItem& i1, TMenuItem& i2);
