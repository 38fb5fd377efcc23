/*
 * Places, draws, focuses and feeds events to a rectangle in a tree of owners. Origins are relative
 * to the owner, so screen position, visibility, colours and events are worked out by climbing the
 * owner chain; the group at the root supplies the screen buffer. Drawing runs from drawView
 * through draw and the write methods to writeCells, which puts only the cells that visibleCells
 * lets through. State changes go through setState, which redraws, moves the caret or tells the
 * owner as the flag requires. The enabled commands and their changed flag are static, one set for
 * all views.
 */
#include "platform/tui/core/view.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/tui/core/group.h"
#include "platform/tui/core/screen_buffer.h"

namespace {

TCommandSet initialCommands() {
    TCommandSet s;
    s.enableAll();
    s -= cmZoom;
    s -= cmClose;
    s -= cmResize;
    s -= cmNext;
    s -= cmPrev;
    return s;
}

// When hi is below lo the result is lo, so the lower limit wins.
int clampInt(int v, int lo, int hi) {
    return std::max(lo, std::min(v, hi));
}

}  // namespace

TCommandSet TView::curCommandSet = initialCommands();
bool TView::commandSetChanged = false;

TView::TView(const TRect& bounds) {
    setBounds(bounds);
}

TView::~TView() {
    if (owner)
        owner->removeView(this);
}

void TView::destroy(TView* p) {
    if (!p)
        return;
    // Runs while the object is still whole, so overrides of shutDown take effect; the destructor
    // alone merely unlinks the view and redraws nothing.
    p->shutDown();
    delete p;
}

void TView::shutDown() {
    // Hiding comes before removal because setState redraws the area beneath only while the view
    // still has an owner.
    hide();
    if (owner)
        owner->remove(this);
}

// Geometry

void TView::sizeLimits(TPoint& min, TPoint& max) {
    // Half of INT_MAX leaves room to add an origin to the largest size without overflow.
    min = {0, 0};
    if (owner)
        max = owner->size;
    else
        max = {INT_MAX / 2, INT_MAX / 2};
}

TRect TView::getBounds() const {
    return TRect(origin, origin + size);
}
TRect TView::getExtent() const {
    return TRect(0, 0, size.x, size.y);
}

TRect TView::getClipRect() const {
    // Intersects in the owner's coordinates, where both rectangles live, and only then shifts the
    // result into the view's own.
    TRect r = getBounds();
    if (owner)
        r.intersect(owner->clipActive_ ? owner->clip : owner->getExtent());
    r.move(-origin.x, -origin.y);
    return r;
}

void TView::setBounds(const TRect& bounds) {
    origin = bounds.a;
    // A rectangle turned inside out gives size 0, never a negative one. Nothing is redrawn here;
    // changeBounds and locate do that.
    size = {std::max(0, bounds.b.x - bounds.a.x), std::max(0, bounds.b.y - bounds.a.y)};
}

void TView::changeBounds(const TRect& bounds) {
    setBounds(bounds);
    drawView();
}

// Proposes new bounds after the owner's size changed by delta; the caller has to apply them. The
// owner must already have its new size, because the old one is computed as s - d.
void TView::calcBounds(TRect& bounds, TPoint delta) {
    bounds = getBounds();
    if (owner) {
        auto grow = [&](int& v, int s, int d) {
            if (growMode & gfGrowRel) {
                // Scales the edge with the owner, rounding to nearest: an edge at 10 in an owner
                // grown from 80 to 100 gives (10 * 100 + 40) / 80 = 13. An owner that had size 0
                // leaves the edge where it was.
                if (s - d != 0)
                    v = (v * s + ((s - d) >> 1)) / (s - d);
            } else {
                v += d;
            }
        };
        int sx = owner->size.x, sy = owner->size.y;
        if (growMode & gfGrowLoX)
            grow(bounds.a.x, sx, delta.x);
        if (growMode & gfGrowHiX)
            grow(bounds.b.x, sx, delta.x);
        if (growMode & gfGrowLoY)
            grow(bounds.a.y, sy, delta.y);
        if (growMode & gfGrowHiY)
            grow(bounds.b.y, sy, delta.y);
    }
    TPoint minLim, maxLim;
    sizeLimits(minLim, maxLim);
    // The limits move only the right and bottom edges; the top-left corner stays put.
    bounds.b.x = bounds.a.x + clampInt(bounds.b.x - bounds.a.x, minLim.x, maxLim.x);
    bounds.b.y = bounds.a.y + clampInt(bounds.b.y - bounds.a.y, minLim.y, maxLim.y);
}

