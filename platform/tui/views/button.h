#pragma once
// A push button: its title with a "~" marked hot key, a shadow, and the command it sends.
#include <string>

#include "platform/tui/core/view.h"

constexpr ushort bfNormal = 0x00, bfDefault = 0x01, bfLeftJust = 0x02, bfBroadcast = 0x04;
constexpr ushort bfGrabFocus = 0x08;

// Broadcasts between buttons: a focused button takes over the default role and gives it
// back when it loses the focus.
constexpr ushort cmGrabDefault = 70, cmReleaseDefault = 71;

class TButton : public TView {
  public:
    TButton(const TRect& bounds, const char* aTitle, ushort aCommand, ushort aFlags);

    void draw() override;
    void drawState(bool down);
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void setState(ushort aState, bool enable) override;
    void makeDefault(bool enable);
    // Sends the command (or broadcasts it with bfBroadcast), after asking histories to record.
    virtual void press();

    std::string title;
    ushort command;
    ushort flags;
    bool amDefault;
};

// The upper-case hot key of a "~" marked text (ASCII letters and digits), 0 when it has none.
char hotKey(const char* s);
