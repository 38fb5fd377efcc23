#pragma once
// A group of items in one view (the base of radio buttons): the focused item `sel`, moved
// with the arrows and the mouse; items may carry "~" marked hot keys.
#include <string>
#include <vector>

#include "platform/tui/core/view.h"

// A list of item texts, chained as the classic dialogs build them:
// new TSItem("~A~", new TSItem("~B~", nullptr)).
struct TSItem {
    TSItem(const char* aValue, TSItem* aNext)
        : value(aValue != nullptr ? aValue : ""), next(aNext) {}
    std::string value;
    TSItem* next;
};

class TCluster : public TView {
  public:
    // Takes over (and deletes) the item chain.
    TCluster(const TRect& bounds, TSItem* aStrings);

    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void setState(ushort aState, bool enable) override;
    ushort dataSize() override;
    void getData(void* rec) override;
    void setData(void* rec) override;

    virtual bool mark(int item) = 0;
    virtual void press(int item) = 0;
    virtual void movedTo(int item);

    int itemCount() const { return static_cast<int>(strings.size()); }

    ushort value = 0;
    int sel = 0;
    std::vector<std::string> strings;

  protected:
    // Draws every item as icon (with the marker at icon[2] when marked) and text.
    void drawBox(const char* icon, char32_t marker);
    int column(int item) const;
    int row(int item) const;
    int findSel(TPoint p) const;
};
