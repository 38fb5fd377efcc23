/*
 * Runs the application: it builds the desktop, status line and menu bar, feeds events to modal
 * loops and keeps the display up to date. Each request for an event first serves the one put back,
 * otherwise it announces command changes, flushes the drawing and waits briefly for input. The
 * status line sees the event before the caller does. Drawing goes into a screen buffer and reaches
 * the display only on a flush. The main views are also held in static pointers, so one program at
 * a time can use them.
 */
#include "platform/tui/core/program.h"

#include <algorithm>
#include <cstdint>

#include "platform/tui/views/desk_top.h"
#include "platform/tui/views/menu_bar.h"
#include "platform/tui/views/status_line.h"

namespace {

using Clock = std::chrono::steady_clock;

// A held button repeats as evMouseAuto after this delay, then at this interval.
constexpr auto autoDelay = std::chrono::milliseconds(400);
constexpr auto autoInterval = std::chrono::milliseconds(50);
constexpr int idleWaitMs = 50;
// Shorter than autoInterval, so that a held button's repeats are not delayed by a long wait for
// input.
constexpr int heldWaitMs = 20;
constexpr std::size_t safetyPoolSize = 64 * 1024;

}  // namespace

TProgram* TProgram::application = nullptr;
TStatusLine* TProgram::statusLine = nullptr;
TMenuBar* TProgram::menuBar = nullptr;
TDeskTop* TProgram::deskTop = nullptr;
int TProgram::appPalette = apColor;
std::unique_ptr<char[]> TProgram::safetyPool_;

TProgInit::TProgInit(TStatusLine* (*cStatusLine)(TRect), TMenuBar* (*cMenuBar)(TRect),
                     TDeskTop* (*cDeskTop)(TRect))
    : createStatusLine(cStatusLine), createMenuBar(cMenuBar), createDeskTop(cDeskTop) {}

// The size comes from the parameter because the base class is built before display_. TProgInit is
// a virtual base, so a derived class's own initialiser for it replaces the one given here.
TProgram::TProgram(TDisplay& display, TEventSource& events)
    : TProgInit(&TProgram::initStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop),
      TGroup(TRect(0, 0, display.size().x, display.size().y)),
      display_(display),
      events_(events),
      screen_(display) {
    application = this;
    resetCommands();
    commandSetChanged = false;
    appPalette = display.hasColors() ? apColor : apMonochrome;
    if (!safetyPool_)
        safetyPool_ = std::make_unique<char[]>(safetyPoolSize);
    setScreen(&screen_);
    state = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
    options = 0;
    lastFlush_ = Clock::now();

    TRect r = getExtent();
    // The desktop goes in first and so lies behind the status line and the menu bar. A creation
    // function may be null or return null, and the program then runs without that view.
    if (createDeskTop && (deskTop = createDeskTop(r)) != nullptr)
        insert(deskTop);
    if (createStatusLine && (statusLine = createStatusLine(r)) != nullptr)
        insert(statusLine);
    if (createMenuBar && (menuBar = createMenuBar(r)) != nullptr)
        insert(menuBar);
    // Taken after insertion; screenChanged works out every later layout from these values.
    initialSize_ = size;
    if (deskTop)
        initialDeskTop_ = deskTop->getBounds();
    if (menuBar)
        initialMenuBar_ = menuBar->getBounds();
    if (statusLine)
        initialStatusLine_ = statusLine->getBounds();
    redraw();
}

TProgram::~TProgram() {
    // The subviews go while the static pointers are still set; the pointers are cleared afterwards
    // so that none is left dangling.
    destroyAllSubviews();
    current = nullptr;
    statusLine = nullptr;
    menuBar = nullptr;
    deskTop = nullptr;
    if (application == this)
        application = nullptr;
}

void TProgram::shutDown() {
    statusLine = nullptr;
    menuBar = nullptr;
    deskTop = nullptr;
    TGroup::shutDown();
}

TStatusLine* TProgram::initStatusLine(TRect r) {
    // Bounds exclude their lower edge: with 25 rows this gives 24 to 25, the last row.
    r.a.y = r.b.y - 1;
    return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) +
                                  *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
                                  *new TStatusItem(nullptr, kbF10, cmMenu) +
                                  *new TStatusItem(nullptr, kbAltF3, cmClose) +
                                  *new TStatusItem(nullptr, kbF5, cmZoom));
}

