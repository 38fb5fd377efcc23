#pragma once
// The list view of one result panel: one file per line, kept line by line in step with the
// other panel's view.
#include <cstdint>

#include "platform/tui/views/scroller.h"
#include "src/engine/result_arrays.h"

class TResultViewer : public TScroller {
  public:
    TResultViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

    void draw() override;
    // A new size keeps the current pair, and the vertical range still ends at the last pair.
    void changeBounds(const TRect& bounds) override;
    void handleEvent(TEvent& event) override;
    TPalette& getPalette() const override;
    // Makes `line` the current line without checking it against pairCount.
    virtual void setCurrentLine(std::uint16_t line);
    // Clamps `line` to the pairs; nothing while there are none.
    virtual void goToLine(std::int16_t line);
    // Blanks every row and goes to the first pair.
    void resetView();
    // The vertical range for pairCount pairs: the bar runs from 0 to pairCount - 1.
    void setPairLimit();

    TResultViewer* partner = nullptr;
    ResultItem* items = nullptr;
    std::uint32_t markedBytes = 0;
    std::uint16_t markedCount = 0;
    std::uint16_t pathOffset = 0;  // leading bytes of every path not shown
    ushort normalColor = 0;
    ushort cursorColor = 0;
    ushort markedColor = 0;
    ushort markedCursorColor = 0;
    TPoint mousePoint;
    std::uint16_t topLine = 0;
    std::uint16_t currentLine = 0;

  private:
    void initColors();
    void flipMark();
    void sortBy(ushort command);
    void drawItemRow(int row, std::size_t hiddenChars, uchar lineColor);
    int itemRows() const { return size.y - 2; }
};

// The BIOS video mode: 7 when the screen has no colours.
int getVideoMode();
