#pragma once
// The cells of the whole screen as the views wrote them; flush() hands changed rows to the
// display.
#include <vector>

#include "platform/tui/core/display.h"
#include "platform/tui/core/geometry.h"

class TScreenBuffer {
  public:
    explicit TScreenBuffer(TDisplay& display);

    TDisplay& display() { return display_; }
    TPoint size() const { return size_; }
    // Takes the display's current size; the contents are blank afterwards.
    void resize();
    const TScreenCell& at(int x, int y) const;
    // Writes one cell; a wide character that gets cut in half becomes a blank.
    void put(int x, int y, const TScreenCell& cell);
    void setCaret(TPoint where, bool visible);
    // Every row is written again at the next flush.
    void invalidate();
    void flush();

  private:
    TDisplay& display_;
    TPoint size_;
    std::vector<TScreenCell> cells_;
    std::vector<bool> dirty_;
    TPoint caret_;
    bool caretVisible_ = false;
    bool caretDirty_ = true;
};
