/*
 * Keeps a value between minVal and maxVal and maps it to a thumb cell and back. Keys, the wheel,
 * arrows, page areas and thumb drags end in setValue and so in setParams, which clamps, stores,
 * redraws and then tells the owner through scrollDraw. Drawing and hit testing both rest on
 * getSize and getPos, so a click hits the part that is drawn there.
 */
#include "platform/tui/views/scroll_bar.h"

#include <algorithm>

#include "platform/tui/core/group.h"
#include "platform/tui/views/window.h"

namespace {

// Arrow before, arrow after, track, thumb.
constexpr char32_t verticalChars[4] = {U'\u25B2', U'\u25BC', U'\u2592', U'\u25A0'};
constexpr char32_t horizontalChars[4] = {U'\u25C4', U'\u25BA', U'\u2592', U'\u25A0'};

}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
    // A vertical bar stays at its owner's right edge and stretches with the height; a horizontal
    // one stays at the bottom and stretches with the width.
    if (vertical())
        growMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
    else
        growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
}

TPalette& TScrollBar::getPalette() const {
    // track, arrows, thumb
    static TPalette palette("\x04\x05\x05", 3);
    return palette;
}

int TScrollBar::getSize() const {
    // At least 3, which leaves room for two arrows and one track cell; drawPos trims its output to
    // the real size.
    return std::max(vertical() ? size.y : size.x, 3);
}

int TScrollBar::getPos() const {
    int range = maxVal - minVal;
    if (range <= 0)
        return 1;
    // The thumb has length - 2 cells, hence length - 3 steps, and range / 2 rounds to the nearest
    // one. With length 10, range 100 and value 50 this is (50 * 7 + 50) / 100 = 4, so cell 5. The
    // long long track keeps the product out of int.
    long long track = getSize() - 3;
    return static_cast<int>(((value - minVal) * track + range / 2) / range) + 1;
}

void TScrollBar::draw() {
    drawPos(getPos());
}

void TScrollBar::drawPos(int pos) {
    const char32_t* chars = vertical() ? verticalChars : horizontalChars;
    int s = getSize() - 1;
    TDrawBuffer b;
    b.moveChar(0, chars[0], getColor(2), 1);
    b.moveChar(1, chars[2], getColor(1), static_cast<ushort>(s - 1));
    if (maxVal > minVal)
        b.moveChar(static_cast<ushort>(pos), chars[3], getColor(3), 1);
    b.moveChar(static_cast<ushort>(s), chars[1], getColor(2), 1);
    if (vertical()) {
        // One cell per row, so the buffer filled lengthwise comes out as a column.
        writeBuf(0, 0, 1, std::min(s + 1, size.y), b);
    } else {
        writeLine(0, 0, std::min(s + 1, size.x), 1, b);
    }
}

int TScrollBar::getPartCode(TPoint local) const {
    int along = vertical() ? local.y : local.x;
    int across = vertical() ? local.x : local.y;
    if (across != 0 || along < 0 || along >= getSize())
        return -1;
    int s = getSize() - 1;
    int part;
    // The thumb is tested first; otherwise its cell would fall through to the page area after it.
    if (along == getPos() && maxVal > minVal)
        part = sbIndicator;
    else if (along < 1)
        part = sbLeftArrow;
    else if (along < getPos())
        part = sbPageLeft;
    else if (along < s)
        part = sbPageRight;
    else
        part = sbRightArrow;
    // The vertical codes lie 4 above the horizontal ones: sbPageLeft 2 becomes sbPageUp 6. The
    // thumb has one code for both directions.
    if (vertical() && part != sbIndicator)
        part += 4;
    return part;
}

int TScrollBar::scrollStep(int part) {
    // Bit 1 of the part chooses page or arrow step, bit 0 the direction: sbPageUp 6 gives -pgStep,
    // sbDownArrow 5 gives +arStep.
    int step = (part & 2) ? pgStep : arStep;
    return (part & 1) ? step : -step;
}

void TScrollBar::scrollDraw() {
    message(owner, evBroadcast, cmScrollBarChanged, this);
}