TMenuBar* TProgram::initMenuBar(TRect r) {
    r.b.y = r.a.y + 1;
    return new TMenuBar(r, static_cast<TMenu*>(nullptr));
}

TDeskTop* TProgram::initDeskTop(TRect r) {
    // Leaves the top row to the menu bar and the bottom row to the status line.
    r.a.y++;
    r.b.y--;
    return new TDeskTop(r);
}

void TProgram::run() {
    execute();
}

void TProgram::trackMouse(TEvent& event) {
    switch (event.what) {
        case evMouseDown:
            mouseButtons_ = event.mouse.buttons;
            mouseWhere_ = event.mouse.where;
            mouseDownTime_ = Clock::now();
            // Counting from the press lets autoDelay alone decide when the first repeat comes.
            lastAuto_ = mouseDownTime_;
            break;
        case evMouseUp:
            mouseButtons_ = 0;
            mouseWhere_ = event.mouse.where;
            break;
        case evMouseMove:
        case evMouseAuto:
            mouseWhere_ = event.mouse.where;
            break;
        default:
            break;
    }
}

void TProgram::deliverToStatusLine(TEvent& event) {
    if (!statusLine)
        return;
    // Keys are always offered, but a mouse press only if the status line is the view firstThat
    // finds under it, so a view covering it keeps its clicks.
    if (event.what == evKeyDown || (event.what == evMouseDown && firstThat([&](TView* p) {
                                                                     return p->containsMouse(event);
                                                                 }) == statusLine))
        statusLine->handleEvent(event);
}

void TProgram::getEvent(TEvent& event) {
    // An event put back skips the flush, the wait and the mouse tracking, but still passes the
    // status line and the disabled-command check.
    if (pending.what != evNothing) {
        event = pending;
        pending.what = evNothing;
    } else {
        if (commandSetChanged) {
            // Cleared before the broadcast, so that a command change made by a receiver raises the
            // flag again and is announced next time.
            commandSetChanged = false;
            message(this, evBroadcast, cmCommandSetChanged, nullptr);
        }
        if (statusLine)
            statusLine->update();
        resetCursor();
        // Flushing before the wait shows the effects of the previous event while the program sits
        // idle.
        flushScreen();
        event = TEvent{};
        if (events_.getEvent(event, mouseButtons_ ? heldWaitMs : idleWaitMs)) {
            if (event.what == evCommand && event.message.command == cmScreenChanged) {
                screenChanged();
                event.what = evNothing;
            } else if (event.what == evCommand && event.message.command == cmQuit) {
                // Recorded before the check for disabled commands, so the end of input is noticed
                // even if cmQuit is disabled.
                inputEnded_ = true;
            }
            trackMouse(event);
        } else {
            event = TEvent{};
            auto now = Clock::now();
            // With a press at 0 ms, the first repeat comes no earlier than 400 ms and the next at
            // least 50 ms after it. Idle work is skipped when a repeat is produced.
            if (mouseButtons_ && now - mouseDownTime_ >= autoDelay &&
                now - lastAuto_ >= autoInterval) {
                event.what = evMouseAuto;
                event.mouse.where = mouseWhere_;
                event.mouse.buttons = mouseButtons_;
                lastAuto_ = now;
            } else {
                idle();
            }
        }
    }
    // Comes before the disabled-command check, so a command the status line leaves in the event is
    // checked too.
    deliverToStatusLine(event);
    // A disabled command is never delivered.
    if (event.what == evCommand && !commandEnabled(event.message.command))
        event.what = evNothing;
}

void TProgram::putEvent(TEvent& event) {
    // There is one slot: a second event put back before the next getEvent replaces the first.
    pending = event;
}

