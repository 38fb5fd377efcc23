#pragma once
// The status line on the bottom row: items with keys and commands, by help context.
#include <string>

#include "platform/tui/core/view.h"

// An item without text is invisible, but its key still gives its command.
class TStatusItem {
  public:
    TStatusItem(const char* aText, ushort aKey, ushort cmd, TStatusItem* aNext = nullptr);
    ~TStatusItem();
    TStatusItem(const TStatusItem&) = delete;
    TStatusItem& operator=(const TStatusItem&) = delete;

    TStatusItem* next;
    const char* text;
    ushort keyCode;
    ushort command;

  private:
    std::string textStore_;
};

// The items shown while the help context of the focused view is in min..max.
class TStatusDef {
  public:
    TStatusDef(ushort aMin, ushort aMax, TStatusItem* someItems = nullptr,
               TStatusDef* aNext = nullptr);
    ~TStatusDef();
    TStatusDef(const TStatusDef&) = delete;
    TStatusDef& operator=(const TStatusDef&) = delete;

    TStatusDef* next;
    ushort min, max;
    TStatusItem* items;
};

// d + item: item goes at the end of the items of the last definition of d's chain.
TStatusDef& operator+(TStatusDef& d, TStatusItem& s);
// d1 + d2: d2 goes at the end of d1's chain.
TStatusDef& operator+(TStatusDef& d1, TStatusDef& d2);

class TStatusLine : public TView {
  public:
    TStatusLine(const TRect& bounds, TStatusDef& aDefs);
    ~TStatusLine() override;

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    // Text shown after the items for a help context ("" for none).
    virtual const char* hint(ushort aHelpCtx);
    // Takes the help context of the focused view and redraws when it changed.
    void update();
    // The item under a column, null for none.
    TStatusItem* itemAt(int x);

    TStatusItem* items = nullptr;
    TStatusDef* defs;
    ushort helpCtx = 0xFFFF;

  private:
    void findItems();
    void drawSelect(TStatusItem* selected);
};
