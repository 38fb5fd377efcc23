#pragma once
// A list of items, one per row: the focused item follows the keys, the mouse and the
// vertical bar; a double click (or Enter with the focus) broadcasts cmListItemSelected.
#include <string>

#include "platform/tui/core/view.h"

class TScrollBar;

class TListViewer : public TView {
  public:
    TListViewer(const TRect& bounds, ushort aNumCols, TScrollBar* aHScrollBar,
                TScrollBar* aVScrollBar);

    void changeBounds(const TRect& bounds) override;
    void draw() override;
    virtual void focusItem(int item);
    // Like focusItem, after clamping item to the list.
    void focusItemNum(int item);
    TPalette& getPalette() const override;
    virtual std::string getText(int item, int maxLen);
    virtual bool isSelected(int item);
    void handleEvent(TEvent& event) override;
    virtual void selectItem(int item);
    void setRange(int aRange);
    void setState(ushort aState, bool enable) override;
    void shutDown() override;

    TScrollBar* hScrollBar;
    TScrollBar* vScrollBar;
    int numCols;
    int topItem = 0;
    int focused = 0;
    int range = 0;
    // Enter on the focused list selects the item instead of going to the dialog.
    bool enterSelects = false;

  private:
    int itemAt(TPoint local) const;
};
