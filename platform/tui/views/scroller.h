#pragma once
// A view whose contents are larger than itself: `delta` is the top-left position shown,
// `limit` the size of the contents, kept in step with the two scroll bars.
#include "platform/tui/core/view.h"
#include "platform/tui/util/streamable.h"

class TScrollBar;

class TScroller : public TView, public TStreamable {
  public:
    TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

    void changeBounds(const TRect& bounds) override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    // Takes the bars' values into delta and redraws when they changed.
    virtual void scrollDraw();
    void scrollTo(int x, int y);
    // The bars run from 0 to limit - size; a page is size - 1, an arrow 1.
    void setLimit(int x, int y);
    void setState(ushort aState, bool enable) override;
    void shutDown() override;

    const char* streamableName() const override { return name; }
    // The view's geometry and state, delta, limit and the two bars (as references to
    // objects written before in the same stream).
    void write(opstream& os) const override;
    void* read(ipstream& is) override;
    static TStreamable* build();
    static constexpr const char* name = "TScroller";

    TPoint delta;
    TPoint limit;
    TScrollBar* hScrollBar;
    TScrollBar* vScrollBar;

  protected:
    void checkDraw();
    int drawLock = 0;
    bool drawFlag = false;

  private:
    void showSBar(TScrollBar* sBar);
};