void TProgram::handleEvent(TEvent& event) {
    if (event.what == evKeyDown) {
        char c = getAltChar(event.keyDown.keyCode);
        if (c >= '1' && c <= '9') {
            // The window number itself travels as the pointer value: Alt-3 sends 3, which must not
            // be dereferenced. A non-null answer means the number was taken; otherwise the key
            // goes on to the group.
            void* n = reinterpret_cast<void*>(static_cast<std::intptr_t>(c - '0'));
            if (message(deskTop, evBroadcast, cmSelectWindowNum, n))
                clearEvent(event);
        }
    }
    TGroup::handleEvent(event);
    // Tested after the group has handled the event, so a subview can consume cmQuit and keep the
    // program running.
    if (event.what == evCommand && event.message.command == cmQuit) {
        endModal(cmQuit);
        clearEvent(event);
    }
}

void TProgram::idle() {
    if (statusLine)
        statusLine->update();
    if (commandSetChanged) {
        commandSetChanged = false;
        message(this, evBroadcast, cmCommandSetChanged, nullptr);
    }
}

void TProgram::outOfMemory() {}

bool TProgram::lowMemory() {
    // Stays true once the reserve is released, until another TProgram is constructed and allocates
    // it again.
    return !safetyPool_;
}

void TProgram::releaseSafetyPool() {
    safetyPool_.reset();
}

TView* TProgram::validView(TView* p) {
    if (!p)
        return nullptr;
    if (lowMemory()) {
        TView::destroy(p);
        outOfMemory();
        return nullptr;
    }
    if (!p->valid(cmValid)) {
        TView::destroy(p);
        return nullptr;
    }
    return p;
}

// Takes over p: it is destroyed on every path, so the caller must not use it afterwards. The
// record in data is left as it was on cmCancel.
ushort TProgram::executeDialog(TView* p, void* data) {
    if (!validView(p))
        return cmCancel;
    if (data)
        p->setData(data);
    ushort c = deskTop ? deskTop->execView(p) : execView(p);
    if (c != cmCancel && data)
        p->getData(data);
    TView::destroy(p);
    return c;
}

TPalette& TProgram::getPalette() const {
    // Both palettes are built on the first call and shared; a change made through the returned
    // reference affects later lookups.
    static TPalette color(cpAppColor, appPaletteSize);
    static TPalette mono(cpAppMonochrome, appPaletteSize);
    return appPalette == apMonochrome ? mono : color;
}

void TProgram::suspend() {
    display_.suspend();
}

void TProgram::resume() {
    display_.resume();
    if (display_.size() == screen_.size()) {
        // The buffer believes its rows are already on the display, so without this the flush would
        // skip those that redraw leaves unchanged.
        screen_.invalidate();
        redraw();
        flushScreen();
    } else {
        screenChanged();
    }
}

void TProgram::screenChanged() {
    screen_.resize();
    TPoint s = screen_.size();
    // Measured from the first size, not the previous one. From 80x25 to 100x30 it is (20, 5), and
    // a view that first had bounds (0, 1, 80, 24) and grows at its right and bottom edges gets (0,
    // 1, 100, 29).
    TPoint d = s - initialSize_;
    setBounds(TRect(0, 0, s.x, s.y));
    auto relay = [&](TView* v, TRect r) {
        if (!v)
            return;
        if (v->growMode & gfGrowLoX)
            r.a.x += d.x;
        if (v->growMode & gfGrowHiX)
            r.b.x += d.x;
        if (v->growMode & gfGrowLoY)
            r.a.y += d.y;
        if (v->growMode & gfGrowHiY)
            r.b.y += d.y;
        // On a very small screen an edge could pass its opposite; the view then becomes empty
        // instead of having a negative size.
        r.b.x = std::max(r.a.x, r.b.x);
        r.b.y = std::max(r.a.y, r.b.y);
        v->changeBounds(r);
    };
    lock();
    relay(deskTop, initialDeskTop_);
    relay(menuBar, initialMenuBar_);
    relay(statusLine, initialStatusLine_);
    unlock();
    redraw();
    message(this, evBroadcast, cmScreenChanged, nullptr);
}

void TProgram::flushScreen() {
    screen_.flush();
    lastFlush_ = Clock::now();
}

bool TProgram::flushScreenIfDue(int minIntervalMs) {
    // The interval counts from the last flush of either kind, including those made by the event
    // loop.
    if (Clock::now() - lastFlush_ < std::chrono::milliseconds(minIntervalMs))
        return false;
    flushScreen();
    return true;
}

bool TProgram::hasColors() const {
    return display_.hasColors();
}
