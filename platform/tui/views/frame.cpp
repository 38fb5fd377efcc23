/*
 * Draws the border of the owning window and turns mouse presses on it into commands or drags. Both
 * halves find the window by casting owner, and both use the same icon columns and minimum width of
 * 10, so what is drawn and what can be clicked must change together. Close and zoom are only
 * posted as commands, while moving and resizing run directly through the window's dragView.
 */
#include "platform/tui/views/frame.h"

#include <algorithm>
#include <string>

#include "platform/tui/core/group.h"
#include "platform/tui/views/window.h"

namespace {

// Border glyphs: corners top-left, top-right, bottom-left, bottom-right, horizontal, vertical.
struct Border {
    char32_t tl, tr, bl, br, h, v;
};
constexpr Border singleBorder{U'┌', U'┐', U'└', U'┘', U'─', U'│'};
constexpr Border doubleBorder{U'╔', U'╗', U'╚', U'╝', U'═', U'║'};

// Icon columns relative to the frame's width.
constexpr int closeIconX = 2;
constexpr int iconWidth = 3;
// The zoom icon ends two cells before the right corner: at width 40 it takes columns 35 to 37.
int zoomIconX(int width) {
    return width - 5;
}

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    eventMask |= evBroadcast;
}

TPalette& TFrame::getPalette() const {
    // passive frame, passive title, active frame, active title, icons
    static TPalette palette("\x01\x01\x02\x02\x03", 5);
    return palette;
}

void TFrame::draw() {
    TWindow* w = dynamic_cast<TWindow*>(owner);
    // While it is dragged, even an active window gets the single border and no icons.
    bool active = (state & sfActive) && !(state & sfDragging);
    ushort frameColor = getColor(active ? 3 : 1);
    ushort titleColor = getColor(active ? 4 : 2);
    ushort iconColor = getColor(5);
    const Border& bd = active ? doubleBorder : singleBorder;
    // Limits the columns written into the draw buffers below to maxViewWidth.
    int width = std::min(size.x, maxViewWidth);
    if (width <= 0 || size.y <= 0)
        return;
    uchar flags = w ? w->flags : 0;

    // Top row: corners, title, number, icons.
    TDrawBuffer b;
    b.moveChar(0, bd.h, frameColor, static_cast<ushort>(width));
    b.putChar(0, bd.tl);
    if (width > 1)
        b.putChar(static_cast<ushort>(width - 1), bd.tr);
    if (w) {
        // The title lies between the icons and the number and never covers them.
        int leftEnd = 1;
        int rightEnd = width - 2;
        if ((flags & wfZoom) && active && width >= 10) {
            int x = zoomIconX(width);
            b.moveChar(static_cast<ushort>(x), '[', frameColor, 1);
            TPoint minS, maxS;
            w->sizeLimits(minS, maxS);
            // The glyph depends on whether the window already has the largest size its limits
            // allow.
            b.moveChar(static_cast<ushort>(x + 1),
                       static_cast<uchar>(w->size == maxS ? 0x12 : 0x18), iconColor, 1);
            b.moveChar(static_cast<ushort>(x + 2), ']', frameColor, 1);
            // Leaves one border cell free before the icon: at width 40, x is 35 and rightEnd is
            // 33.
            rightEnd = x - 2;
        } else {
            rightEnd = width - 3;
        }
        if (w->number != wnNoNumber && w->number > 0) {
            std::string num = std::to_string(w->number);
            // The number is right-aligned at rightEnd: with rightEnd 33, "12" takes columns 32 and
            // 33, and the title must then end by column 31. A number that would reach the left
            // corner is left out.
            int x = rightEnd - static_cast<int>(num.size()) + 1;
            if (x > 1) {
                b.moveStr(static_cast<ushort>(x), num, frameColor);
                rightEnd = x - 1;
            }
        }
        if ((flags & wfClose) && active && width >= 10) {
            b.moveChar(closeIconX, '[', frameColor, 1);
            b.moveChar(closeIconX + 1, static_cast<uchar>(0xFE), iconColor, 1);
            b.moveChar(closeIconX + 2, ']', frameColor, 1);
            leftEnd = closeIconX + iconWidth;
        }
        // Cells leftEnd+1 .. rightEnd hold " title ".
        int room = rightEnd - leftEnd - 2;
        // The two cells subtracted in room are the blanks around the title. With both icons, width
        // 40 and no number, leftEnd is 4 + 1 = 5 and rightEnd 33, which leaves 26 cells for the
        // text.
        const char* title = w->getTitle(static_cast<short>(std::max(0, room)));
        if (title && *title && room > 0) {
            int len = std::min(strWidth(title), room);
            // Centred on the whole width first, then pushed left off the number and right off the
            // close icon. As len is at most room, the second push cannot undo the first.
            int x = (width - len) / 2;
            x = std::min(x, rightEnd - len);
            x = std::max(x, leftEnd + 2);
            b.moveChar(static_cast<ushort>(x - 1), ' ', titleColor, 1);
            b.moveStr(static_cast<ushort>(x), title, titleColor, static_cast<ushort>(len));
            b.moveChar(static_cast<ushort>(x + len), ' ', titleColor, 1);
        }
    }
    writeLine(0, 0, size.x, 1, b);

    // Sides.
    if (size.y > 2) {
        // One row is built once and written to the lines between the top and bottom borders.
        TDrawBuffer s;
        s.moveChar(0, ' ', frameColor, static_cast<ushort>(width));
        s.putChar(0, bd.v);
        if (width > 1)
            s.putChar(static_cast<ushort>(width - 1), bd.v);
        // The frame lies behind the window's views, so it also clears what they leave free.
        for (int y = 1; y < size.y - 1; ++y)
            writeCells(0, y, s.data, width);
    }

    // Bottom row; a window that can be resized shows its corner handle.
    if (size.y > 1) {
        TDrawBuffer e;
        e.moveChar(0, bd.h, frameColor, static_cast<ushort>(width));
        e.putChar(0, bd.bl);
        if (width > 1)
            e.putChar(static_cast<ushort>(width - 1), bd.br);
        if (w && (flags & wfGrow) && active && width > 2) {
            // The handle replaces the last two cells of the double border with single-line glyphs
            // in the icon colour.
            e.moveChar(static_cast<ushort>(width - 2), U'─', iconColor, 1);
            e.moveChar(static_cast<ushort>(width - 1), U'┘', iconColor, 1);
        }
        writeLine(0, size.y - 1, size.x, 1, e);
    }
}

