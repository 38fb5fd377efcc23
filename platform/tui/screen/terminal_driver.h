#pragma once
// The real screen: a terminal driven through curses, seen by the framework as a display and
// an event source. The curses header stays inside terminal_driver.cpp.
#include <memory>

#include "platform/tui/core/display.h"

class TTerminalDriver : public TDisplay, public TEventSource {
  public:
    // Takes the terminal (alternate screen, raw keys, mouse). Throws std::runtime_error with a
    // German text when the terminal cannot be used.
    TTerminalDriver();
    // Gives the terminal back as it was.
    ~TTerminalDriver() override;
    TTerminalDriver(const TTerminalDriver&) = delete;
    TTerminalDriver& operator=(const TTerminalDriver&) = delete;

    TPoint size() const override;
    bool hasColors() const override;
    void writeCells(int x, int y, const TScreenCell* cells, int count) override;
    void setCaret(TPoint where, bool visible) override;
    void flush() override;
    void suspend() override;
    void resume() override;
    // timeoutMs < 0 waits until an event comes.
    bool getEvent(TEvent& event, int timeoutMs) override;

  private:
    struct TState;
    std::unique_ptr<TState> state_;
};
