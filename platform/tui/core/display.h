#pragma once
// The two small interfaces through which the framework core talks to a screen driver.
#include <cstdint>

#include "platform/tui/core/event.h"

// One screen cell: a Unicode character and a DOS attribute (background high, foreground low).
// A wide character fills its cell and sets `wide` on the following one, which holds 0.
struct TScreenCell {
    char32_t ch = U' ';
    uchar attr = 0x07;
    bool wide = false;
    friend bool operator==(const TScreenCell&, const TScreenCell&) = default;
};

class TDisplay {
  public:
    virtual ~TDisplay() = default;
    virtual TPoint size() const = 0;
    virtual bool hasColors() const = 0;  // false: monochrome, "video mode 7"
    virtual void writeCells(int x, int y, const TScreenCell* cells, int count) = 0;
    virtual void setCaret(TPoint where, bool visible) = 0;
    virtual void flush() = 0;
    // Hand the terminal back to the system (a shell) and take it again.
    virtual void suspend() = 0;
    virtual void resume() = 0;
};

class TEventSource {
  public:
    virtual ~TEventSource() = default;
    // Waits at most timeoutMs for an event (0: do not wait). A changed terminal size comes as
    // evCommand with cmScreenChanged.
    virtual bool getEvent(TEvent& event, int timeoutMs) = 0;
};
