#pragma once
// TProgram: the application's group (desktop, menu bar, status line) and its event loop.
#include <chrono>
#include <memory>

#include "platform/tui/core/display.h"
#include "platform/tui/core/group.h"
#include "platform/tui/core/screen_buffer.h"

class TStatusLine;
class TMenuBar;
class TDeskTop;

// The creation functions of the three main views, given by the most derived class.
class TProgInit {
  public:
    TProgInit(TStatusLine* (*cStatusLine)(TRect), TMenuBar* (*cMenuBar)(TRect),
              TDeskTop* (*cDeskTop)(TRect));
    virtual ~TProgInit() = default;

  protected:
    TStatusLine* (*createStatusLine)(TRect);
    TMenuBar* (*createMenuBar)(TRect);
    TDeskTop* (*createDeskTop)(TRect);
};

constexpr int apColor = 0, apMonochrome = 1;

class TProgram : public TGroup, public virtual TProgInit {
  public:
    // Takes the display and the event source for its whole life; both must outlive it.
    TProgram(TDisplay& display, TEventSource& events);
    ~TProgram() override;

    void shutDown() override;

    virtual void run();
    void getEvent(TEvent& event) override;
    void putEvent(TEvent& event) override;
    void handleEvent(TEvent& event) override;
    virtual void idle();
    virtual void outOfMemory();
    // Null stays null; a view refused for lack of memory (outOfMemory is called) or by
    // valid(cmValid) is destroyed and null is returned.
    TView* validView(TView* p);
    // Runs p modally on the desktop: validView, setData, execView, getData unless cancelled,
    // destroy. Returns the closing command (cmCancel when p was refused).
    ushort executeDialog(TView* p, void* data = nullptr);
    TPalette& getPalette() const override;
    virtual void suspend();
    virtual void resume();
    // Takes the display's new size: desktop, menu bar and status line follow, everything is
    // drawn again and cmScreenChanged is broadcast to the application.
    void screenChanged();
    virtual bool lowMemory();

    // Hands what was drawn to the display (the loop does this after every event; long tasks
    // outside the loop call it themselves). flushScreenIfDue does it at most every
    // minIntervalMs and tells whether it did.
    void flushScreen();
    bool flushScreenIfDue(int minIntervalMs = 33);

    bool hasColors() const;
    TDisplay& display() { return display_; }
    TScreenBuffer& screenBuffer() { return screen_; }
    // True once the event source itself asked to quit (its input ended): modal loops end.
    bool inputEnded() const { return inputEnded_; }
    // Frees the reserve block that lowMemory watches; a new-handler may call it.
    static void releaseSafetyPool();

    static TStatusLine* initStatusLine(TRect r);
    static TMenuBar* initMenuBar(TRect r);
    static TDeskTop* initDeskTop(TRect r);

    static TProgram* application;
    static TStatusLine* statusLine;
    static TMenuBar* menuBar;
    static TDeskTop* deskTop;
    static int appPalette;

  protected:
    TEvent pending;

  private:
    void trackMouse(TEvent& event);
    void deliverToStatusLine(TEvent& event);
    TDisplay& display_;
    TEventSource& events_;
    // The main views' first bounds and the screen size then: a new size is laid out from
    // these, so that passing through a tiny screen loses nothing.
    TPoint initialSize_;
    TRect initialDeskTop_, initialMenuBar_, initialStatusLine_;
    TScreenBuffer screen_;
    bool inputEnded_ = false;
    uchar mouseButtons_ = 0;
    TPoint mouseWhere_;
    std::chrono::steady_clock::time_point mouseDownTime_;
    std::chrono::steady_clock::time_point lastAuto_;
    std::chrono::steady_clock::time_point lastFlush_;
    static std::unique_ptr<char[]> safetyPool_;
};
