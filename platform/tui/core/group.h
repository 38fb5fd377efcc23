#pragma once
// TGroup: a view that owns subviews, routes events to them and runs modal loops.
#include <functional>

#include "platform/tui/core/view.h"

class TScreenBuffer;

enum phaseType { phFocused, phPreProcess, phPostProcess };
enum selectMode { normalSelect, enterSelect, leaveSelect };

// Subviews form a ring: first() is the front-most (the last inserted), last the back-most;
// next goes from front to back. Drawing goes back to front, so a view in front is drawn after
// the views behind it. Tab order is insertion order: focusNext(false) / selectNext(false).
class TGroup : public TView {
  public:
    explicit TGroup(const TRect& bounds);
    ~TGroup() override;

    void shutDown() override;

    void insert(TView* p);
    void insertBefore(TView* p, TView* target);
    void remove(TView* p);
    // Removes and destroys p.
    void destroySubview(TView* p);
    TView* first() const;
    TView* at(short index) const;
    short indexOf(const TView* p) const;
    void forEach(const std::function<void(TView*)>& action);
    TView* firstThat(const std::function<bool(TView*)>& test);
    TView* firstMatch(ushort aState, ushort aOptions);
    // Whether p is one of the subviews (safe for a pointer that may be gone).
    bool contains(const TView* p) const;

    void selectNext(bool forwards);
    bool focusNext(bool forwards);
    TView* findNext(bool forwards);
    void setCurrent(TView* p, selectMode mode);
    void resetCurrent();

    void draw() override;
    void redraw();
    void lock();
    void unlock();
    void resetCursor() override;

    void changeBounds(const TRect& bounds) override;
    void handleEvent(TEvent& event) override;
    void setState(ushort aState, bool enable) override;
    bool valid(ushort command) override;
    ushort getHelpCtx() override;

    ushort execView(TView* p);
    ushort execute() override;
    void endModal(ushort command) override;
    virtual void eventError(TEvent& event);

    ushort dataSize() override;
    void getData(void* rec) override;
    void setData(void* rec) override;

    // The screen behind a group that has no owner (the application, or a test's root group).
    void setScreen(TScreenBuffer* screen) { screen_ = screen; }
    TScreenBuffer* screen() const { return screen_; }

    TView* current = nullptr;
    TView* last = nullptr;
    phaseType phase = phFocused;
    TRect clip;
    ushort endState = 0;
    int lockFlag = 0;

  protected:
    void insertView(TView* p, TView* target);
    void removeView(TView* p);
    // Takes every subview out and destroys it, back-most first.
    void destroyAllSubviews();
    // Draws the subviews whose bounds (with shadow) meet r, back to front, clipped to r.
    void drawSubViewsIn(const TRect& r);
    friend class TView;

  private:
    void focusView(TView* p, bool enable);
    void selectView(TView* p, bool enable);
    void doHandleEvent(TView* p, TEvent& event);
    TScreenBuffer* screen_ = nullptr;
    bool clipActive_ = false;
};