void TScrollBar::setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) {
    // A maximum below the minimum is raised to it. std::clamp requires that order, and the result
    // is an empty range without a thumb.
    aMax = std::max(aMax, aMin);
    aValue = std::clamp(aValue, aMin, aMax);
    int oldValue = value;
    bool redraw = aValue != value || aMin != minVal || aMax != maxVal;
    value = aValue;
    minVal = aMin;
    maxVal = aMax;
    pgStep = aPgStep;
    arStep = aArStep;
    if (redraw)
        drawView();
    // Sent last, when all the fields hold their new values, because a listener may read them. An
    // unchanged value sends nothing, so a listener that sets the same value again starts no loop.
    if (oldValue != value)
        scrollDraw();
}

void TScrollBar::setRange(int aMin, int aMax) {
    setParams(value, aMin, aMax, pgStep, arStep);
}

void TScrollBar::setStep(int aPgStep, int aArStep) {
    setParams(value, minVal, maxVal, aPgStep, aArStep);
}

void TScrollBar::setValue(int aValue) {
    setParams(aValue, minVal, maxVal, pgStep, arStep);
}

// Keys for the other direction return false and stay in the event for other views. A target may
// lie outside the range, since setValue clamps it.
bool TScrollBar::handleKey(TEvent& event) {
    ushort key = ctrlToArrow(event.keyDown.keyCode);
    int target;
    if (vertical()) {
        switch (key) {
            case kbUp:
                target = value - arStep;
                break;
            case kbDown:
                target = value + arStep;
                break;
            case kbPgUp:
                target = value - pgStep;
                break;
            case kbPgDn:
                target = value + pgStep;
                break;
            case kbCtrlPgUp:
                target = minVal;
                break;
            case kbCtrlPgDn:
                target = maxVal;
                break;
            default:
                return false;
        }
    } else {
        switch (key) {
            case kbLeft:
                target = value - arStep;
                break;
            case kbRight:
                target = value + arStep;
                break;
            case kbCtrlLeft:
                target = value - pgStep;
                break;
            case kbCtrlRight:
                target = value + pgStep;
                break;
            case kbHome:
                target = minVal;
                break;
            case kbEnd:
                target = maxVal;
                break;
            default:
                return false;
        }
    }
    setValue(target);
    return true;
}

void TScrollBar::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    switch (event.what) {
        case evMouseDown: {
            message(owner, evBroadcast, cmScrollBarClicked, this);
            TPoint local = makeLocal(event.mouse.where);
            int clickPart = getPartCode(local);
            if (clickPart < 0) {
                clearEvent(event);
                return;
            }
            if (clickPart == sbIndicator) {
                // Drag the thumb: the value follows the mouse along the track.
                int track = getSize() - 3;
                do {
                    TPoint m = makeLocal(event.mouse.where);
                    int along = (vertical() ? m.y : m.x) - 1;
                    along = std::clamp(along, 0, track);
                    int range = maxVal - minVal;
                    // The inverse of getPos, also rounded: with length 10 the track is 7, so for a
                    // range of 100 an offset of 4 gives (400 + 3) / 7 = 57 above minVal.
                    int v = track > 0 ? minVal + (along * range + track / 2) / track : minVal;
                    setValue(v);
                } while (mouseEvent(event, evMouseMove));
            } else {
                // Arrows and page areas repeat while the button is held over them.
                do {
                    // The part is looked up again on each repeat, so paging stops once the thumb
                    // reaches the mouse, and goes on if the mouse returns to the part.
                    if (getPartCode(makeLocal(event.mouse.where)) == clickPart)
                        setValue(value + scrollStep(clickPart));
                } while (mouseEvent(event, evMouseAuto));
            }
            clearEvent(event);
            break;
        }
        case evMouseWheel:
            if (event.mouse.wheel & (mwUp | mwDown)) {
                int step = 3 * arStep;
                setValue(value + ((event.mouse.wheel & mwUp) ? -step : step));
                clearEvent(event);
            }
            break;
        case evKeyDown:
            if ((state & sfVisible) && handleKey(event))
                clearEvent(event);
            break;
        default:
            break;
    }
}

// The window's own bars sit on its frame; defined here, beside the bar it builds.
TScrollBar* TWindow::standardScrollBar(ushort aOptions) {
    TRect r = getExtent();
    // In a 40 by 12 window the vertical bar takes column 39, rows 1 to 10, and the horizontal one
    // row 11, columns 2 to 37, which leaves the frame's corners free.
    if (aOptions & sbVertical)
        r = TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1);
    else
        r = TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
    auto* bar = new TScrollBar(r);
    insert(bar);
    if (aOptions & sbHandleKeyboard)
        bar->options |= ofPostProcess;
    return bar;
}
