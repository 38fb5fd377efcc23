/*
 * Shows one side of the pairs as a scrolling list with a separator and a footer row, and handles
 * its marks and keys. The vertical scroll bar holds the current line, not the top row: moving it
 * brings a broadcast, scrollDraw takes the value into delta, and draw derives currentLine and
 * topLine from delta.y. Two partner views keep the same delta.y. On a focus change the active view
 * records itself in activeViewer and leftPanelActive, which the panel commands use, and draw
 * leaves the current line's path in currentFilePath.
 */
#include "src/panels/result_viewer.h"

#include <cstring>
#include <initializer_list>
#include <string_view>

#include "platform/tui/core/cp437.h"
#include "platform/tui/core/program.h"
#include "platform/tui/views/scroll_bar.h"
#include "src/app/commands.h"
#include "src/app/globals.h"
#include "src/engine/sort_pairs.h"
#include "src/panels/footer_text.h"

namespace {

constexpr int horizontalLimit = 133;
constexpr int initialVerticalLimit = 300;

// Colour, monochrome.
constexpr ushort normalAttr[2] = {0x1B, 0x07};
constexpr ushort cursorAttr[2] = {0x71, 0x78};
constexpr ushort markedAttr[2] = {0x1E, 0x0F};
constexpr ushort markedCursorAttr[2] = {0x7E, 0x09};

bool isMarked(const ResultItem& item) {
    return (item.flags & itemMarked) != 0;
}

// The text of `path` from its byte `skipBytes` on and then `skipChars` characters further;
// empty when the path is shorter. Characters are those the draw buffer shows as one.
std::string_view visiblePart(const char* path, std::size_t skipBytes, std::size_t skipChars) {
    std::string_view text(path);
    if (skipBytes >= text.size()) {
        return {};
    }
    std::size_t pos = skipBytes;
    // Steps over whole UTF-8 sequences, so scrolling sideways never cuts a character.
    for (std::size_t i = 0; i < skipChars && pos < text.size(); ++i) {
        nextChar(text, pos);
    }
    return text.substr(pos);
}

}  // namespace

int getVideoMode() {
    return TProgram::application != nullptr && !TProgram::application->hasColors() ? 7 : 3;
}

TResultViewer::TResultViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TScroller(bounds, aHScrollBar, aVScrollBar) {
    growMode = gfGrowHiX | gfGrowHiY;
    options |= ofFramed;
    setLimit(horizontalLimit, initialVerticalLimit);
    initColors();
}

void TResultViewer::initColors() {
    const int mono = getVideoMode() == 7 ? 1 : 0;
    normalColor = normalAttr[mono];
    cursorColor = cursorAttr[mono];
    markedColor = markedAttr[mono];
    markedCursorColor = markedCursorAttr[mono];
}

TPalette& TResultViewer::getPalette() const {
    static TPalette palette("\x06\x06\x07\x03\x06", 5);
    return palette;
}

void TResultViewer::setPairLimit() {
    // The scroll bar's maximum is the limit less the view's height, so this lets it run to the
    // last pair: 10 pairs in 12 rows give 21, and 21 - 12 = 9.
    setLimit(horizontalLimit, pairCount + size.y - 1);
}

void TResultViewer::changeBounds(const TRect& bounds) {
    const std::uint16_t line = currentLine;
    setBounds(bounds);
    // The lock holds back drawing while limit and line are adjusted to the new height; the one
    // drawView at the end shows the finished state.
    ++drawLock;
    if (pairCount != 0) {
        setPairLimit();
        setCurrentLine(line);
    } else {
        setLimit(limit.x, limit.y);
    }
    --drawLock;
    drawFlag = false;
    drawView();
}

void TResultViewer::setCurrentLine(std::uint16_t line) {
    currentLine = line;
    if (vScrollBar != nullptr) {
        // Setting the bar to a value it already has broadcasts nothing, which ends the circle when
        // draw comes through here.
        vScrollBar->setValue(line);
    }
    if (line < topLine) {
        topLine = line;
    } else if (line >= topLine + itemRows()) {
        topLine = static_cast<std::uint16_t>(line - size.y + 3);
    }
}

void TResultViewer::goToLine(std::int16_t line) {
    if (line < 0) {
        line = 0;
    }
    if (pairCount != 0 && line >= pairCount) {
        line = static_cast<std::int16_t>(pairCount - 1);
    }
    if (pairCount != 0) {
        setCurrentLine(static_cast<std::uint16_t>(line));
    }
}

void TResultViewer::resetView() {
    TDrawBuffer b;
    b.moveChar(0, ' ', normalColor, static_cast<ushort>(size.x));
    writeLine(0, 0, size.x, size.y, b);
    goToLine(0);
}

void TResultViewer::drawItemRow(int row, std::size_t hiddenChars, uchar lineColor) {
    TDrawBuffer b;
    b.moveChar(0, ' ', normalColor, static_cast<ushort>(size.x));
    const int k = topLine + row;
    if (k < pairCount && items[k].path != nullptr) {
        const ResultItem& item = items[k];
        ushort color = normalColor;
        const bool current = k == currentLine;
        if (!isMarked(item)) {
            color = current ? lineColor : normalColor;
        } else {
            // A marked line shows the cursor only in the focused panel; for unmarked lines
            // lineColor does the same, as draw sets it to the normal colour without focus.
            color = current && getState(sfFocused) ? markedCursorColor : markedColor;
        }
        // moveStr colours only the cells under the text, so the row is first filled to its full
        // width.
        if (color != normalColor) {
            b.moveChar(0, ' ', color, static_cast<ushort>(size.x));
        }
        b.moveStr(0, visiblePart(item.path.get(), pathOffset, hiddenChars), color,
                  static_cast<ushort>(size.x));
    }
    writeLine(0, row, size.x, 1, b);
}

