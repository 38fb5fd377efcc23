/*
 * Keeps a copy of the screen in memory and sends the display only the rows that changed. Writes
 * mark their row dirty, and a flush sends whole dirty rows, then the caret if it changed. A
 * double-width character takes two cells, the second flagged wide, and each write keeps such pairs
 * whole.
 */
#include "platform/tui/core/screen_buffer.h"

#include <algorithm>

#include "platform/tui/core/draw_buffer.h"

TScreenBuffer::TScreenBuffer(TDisplay& display) : display_(display) {
    resize();
}

void TScreenBuffer::resize() {
    TPoint s = display_.size();
    size_ = {std::max(0, s.x), std::max(0, s.y)};
    // The old contents are dropped, so the views must be drawn again after a resize.
    cells_.assign(static_cast<std::size_t>(size_.x) * size_.y, TScreenCell{});
    dirty_.assign(size_.y, true);
    caretDirty_ = true;
}

const TScreenCell& TScreenBuffer::at(int x, int y) const {
    return cells_[static_cast<std::size_t>(y) * size_.x + x];
}

void TScreenBuffer::put(int x, int y, const TScreenCell& cell) {
    if (x < 0 || y < 0 || x >= size_.x || y >= size_.y)
        return;
    TScreenCell* row = &cells_[static_cast<std::size_t>(y) * size_.x];
    // Write a wide character's left cell first; a right half arriving without it becomes a space.
    TScreenCell c = cell;
    // A second half needs its first half on the left, a first half its second on the right.
    if (c.wide && (x == 0 || row[x - 1].wide || charWidth(row[x - 1].ch) != 2))
        c = TScreenCell{U' ', cell.attr, false};
    if (!c.wide && charWidth(c.ch) == 2 && x + 1 >= size_.x)
        c = TScreenCell{U' ', cell.attr, false};
    // Compared after the corrections above, so redrawing the same contents leaves the row clean.
    if (row[x] == c)
        return;
    // Overwriting half of a wide character blanks the other half.
    if (row[x].wide && x > 0 && !c.wide)
        row[x - 1] = TScreenCell{U' ', row[x - 1].attr, false};
    // Writing 'a' over a first half at x = 4 turns the orphaned half at x = 5 into a space that
    // keeps its attribute.
    if (x + 1 < size_.x && row[x + 1].wide && charWidth(c.ch) != 2)
        row[x + 1] = TScreenCell{U' ', row[x + 1].attr, false};
    row[x] = c;
    dirty_[y] = true;
}

void TScreenBuffer::setCaret(TPoint where, bool visible) {
    if (where == caret_ && visible == caretVisible_)
        return;
    caret_ = where;
    caretVisible_ = visible;
    caretDirty_ = true;
}

void TScreenBuffer::invalidate() {
    std::fill(dirty_.begin(), dirty_.end(), true);
    caretDirty_ = true;
}

void TScreenBuffer::flush() {
    for (int y = 0; y < size_.y; ++y) {
        if (!dirty_[y])
            continue;
        display_.writeCells(0, y, &cells_[static_cast<std::size_t>(y) * size_.x], size_.x);
        dirty_[y] = false;
    }
    if (caretDirty_) {
        display_.setCaret(caret_, caretVisible_);
        caretDirty_ = false;
    }
    // Called even when no row or caret was sent.
    display_.flush();
}
