#pragma once
// One of several: " ( ) " items, the chosen one " (•) "; the value is the chosen item's index.
#include "platform/tui/views/cluster.h"

class TRadioButtons : public TCluster {
  public:
    TRadioButtons(const TRect& bounds, TSItem* aStrings) : TCluster(bounds, aStrings) {}

    void draw() override;
    bool mark(int item) override;
    void press(int item) override;
    void movedTo(int item) override;
    void setData(void* rec) override;
};