void TResultViewer::draw() {
    if (pairCount == 0 || items == nullptr) {
        // No pair, no current file: the arrays may have released every path.
        currentFilePath = nullptr;
        resetView();
        return;
    }
    // The partner finds equal values when it draws in turn, so the calls do not go back and forth.
    if (partner != nullptr && partner->delta.y != delta.y) {
        partner->delta.y = delta.y;
        partner->draw();
    }
    const uchar lineColor = static_cast<uchar>(getState(sfFocused) ? cursorColor : normalColor);
    goToLine(static_cast<std::int16_t>(delta.y));
    // Set after the partner's draw, which stores its own path here. The pointer is borrowed from
    // the item and must not outlive its path.
    currentFilePath = items[currentLine].path.get();

    const std::size_t hiddenChars = delta.x > 0 ? static_cast<std::size_t>(delta.x) : 0;
    for (int row = 0; row < itemRows(); ++row) {
        drawItemRow(row, hiddenChars, lineColor);
    }

    TDrawBuffer b;
    b.moveChar(0, cp437ToUnicode(0xC4), normalColor, static_cast<ushort>(size.x));
    writeLine(0, size.y - 2, size.x, 1, b);

    b.moveChar(0, ' ', normalColor, static_cast<ushort>(size.x));
    if (markedCount != 0) {
        b.moveStr(0, formatMarkedTotals(markedBytes, markedCount), markedColor,
                  static_cast<ushort>(size.x));
    } else {
        b.moveStr(0, formatFileInfo(currentFilePath, size.x), normalColor,
                  static_cast<ushort>(size.x));
    }
    writeLine(0, size.y - 1, size.x, 1, b);
}

void TResultViewer::flipMark() {
    if (pairCount == 0 || items == nullptr) {
        return;
    }
    ResultItem& item = items[currentLine];
    if (isMarked(item)) {
        markedBytes -= item.size;
        --markedCount;
    } else {
        markedBytes += item.size;
        ++markedCount;
    }
    item.flags ^= itemMarked;
}

void TResultViewer::sortBy(ushort command) {
    sortPairs(command);
    // The old line numbers mean other pairs after sorting, so both views return to the top.
    for (TResultViewer* view : {partner, this}) {
        if (view != nullptr) {
            view->topLine = 0;
            view->setCurrentLine(0);
        }
    }
    if (partner != nullptr) {
        partner->drawView();
    }
    // Drawn last, so that currentFilePath ends up as this view's.
    drawView();
}

void TResultViewer::handleEvent(TEvent& event) {
    // TScroller's own handler is passed over; the scroll bar broadcast is dealt with below.
    TView::handleEvent(event);

    if (event.what == evMouseDown) {
        mousePoint = makeLocal(event.mouse.where);
        // Only a row that shows a file takes a press: the empty rows, the separator and the
        // footer would otherwise flip the mark of a file the user did not point at.
        if (mousePoint.y >= 0 && mousePoint.y < itemRows() && topLine + mousePoint.y < pairCount) {
            // flipMark works on currentLine, so the press must move there first: row 4 with
            // topLine 11 is pair 15.
            goToLine(static_cast<std::int16_t>(topLine + mousePoint.y));
            flipMark();
            drawView();
        }
        clearEvent(event);
        return;
    }

    switch (event.what) {
        case evMouseWheel:
            if (vScrollBar != nullptr) {
                // The bar changes its value and the list follows through the broadcast below.
                vScrollBar->handleEvent(event);
            }
            return;
        case evKeyDown:
            if (!getState(sfFocused)) {
                return;
            }
            if (ctrlToArrow(event.keyDown.keyCode) == kbEnter) {
                // Here the mark comes before the move, so Enter marks a file and goes on to the
                // next; goToLine stops at the last.
                flipMark();
                drawView();
                goToLine(static_cast<std::int16_t>(delta.y + 1));
                clearEvent(event);
                return;
            }
            {
                ushort command = 0;
                switch (event.keyDown.charCode()) {
                    case 0x16:
                        command = cmSortByDirectory;
                        break;
                    case 0x07:
                        command = cmSortBySize;
                        break;
                    case 0x04:
                        command = cmSortByDate;
                        break;
                    case 0x0B:
                        command = cmSortByExtension;
                        break;
                }
                if (command != 0) {
                    // The key becomes a command and takes the same way as one from outside. Only
                    // this new event is cleared there, so the key is cleared separately.
                    TEvent sort;
                    sort.what = evCommand;
                    sort.message.command = command;
                    sort.message.infoPtr = this;
                    handleEvent(sort);
                    clearEvent(event);
                }
            }
            return;
        case evBroadcast:
            // An absent scroll bar is null, so a null infoPtr would match it.
            if (event.message.command == cmScrollBarChanged && event.message.infoPtr != nullptr &&
                (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
                scrollDraw();
                clearEvent(event);
                return;
            }
            if ((event.message.command == cmReceivedFocus && getState(sfFocused)) ||
                event.message.command == cmReleasedFocus) {
                if (getState(sfActive)) {
                    activeViewer = this;
                }
                leftPanelActive = activeViewer != nullptr && activeViewer->items == leftItems;
                // While commandBusy is set, the focus change is recorded without drawing.
                if (commandBusy == 0) {
                    drawView();
                }
                clearEvent(event);
            }
            return;
        case evCommand:
            switch (event.message.command) {
                case cmSortByDirectory:
                case cmSortBySize:
                case cmSortByDate:
                case cmSortByExtension:
                    sortBy(event.message.command);
                    clearEvent(event);
                    break;
            }
            return;
    }
}
