#pragma once
// A screen in memory and a scripted input queue: views and the whole program run without a
// terminal. When the script is used up, getEvent answers cmQuit, so every loop ends.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/tui/core/display.h"

class TMemoryDriver : public TDisplay, public TEventSource {
  public:
    explicit TMemoryDriver(int cols = 80, int rows = 25, bool colors = true);

    // TDisplay
    TPoint size() const override { return {cols_, rows_}; }
    bool hasColors() const override { return colors_; }
    void setHasColors(bool colors) { colors_ = colors; }
    void writeCells(int x, int y, const TScreenCell* cells, int count) override;
    void setCaret(TPoint where, bool visible) override;
    void flush() override { ++flushCount_; }
    void suspend() override { ++suspendCount_; }
    void resume() override { ++resumeCount_; }

    // TEventSource
    bool getEvent(TEvent& event, int timeoutMs) override;

    // The script.
    void pushKey(ushort keyCode, ushort controlKeyState = 0);
    // One key per character of the UTF-8 text.
    void pushText(const char* utf8);
    // what is evMouseDown, evMouseUp, evMouseMove, evMouseAuto or evMouseWheel.
    void pushMouse(ushort what, int x, int y, uchar buttons = mbLeftButton, ushort flags = 0,
                   ushort wheel = 0);
    // A click: press and release at the same place.
    void pushClick(int x, int y, ushort flags = 0);
    void pushCommand(ushort command);
    void pushResize(int cols, int rows);
    // Runs when the loop reaches it (what was drawn before is on the screen then).
    void pushStep(std::function<void()> step);
    // A turn without an event (the loop idles).
    void pushIdle();
    std::size_t pendingCount() const { return queue_.size(); }

    // The screen.
    std::string rowText(int y) const;
    std::vector<std::string> lines() const;
    // All rows joined with '\n'.
    std::string screenText() const;
    // Rows y0..y1-1, columns x0..x1-1.
    std::string regionText(int x0, int y0, int x1, int y1) const;
    const TScreenCell& cell(int x, int y) const;
    uchar attr(int x, int y) const { return cell(x, y).attr; }
    std::vector<uchar> rowAttrs(int y) const;
    TPoint caret() const { return caret_; }
    bool caretVisible() const { return caretVisible_; }
    int flushCount() const { return flushCount_; }
    int suspendCount() const { return suspendCount_; }
    int resumeCount() const { return resumeCount_; }

  private:
    struct Item {
        enum Kind { event, resize, step, idle } kind = event;
        TEvent ev;
        int cols = 0, rows = 0;
        std::function<void()> fn;
    };
    int cols_, rows_;
    bool colors_;
    std::vector<TScreenCell> grid_;
    std::deque<Item> queue_;
    TPoint caret_;
    bool caretVisible_ = false;
    int flushCount_ = 0, suspendCount_ = 0, resumeCount_ = 0;
};