// Writes the clamped size back into the caller's bounds. Unchanged bounds return early without any
// drawing.
void TView::locate(TRect& bounds) {
    TPoint minLim, maxLim;
    sizeLimits(minLim, maxLim);
    bounds.b.x = bounds.a.x + clampInt(bounds.b.x - bounds.a.x, minLim.x, maxLim.x);
    bounds.b.y = bounds.a.y + clampInt(bounds.b.y - bounds.a.y, minLim.y, maxLim.y);
    TRect r = getBounds();
    if (bounds == r)
        return;
    changeBounds(bounds);
    if (owner && (state & sfVisible)) {
        // r still holds the old bounds, so the union covers both the area left behind and the one
        // newly taken. The shadow strip is added because it lies outside the bounds and would
        // otherwise remain on the screen.
        r.Union(bounds);
        if (state & sfShadow) {
            r.b.x += shadowSizeX;
            r.b.y += shadowSizeY;
        }
        drawUnderRect(r);
    }
}

void TView::growTo(int x, int y) {
    TRect r(origin.x, origin.y, origin.x + x, origin.y + y);
    locate(r);
}

void TView::moveTo(int x, int y) {
    TRect r(x, y, x + size.x, y + size.y);
    locate(r);
}

// Adds every origin up to and including the root's, which gives screen coordinates; makeLocal
// undoes exactly this.
TPoint TView::makeGlobal(TPoint source) const {
    for (const TView* p = this; p; p = p->owner)
        source += p->origin;
    return source;
}

TPoint TView::makeLocal(TPoint source) const {
    for (const TView* p = this; p; p = p->owner)
        source -= p->origin;
    return source;
}

bool TView::mouseInView(TPoint mouse) const {
    return getExtent().contains(makeLocal(mouse));
}

bool TView::containsMouse(const TEvent& event) const {
    return (state & sfVisible) && mouseInView(event.mouse.where);
}

void TView::dragView(TEvent& event, uchar mode, TRect& limits, TPoint minSize, TPoint maxSize) {
    auto moveGrow = [&](TPoint p, TPoint s) {
        // The size is settled first because the position limits below depend on it.
        s.x = clampInt(s.x, minSize.x, maxSize.x);
        s.y = clampInt(s.y, minSize.y, maxSize.y);
        // Keep at least one cell inside the limits, and the edges the mode asks for.
        p.x = clampInt(p.x, limits.a.x - s.x + 1, limits.b.x - 1);
        p.y = clampInt(p.y, limits.a.y - s.y + 1, limits.b.y - 1);
        if (mode & dmLimitLoX)
            p.x = std::max(p.x, limits.a.x);
        if (mode & dmLimitLoY)
            p.y = std::max(p.y, limits.a.y);
        // The high limits come after the low ones and so win when the view is larger than the
        // limits: width 12 within 0 to 10 ends at x = -2, with the right edge in line.
        if (mode & dmLimitHiX)
            p.x = std::min(p.x, limits.b.x - s.x);
        if (mode & dmLimitHiY)
            p.y = std::min(p.y, limits.b.y - s.y);
        TRect r(p.x, p.y, p.x + s.x, p.y + s.y);
        locate(r);
    };
    setState(sfDragging, true);
    if (event.what == evMouseDown) {
        if (mode & dmDragMove) {
            // Keeps the grabbed point under the mouse: a view at x = 10 grabbed at 13 has offset
            // -3, so a mouse at 20 moves it to 17.
            TPoint offset = origin - event.mouse.where;
            while (mouseEvent(event, evMouseMove | evMouseAuto))
                moveGrow(event.mouse.where + offset, size);
        } else {
            // The origin stays fixed while growing, so size and mouse differ by a constant: width
            // 30 grabbed at 39 gives -9, and a mouse at 41 makes the width 32.
            TPoint offset = size - event.mouse.where;
            while (mouseEvent(event, evMouseMove | evMouseAuto))
                moveGrow(origin, event.mouse.where + offset);
        }
    }
    setState(sfDragging, false);
}

// Drawing

