#pragma once
// The desktop: the background and the windows; cmNext and cmPrev walk the windows.
#include "platform/tui/core/group.h"

class TBackground;

class TDeskTop : public TGroup {
  public:
    explicit TDeskTop(const TRect& bounds);

    static TBackground* initBackground(TRect r);
    void handleEvent(TEvent& event) override;
    void shutDown() override;

    TBackground* background = nullptr;
};