void TFrame::setState(ushort aState, bool enable) {
    TView::setState(aState, enable);
    // draw picks the border, colours and icons from these two flags, so a change of either needs a
    // repaint.
    if (aState & (sfActive | sfDragging))
        drawView();
}

void TFrame::dragWindow(TEvent& event, uchar mode) {
    TWindow* w = dynamic_cast<TWindow*>(owner);
    if (!w || !w->owner)
        return;
    // The owner's extent bounds the drag, which is why a window without an owner cannot be
    // dragged.
    TRect limits = w->owner->getExtent();
    TPoint minS, maxS;
    w->sizeLimits(minS, maxS);
    // mode is added to the window's own dragMode, so the settings held there still apply.
    w->dragView(event, static_cast<uchar>(w->dragMode | mode), limits, minS, maxS);
    clearEvent(event);
}

void TFrame::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    TWindow* w = dynamic_cast<TWindow*>(owner);
    if (!w || event.what != evMouseDown)
        return;
    TPoint m = makeLocal(event.mouse.where);
    bool active = (state & sfActive) != 0;
    auto send = [&](ushort command) {
        TEvent e;
        e.what = evCommand;
        e.message.command = command;
        // Names the window the command is meant for.
        e.message.infoPtr = w;
        putEvent(e);
    };
    // Icons act on release over them, as buttons do.
    auto trackIcon = [&](int x0) {
        // Works on a copy, because mouseEvent overwrites its argument with the events that follow.
        TEvent e = event;
        bool inside = true;
        while (mouseEvent(e, evMouseMove | evMouseAuto)) {
            TPoint p = makeLocal(e.mouse.where);
            inside = p.y == 0 && p.x >= x0 && p.x < x0 + iconWidth;
        }
        // The release ends the loop without running its body, so its position is tested here.
        // Sliding off the icon before letting go cancels the click.
        if (e.what == evMouseUp) {
            TPoint p = makeLocal(e.mouse.where);
            inside = p.y == 0 && p.x >= x0 && p.x < x0 + iconWidth;
        }
        return inside && e.what == evMouseUp;
    };
    // The order matters in the title row: icons first, then the double click, then the drag, which
    // would otherwise take presses meant for the others.
    if (m.y == 0) {
        if ((w->flags & wfClose) && active && size.x >= 10 && m.x >= closeIconX &&
            m.x < closeIconX + iconWidth) {
            if (trackIcon(closeIconX))
                send(cmClose);
            clearEvent(event);
            return;
        }
        if ((w->flags & wfZoom) && active && size.x >= 10 && m.x >= zoomIconX(size.x) &&
            m.x < zoomIconX(size.x) + iconWidth) {
            if (trackIcon(zoomIconX(size.x)))
                send(cmZoom);
            clearEvent(event);
            return;
        }
        // Unlike the icon, a double click on the title row zooms an inactive window too.
        if ((w->flags & wfZoom) && (event.mouse.eventFlags & meDoubleClick)) {
            send(cmZoom);
            clearEvent(event);
            return;
        }
        if (w->flags & wfMove) {
            dragWindow(event, dmDragMove);
            return;
        }
    } else if ((w->flags & wfGrow) && m.x >= size.x - 2 && m.y >= size.y - 1) {
        // The handle is two cells wide: in a 40 by 10 frame, columns 38 and 39 of row 9.
        dragWindow(event, dmDragGrow);
        return;
    }
}