TScreenBuffer* TView::visibleCells(int x, int y, int count, uchar* vis, TPoint& where) const {
    // Starts with all cells shown and takes some away at each level. vis and where may be used
    // only when a screen is returned.
    std::fill(vis, vis + count, uchar{1});
    const TView* p = this;
    int ax = x, ay = y;
    for (;;) {
        if (!(p->state & sfVisible))
            return nullptr;
        // The whole run lies on one row, so a row outside the view hides all of it, while columns
        // are judged cell by cell.
        if (ay < 0 || ay >= p->size.y)
            return nullptr;
        for (int i = 0; i < count; ++i)
            if (ax + i < 0 || ax + i >= p->size.x)
                vis[i] = 0;
        const TGroup* g = p->owner;
        if (!g) {
            const TGroup* root = dynamic_cast<const TGroup*>(p);
            TScreenBuffer* screen = root ? root->screen() : nullptr;
            if (!screen)
                return nullptr;
            ax += p->origin.x;
            ay += p->origin.y;
            TPoint s = screen->size();
            if (ay < 0 || ay >= s.y)
                return nullptr;
            for (int i = 0; i < count; ++i)
                if (ax + i < 0 || ax + i >= s.x)
                    vis[i] = 0;
            where = {ax, ay};
            return screen;
        }
        // From here on ax and ay are in the owner's coordinates, as are its clip rectangle and the
        // bounds of the siblings.
        ax += p->origin.x;
        ay += p->origin.y;
        if (g->clipActive_) {
            if (ay < g->clip.a.y || ay >= g->clip.b.y)
                return nullptr;
            for (int i = 0; i < count; ++i)
                if (ax + i < g->clip.a.x || ax + i >= g->clip.b.x)
                    vis[i] = 0;
        }
        // Siblings run from front to back, so those met before p are the ones that can cover it.
        for (const TView* s = g->first(); s && s != p; s = s->next) {
            if (!(s->state & sfVisible))
                continue;
            TRect b = s->getBounds();
            if (ay >= b.a.y && ay < b.b.y)
                for (int i = std::max(0, b.a.x - ax); i < count && ax + i < b.b.x; ++i)
                    vis[i] = 0;
            if (s->state & sfShadow) {
                auto shade = [&](int x0, int x1) {
                    // Only shown cells turn to shaded; a cell hidden by another view must stay
                    // hidden.
                    for (int i = std::max(0, x0 - ax); i < count && ax + i < x1; ++i)
                        if (vis[i] == 1)
                            vis[i] = 2;
                };
                // A view at (10, 5) to (30, 10), end exclusive, shades columns 30 and 31 on rows 6
                // to 10, and columns 12 to 29 on row 10.
                if (ay >= b.a.y + shadowSizeY && ay < b.b.y + shadowSizeY)
                    shade(b.b.x, b.b.x + shadowSizeX);
                if (ay >= b.b.y && ay < b.b.y + shadowSizeY)
                    shade(b.a.x + shadowSizeX, b.b.x);
            }
        }
        // The owner may itself be covered or clipped within its own owner, so the same tests
        // repeat one level up.
        p = g;
    }
}

void TView::writeCells(int x, int y, const TScreenCell* cells, int count) {
    if (count <= 0)
        return;
    std::vector<uchar> vis(count);
    TPoint where;
    TScreenBuffer* screen = visibleCells(x, y, count, vis.data(), where);
    if (!screen)
        return;
    for (int i = 0; i < count; ++i) {
        if (!vis[i])
            continue;
        // The wide flag sits on the right half of a character, so a right half checks the cell
        // before it and a left half the cell after it.
        TScreenCell c = cells[i];
        // Half of a wide character alone shows as a blank.
        if (c.wide && (i == 0 || !vis[i - 1]))
            c = TScreenCell{U' ', c.attr, false};
        else if (!c.wide && i + 1 < count && cells[i + 1].wide && !vis[i + 1])
            c = TScreenCell{U' ', c.attr, false};
        // Comes after the blanking so that a blanked half is shaded too.
        if (vis[i] == 2)
            c.attr = shadowAttr;
        screen->put(where.x + i, where.y, c);
    }
}

void TView::draw() {
    TDrawBuffer b;
    b.moveChar(0, ' ', getColor(1), static_cast<ushort>(std::min(size.x, maxViewWidth)));
    writeLine(0, 0, size.x, size.y, b);
}

void TView::drawView() {
    // A lock on any owner up the chain suppresses the drawing altogether; nothing is queued here,
    // so a redraw must follow once the lock is gone.
    for (const TGroup* g = owner; g; g = g->owner)
        if (g->lockFlag > 0)
            return;
    if (exposed()) {
        draw();
        drawCursor();
    }
}

bool TView::exposed() const {
    // sfExposed is only a quick first test: the view may still be covered or clipped, so rows are
    // tried until one shows a cell. Shaded cells count as shown.
    if (!(state & sfExposed) || size.x <= 0 || size.y <= 0)
        return false;
    std::vector<uchar> vis(size.x);
    for (int y = 0; y < size.y; ++y) {
        TPoint where;
        if (visibleCells(0, y, size.x, vis.data(), where) &&
            std::find_if(vis.begin(), vis.end(), [](uchar v) { return v != 0; }) != vis.end())
            return true;
    }
    return false;
}

bool TView::isVisibleAt(TPoint local) const {
    uchar v = 0;
    TPoint where;
    return visibleCells(local.x, local.y, 1, &v, where) && v != 0;
}

void TView::writeBuf(int x, int y, int w, int h, const TDrawBuffer& b) {
    writeBuf(x, y, w, h, b.data);
}

void TView::writeBuf(int x, int y, int w, int h, const TScreenCell* cells) {
    // Rows are packed w cells apart, so cells must hold w * h of them; writeLine instead repeats a
    // single row.
    for (int i = 0; i < h; ++i)
        writeCells(x, y + i, cells + static_cast<std::size_t>(i) * w, w);
}

void TView::writeLine(int x, int y, int w, int h, const TDrawBuffer& b) {
    w = std::min(w, maxViewWidth);
    for (int i = 0; i < h; ++i)
        writeCells(x, y + i, b.data, w);
}

void TView::writeStr(int x, int y, std::string_view str, uchar color) {
    TDrawBuffer b;
    ushort n = b.moveStr(0, str, mapColor(color));
    writeCells(x, y, b.data, n);
}

void TView::writeChar(int x, int y, char c, uchar color, int count) {
    TDrawBuffer b;
    count = std::min(count, maxViewWidth);
    if (count <= 0)
        return;
    b.moveChar(0, c == 0 ? ' ' : c, mapColor(color), static_cast<ushort>(count));
    writeCells(x, y, b.data, count);
}

void TView::writeChar(int x, int y, char32_t c, uchar color, int count) {
    TDrawBuffer b;
    // Halved because each character may take two cells of the draw buffer.
    count = std::min(count, maxViewWidth / 2);
    if (count <= 0)
        return;
    b.moveChar(0, c, mapColor(color), static_cast<ushort>(count));
    writeCells(x, y, b.data, count * charWidth(c));
}

void TView::drawUnderRect(const TRect& r) {
    if (owner)
        owner->drawSubViewsIn(r);
}

void TView::drawShowHide() {
    TRect r = getBounds();
    if (state & sfShadow) {
        r.b.x += shadowSizeX;
        r.b.y += shadowSizeY;
    }
    drawUnderRect(r);
}

// Colours

TPalette& TView::getPalette() const {
    static TPalette none;
    return none;
}

// Each palette turns an index into an index for the next owner's palette, and the last one yields
// the attribute. If entry 3 here holds 7 and entry 7 of the owner holds 0x1F, the result is 0x1F.
// Views with an empty palette pass the index on unchanged; a zero or an index past the end gives
// errorAttr.
uchar TView::mapColor(uchar index) {
    if (index == 0)
        return errorAttr;
    int color = index;
    for (TView* p = this; p; p = p->owner) {
        TPalette& pal = p->getPalette();
        if (pal.size() == 0)
            continue;
        if (color > pal.size())
            return errorAttr;
        color = pal[color];
        if (color == 0)
            return errorAttr;
    }
    return static_cast<uchar>(color);
}

ushort TView::getColor(ushort color) {
    ushort lo = mapColor(static_cast<uchar>(color & 0xFF));
    // A zero high byte means no second colour and stays 0, where mapColor would give errorAttr.
    // 0x0201 puts entry 1 in the low byte and entry 2 in the high one.
    ushort hi = (color >> 8) ? mapColor(static_cast<uchar>(color >> 8)) : 0;
    return static_cast<ushort>(lo | (hi << 8));
}

// Cursor

void TView::setCursor(int x, int y) {
    cursor = {x, y};
    drawCursor();
}

void TView::showCursor() {
    setState(sfCursorVis, true);
}
void TView::hideCursor() {
    setState(sfCursorVis, false);
}
void TView::normalCursor() {
    setState(sfCursorIns, false);
}
void TView::blockCursor() {
    setState(sfCursorIns, true);
}

void TView::drawCursor() {
    // Only the focused view may touch the caret, or others would take it away while drawing.
    if (state & sfFocused)
        resetCursor();
}

void TView::resetCursor() {
    // Find the screen even when the caret stays hidden.
    const TView* root = this;
    while (root->owner)
        root = root->owner;
    const TGroup* g = dynamic_cast<const TGroup*>(root);
    TScreenBuffer* screen = g ? g->screen() : nullptr;
    if (!screen)
        return;
    // All three flags are required, and the cursor's cell must really show. Otherwise the caret is
    // switched off below, which is also how it disappears when the view loses the focus.
    constexpr ushort need = sfVisible | sfCursorVis | sfFocused;
    if ((state & need) == need && cursor.x >= 0 && cursor.y >= 0 && cursor.x < size.x &&
        cursor.y < size.y) {
        uchar v = 0;
        TPoint where;
        if (visibleCells(cursor.x, cursor.y, 1, &v, where) && v != 0) {
            screen->setCaret(where, true);
            return;
        }
    }
    screen->setCaret({0, 0}, false);
}

// Events

void TView::handleEvent(TEvent& event) {
    if (event.what == evMouseDown) {
        // A click on an unselected view selects it and is used up by that, unless ofFirstClick
        // lets the click act as well.
        if (!(state & (sfSelected | sfDisabled)) && (options & ofSelectable)) {
            select();
            if (!(options & ofFirstClick))
                clearEvent(event);
        }
    }
}

void TView::clearEvent(TEvent& event) {
    event.what = evNothing;
    event.message.infoPtr = this;
}

void TView::getEvent(TEvent& event) {
    if (owner)
        owner->getEvent(event);
    else
        event.what = evNothing;
}

void TView::putEvent(TEvent& event) {
    if (owner)
        owner->putEvent(event);
}

bool TView::mouseEvent(TEvent& event, ushort mask) {
    do {
        // Events that are neither in mask nor a release are read and dropped. A release ends the
        // loop even when mask leaves it out, so dragging cannot run on.
        getEvent(event);
        if (event.what == evCommand && event.message.command == cmQuit) {
            // The program is ending: stop tracking and let the loops see it.
            putEvent(event);
            return false;
        }
    } while (!(event.what & (mask | evMouseUp)));
    return event.what != evMouseUp;
}

void TView::keyEvent(TEvent& event) {
    do {
        getEvent(event);
        // The quit command also ends the wait, so callers must check event.what before using the
        // key.
        if (event.what == evCommand && event.message.command == cmQuit) {
            putEvent(event);
            return;
        }
    } while (event.what != evKeyDown);
}

bool TView::eventAvail() {
    TEvent event;
    // There is no peeking: the event is taken out and put back, so evNothing is the only result
    // that leaves nothing to return.
    getEvent(event);
    if (event.what != evNothing)
        putEvent(event);
    return event.what != evNothing;
}

void TView::endModal(ushort command) {
    TView* t = topView();
    // Passes the request to the nearest modal owner; excluding this keeps a modal view from
    // calling itself forever.
    if (t && t != this)
        t->endModal(command);
}

ushort TView::execute() {
    return cmCancel;
}

// The search starts with the view itself and gives null when nothing up the chain is modal.
TView* TView::topView() {
    TView* p = this;
    while (p && !(p->state & sfModal))
        p = p->owner;
    return p;
}

// State

void TView::setState(ushort aState, bool enable) {
    // The switch below compares aState as a whole, so pass one flag at a time: a combination
    // changes the bits but triggers none of the follow-up work.
    if (enable)
        state |= aState;
    else
        state &= ~aState;
    if (!owner)
        return;
    switch (aState) {
        case sfVisible:
            // sfExposed has to change before the redraw, since exposed() tests it and a newly
            // shown view would otherwise not be drawn.
            if (owner->state & sfExposed)
                setState(sfExposed, enable);
            drawShowHide();
            if (options & ofSelectable)
                owner->resetCurrent();
            break;
        case sfCursorVis:
        case sfCursorIns:
            drawCursor();
            break;
        case sfShadow:
            drawShowHide();
            break;
        case sfFocused:
            // The caret is settled before the broadcast, so a handler that moves it has the last
            // word.
            resetCursor();
            message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
            break;
        default:
            break;
    }
}

bool TView::valid(ushort) {
    return true;
}

void TView::select() {
    if (!(options & ofSelectable))
        return;
    if (options & ofTopSelect)
        makeFirst();
    if (owner)
        owner->setCurrent(this, normalSelect);
}

bool TView::focus() {
    if (state & (sfSelected | sfModal))
        return true;
    if (!owner)
        return true;
    // Owners gain the focus first, from the outside in; any refusal stops the change before this
    // view is selected.
    if (!owner->focus())
        return false;
    TView* cur = owner->current;
    // The view about to lose the focus can veto it, but is asked only if it has ofValidate.
    if (cur && (cur->options & ofValidate) && !cur->valid(cmReleasedFocus))
        return false;
    select();
    return true;
}

void TView::show() {
    if (!(state & sfVisible))
        setState(sfVisible, true);
}

void TView::hide() {
    if (state & sfVisible)
        setState(sfVisible, false);
}

void TView::makeFirst() {
    if (owner)
        putInFrontOf(owner->first());
}

void TView::putInFrontOf(TView* target) {
    if (!owner || target == this || (target && target->owner != owner))
        return;
    // Already there: directly before target, or at the back when target is null.
    if (target ? (next == target && this != owner->last) : (this == owner->last))
        return;
    // Unlinking may change the owner's current view, so it is remembered and restored directly,
    // without going through setCurrent.
    bool wasCurrent = owner->current == this;
    owner->removeView(this);
    owner->insertView(this, target);
    if (wasCurrent)
        owner->current = this;
    if (state & sfVisible)
        drawShowHide();
    // The front-most selectable view is the selected one.
    if ((options & ofSelectable) && (state & sfVisible))
        owner->resetCurrent();
}

TView* TView::nextView() const {
    if (!owner || this == owner->last)
        return nullptr;
    return next;
}

TView* TView::prevView() const {
    if (!owner || this == owner->first())
        return nullptr;
    return prev();
}

// Siblings form a ring with links in one direction, so finding the previous one means walking all
// the way round. The view must be linked in, or the loop never meets it; nextView and prevView
// stop at the ends instead of wrapping.
TView* TView::prev() const {
    const TView* p = this;
    while (p->next != this)
        p = p->next;
    return const_cast<TView*>(p);
}

ushort TView::getHelpCtx() {
    if (state & sfDragging)
        return hcDragging;
    return helpCtx;
}

// Commands

bool TView::commandEnabled(ushort command) {
    return curCommandSet.has(command);
}

void TView::disableCommands(const TCommandSet& commands) {
    // The flag goes up only when a command really changes state, and these methods never lower it.
    if (!(curCommandSet & commands).isEmpty())
        commandSetChanged = true;
    curCommandSet.disableCmd(commands);
}

void TView::enableCommands(const TCommandSet& commands) {
    // Some command in the set is still disabled exactly when the overlap is smaller than the set
    // itself.
    if (!((curCommandSet & commands) == commands))
        commandSetChanged = true;
    curCommandSet.enableCmd(commands);
}

void TView::disableCommand(ushort command) {
    if (curCommandSet.has(command))
        commandSetChanged = true;
    curCommandSet.disableCmd(command);
}

void TView::enableCommand(ushort command) {
    if (!curCommandSet.has(command))
        commandSetChanged = true;
    curCommandSet.enableCmd(command);
}

void TView::getCommands(TCommandSet& commands) {
    commands = curCommandSet;
}

void TView::setCommands(const TCommandSet& commands) {
    if (!(curCommandSet == commands))
        commandSetChanged = true;
    curCommandSet = commands;
}

void TView::resetCommands() {
    curCommandSet = initialCommands();
    commandSetChanged = true;
}

// Data

ushort TView::dataSize() {
    return 0;
}
void TView::getData(void*) {}
void TView::setData(void*) {}

void* message(TView* receiver, ushort what, ushort command, void* infoPtr) {
    if (!receiver)
        return nullptr;
    TEvent event;
    event.what = what;
    event.message.command = command;
    event.message.infoPtr = infoPtr;
    // Handling finishes before this returns, so infoPtr may point to the caller's local data.
    receiver->handleEvent(event);
    if (event.what == evNothing)
        return event.message.infoPtr;
    return nullptr;
}
