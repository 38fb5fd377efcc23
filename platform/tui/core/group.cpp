/*
 * Keeps child views in a circular list and passes drawing, events, state, validation and data on
 * to them. The list hangs on last: last->next is the front view, which is tried first for mouse
 * events and drawn after the others. current is the child that gets focused events, and setCurrent
 * moves selection and focus along with it. execView makes a view modal and runs its execute loop,
 * which ends once endState is set and accepted. lock and unlock nest, and the outermost unlock
 * redraws the group.
 */
#include "platform/tui/core/group.h"

#include <vector>

#include "platform/tui/core/program.h"
#include "platform/tui/core/screen_buffer.h"

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
    options |= ofSelectable | ofBuffered;
    // The group accepts all event classes, since it has to pass them on to children with masks of
    // their own.
    eventMask = 0xFFFF;
    clip = getExtent();
}

TGroup::~TGroup() {
    // Subviews still inserted belong to the group.
    destroyAllSubviews();
}

void TGroup::shutDown() {
    destroyAllSubviews();
    current = nullptr;
    TView::shutDown();
}

void TGroup::destroyAllSubviews() {
    // Each child is unlinked and loses its owner before it is destroyed, so it cannot reach back
    // into the group. The ring shrinks on each pass, which ends the loop.
    while (last) {
        TView* p = last;
        removeView(p);
        p->owner = nullptr;
        TView::destroy(p);
    }
}

// The ring of subviews

void TGroup::insertView(TView* p, TView* target) {
    p->owner = this;
    if (target) {
        // The new view goes in front of target, and last stays as it is. With the ring A, B and
        // target A, the view before A is B, so X lands between B and A and becomes first().
        TView* before = target->prev();
        p->next = before->next;
        before->next = p;
    } else {
        if (!last) {
            p->next = p;
        } else {
            p->next = last->next;
            last->next = p;
        }
        // Without a target the view goes to the back, behind the old last one.
        last = p;
    }
}

void TGroup::removeView(TView* p) {
    if (!last || p->owner != this)
        return;
    TView* before = last;
    while (before->next != p) {
        before = before->next;
        if (before == last && before->next != p)
            return;  // not in this group
    }
    // A view that points to itself is the only one, so the ring becomes empty.
    if (p->next == p) {
        last = nullptr;
    } else {
        before->next = p->next;
        if (p == last)
            last = before;
    }
    p->next = nullptr;
    if (current == p)
        current = nullptr;
}

void TGroup::insert(TView* p) {
    // New views go to the front. In an empty group first() is null, and the view becomes the only
    // one.
    insertBefore(p, first());
}

void TGroup::insertBefore(TView* p, TView* target) {
    // A view that already has an owner is ignored; it must be removed there first, or it would sit
    // in two rings.
    if (!p || p->owner || (target && target->owner != this))
        return;
    // Centring is done once, from the sizes at insertion: a width of 40 in 80 gives x = 20.
    if (p->options & ofCenterX)
        p->origin.x = (size.x - p->size.x) / 2;
    if (p->options & ofCenterY)
        p->origin.y = (size.y - p->size.y) / 2;
    ushort saveState = p->state;
    // The view is hidden while it is linked, so show() runs with its owner and place already set.
    p->hide();
    insertView(p, target);
    if (saveState & sfVisible)
        p->show();
    if (saveState & sfActive)
        p->setState(sfActive, true);
}

void TGroup::remove(TView* p) {
    if (!p || p->owner != this)
        return;
    ushort saveState = p->state;
    p->hide();
    removeView(p);
    p->owner = nullptr;
    p->next = nullptr;
    // The bit is set directly, without show(), because there is no owner now. A later insert reads
    // it and shows the view again.
    if (saveState & sfVisible)
        p->state |= sfVisible;
}

void TGroup::destroySubview(TView* p) {
    if (p && p->owner == this)
        TView::destroy(p);
}

TView* TGroup::first() const {
    return last ? last->next : nullptr;
}

TView* TGroup::at(short index) const {
    TView* p = first();
    // Counts from 0 at the front, and coming round to the start means the index is too large:
    // at(3) is null with three children.
    for (short i = 0; p && i < index; ++i) {
        p = p->next;
        if (p == first())
            return nullptr;
    }
    return p;
}

short TGroup::indexOf(const TView* p) const {
    if (!last)
        return -1;
    short i = 0;
    TView* v = first();
    do {
        if (v == p)
            return i;
        ++i;
        v = v->next;
    } while (v != first());
    return -1;
}

void TGroup::forEach(const std::function<void(TView*)>& action) {
    if (!last)
        return;
    // Collect first: the action may remove views.
    std::vector<TView*> views;
    TView* p = first();
    do {
        views.push_back(p);
        p = p->next;
    } while (p != first());
    // contains compares pointers without following v, so a view destroyed by an earlier action is
    // skipped. Views added during the run are not visited.
    for (TView* v : views)
        if (contains(v))
            action(v);
}

bool TGroup::contains(const TView* p) const {
    if (!last)
        return false;
    const TView* v = last;
    do {
        if (v == p)
            return true;
        v = v->next;
    } while (v != last);
    return false;
}

TView* TGroup::firstThat(const std::function<bool(TView*)>& test) {
    if (!last)
        return nullptr;
    TView* p = first();
    do {
        // The successor is fetched before the test, which may unlink p.
        TView* n = p->next;
        if (test(p))
            return p;
        p = n;
    } while (p != first() && last);
    return nullptr;
}

TView* TGroup::firstMatch(ushort aState, ushort aOptions) {
    return firstThat([&](TView* p) {
        // All requested bits must be set; a mask of 0 demands nothing.
        return (p->state & aState) == aState && (p->options & aOptions) == aOptions;
    });
}

// Selection and focus

TView* TGroup::findNext(bool forwards) {
    if (!current)
        return nullptr;
    TView* p = current;
    do {
        p = forwards ? p->next : p->prev();
        // One comparison demands visible set and disabled clear. Arriving back at current means
        // there is no other candidate, which gives null.
        if ((p->state & (sfVisible | sfDisabled)) == sfVisible && (p->options & ofSelectable))
            return p == current ? nullptr : p;
    } while (p != current);
    return nullptr;
}

void TGroup::selectNext(bool forwards) {
    if (TView* p = findNext(forwards))
        p->select();
}

bool TGroup::focusNext(bool forwards) {
    TView* p = findNext(forwards);
    // Having nowhere else to go counts as success; false comes only from a view whose focus()
    // fails.
    return p ? p->focus() : true;
}

void TGroup::focusView(TView* p, bool enable) {
    // Without focus in the group itself nothing is passed down; setState hands it to current once
    // the group gets it.
    if ((state & sfFocused) && p)
        p->setState(sfFocused, enable);
}

void TGroup::selectView(TView* p, bool enable) {
    if (p)
        p->setState(sfSelected, enable);
}

void TGroup::setCurrent(TView* p, selectMode mode) {
    if (current == p)
        return;
    // The state changes below are held together by one lock, so the closing unlock redraws once.
    lock();
    // The old view lets go of the focus before the new one gets it.
    focusView(current, false);
    // enterSelect leaves the old view selected, and leaveSelect does not select the returning one
    // again. execView uses them as a pair around a modal view.
    if (mode != enterSelect)
        selectView(current, false);
    if (mode != leaveSelect)
        selectView(p, true);
    focusView(p, true);
    current = p;
    unlock();
}

void TGroup::resetCurrent() {
    // Picks the frontmost visible, selectable child, or null when there is none.
    setCurrent(firstMatch(sfVisible, ofSelectable), normalSelect);
}

// Drawing

void TGroup::drawSubViewsIn(const TRect& r) {
    bool saveActive = clipActive_;
    TRect saveClip = clip;
    // A nested call can only narrow the clip already in force, and the saved values are put back
    // at the end.
    TRect c = clipActive_ ? clip : getExtent();
    c.intersect(r);
    if (!c.isEmpty() && last) {
        clip = c;
        clipActive_ = true;
        std::vector<TView*> views;
        TView* p = first();
        do {
            views.push_back(p);
            p = p->next;
        } while (p != first());
        // Back to front.
        for (auto it = views.rbegin(); it != views.rend(); ++it) {
            TView* v = *it;
            // Drawing works on a copy of the ring, so a view that has left the group meanwhile is
            // skipped.
            if (!contains(v) || !(v->state & sfVisible))
                continue;
            TRect b = v->getBounds();
            // The shadow reaches beyond the bounds, so a view is drawn even if only its shadow
            // touches the area.
            if (v->state & sfShadow) {
                b.b.x += shadowSizeX;
                b.b.y += shadowSizeY;
            }
            b.intersect(c);
            if (!b.isEmpty())
                v->drawView();
        }
    }
    clip = saveClip;
    clipActive_ = saveActive;
}

void TGroup::draw() {
    drawSubViewsIn(getExtent());
}

void TGroup::redraw() {
    drawSubViewsIn(getExtent());
}

void TGroup::lock() {
    ++lockFlag;
}

void TGroup::unlock() {
    // An unlock without a lock is ignored, so the count cannot fall below zero.
    if (lockFlag > 0 && --lockFlag == 0)
        drawView();
}

void TGroup::resetCursor() {
    if (current)
        current->resetCursor();
    else
        TView::resetCursor();
}

void TGroup::changeBounds(const TRect& bounds) {
    // Taken before setBounds changes size: going from 80x25 to 100x30 gives d = (20, 5), from
    // which each child works out its new bounds.
    TPoint d{(bounds.b.x - bounds.a.x) - size.x, (bounds.b.y - bounds.a.y) - size.y};
    // A pure move leaves the children's bounds alone, and one redraw is enough.
    if (d.x == 0 && d.y == 0) {
        setBounds(bounds);
        clip = getExtent();
        drawView();
        return;
    }
    setBounds(bounds);
    clip = getExtent();
    lock();
    forEach([&](TView* p) {
        TRect r;
        p->calcBounds(r, d);
        p->changeBounds(r);
    });
    unlock();
}

// Events

void TGroup::doHandleEvent(TView* p, TEvent& event) {
    if (!p || event.what == evNothing)
        return;
    // A disabled view gets no mouse or key input but still hears other events, such as broadcasts.
    if ((p->state & sfDisabled) && (event.what & (positionalEvents | focusedEvents)))
        return;
    // The phase filters by option in the first and last pass; in phFocused no option is needed.
    switch (phase) {
        case phPreProcess:
            if (!(p->options & ofPreProcess))
                return;
            break;
        case phPostProcess:
            if (!(p->options & ofPostProcess))
                return;
            break;
        default:
            break;
    }
    if (event.what & p->eventMask)
        p->handleEvent(event);
}

void TGroup::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evNothing)
        return;
    if (event.what & focusedEvents) {
        // Focused events make three passes: ofPreProcess views, current, then ofPostProcess views.
        // Once a handler sets what to evNothing, doHandleEvent skips the remaining views.
        phase = phPreProcess;
        forEach([&](TView* p) { doHandleEvent(p, event); });
        phase = phFocused;
        doHandleEvent(current, event);
        phase = phPostProcess;
        forEach([&](TView* p) { doHandleEvent(p, event); });
        phase = phFocused;
    } else {
        phase = phFocused;
        if (event.what & positionalEvents) {
            // The search runs front to back, so where views overlap the topmost one gets the
            // event.
            TView* p = firstThat([&](TView* v) { return v->containsMouse(event); });
            doHandleEvent(p, event);
        } else {
            forEach([&](TView* p) { doHandleEvent(p, event); });
        }
    }
}

void TGroup::setState(ushort aState, bool enable) {
    TView::setState(aState, enable);
    // Active and dragging go to all children, focus only to current, and exposure only to visible
    // children.
    if (aState & (sfActive | sfDragging)) {
        lock();
        forEach([&](TView* p) { p->setState(aState, enable); });
        unlock();
    }
    if (aState & sfFocused) {
        if (current)
            current->setState(sfFocused, enable);
    }
    if (aState & sfExposed) {
        forEach([&](TView* p) {
            if (p->state & sfVisible)
                p->setState(sfExposed, enable);
        });
    }
}

bool TGroup::valid(ushort command) {
    // Releasing the focus concerns current alone, and only if it asks for validation.
    if (command == cmReleasedFocus) {
        if (current && (current->options & ofValidate))
            return current->valid(command);
        return true;
    }
    // The first child that refuses stops the search; a group without children is valid.
    return firstThat([&](TView* p) { return !p->valid(command); }) == nullptr;
}

ushort TGroup::getHelpCtx() {
    // The innermost context wins, and the group's own is used only when current has none.
    ushort h = current ? current->getHelpCtx() : hcNoContext;
    if (h == hcNoContext)
        h = TView::getHelpCtx();
    return h;
}

ushort TGroup::execView(TView* p) {
    if (!p)
        return cmCancel;
    ushort saveOptions = p->options;
    TGroup* saveOwner = p->owner;
    TView* saveCurrent = current;
    TCommandSet saveCommands;
    getCommands(saveCommands);
    // While it is modal, p must not be found by findNext or resetCurrent, which look for
    // ofSelectable.
    p->options &= ~ofSelectable;
    p->setState(sfModal, true);
    setCurrent(p, enterSelect);
    // A view that already has an owner is only run; one without is inserted for the call and
    // removed afterwards.
    if (!saveOwner)
        insert(p);
    ushort result = p->execute();
    if (!saveOwner)
        remove(p);
    setCurrent(saveCurrent, leaveSelect);
    p->setState(sfModal, false);
    p->options = saveOptions;
    // Undoes what was enabled or disabled during the modal run.
    setCommands(saveCommands);
    return result;
}

ushort TGroup::execute() {
    for (;;) {
        // Cleared on each round, so a refused end starts the loop afresh.
        endState = 0;
        bool forced = false;
        do {
            TEvent e;
            getEvent(e);
            handleEvent(e);
            // Only a group with an owner puts the quit back; the outermost loop has nobody to
            // leave it to.
            if (e.what == evCommand && e.message.command == cmQuit && owner &&
                TProgram::application && TProgram::application->inputEnded()) {
                // The input has ended: close this loop and let the outer ones see the quit.
                putEvent(e);
                endState = cmCancel;
                // A forced end skips valid(), so no child can hold the loop open.
                forced = true;
            } else if (e.what != evNothing) {
                eventError(e);
            }
        } while (endState == 0);
        if (forced || valid(endState))
            return endState;
        // Once the input has ended nothing could change a refusal: give up, as cancelled.
        if (TProgram::application && TProgram::application->inputEnded())
            return cmCancel;
    }
}

void TGroup::endModal(ushort command) {
    // A group that is not modal passes the request on, so that it can reach the one that is.
    if (state & sfModal)
        endState = command;
    else
        TView::endModal(command);
}

void TGroup::eventError(TEvent& event) {
    // Unhandled events climb from owner to owner, and without an owner they are dropped here.
    if (owner)
        owner->eventError(event);
}

// Data

ushort TGroup::dataSize() {
    ushort total = 0;
    if (!last)
        return 0;
    TView* v = last;
    // Walks from last backwards, which is insertion order when views came in through insert().
    // Sizes 2 and 10 give 12.
    do {
        total = static_cast<ushort>(total + v->dataSize());
        v = v->prev();
    } while (v != last);
    return total;
}

void TGroup::getData(void* rec) {
    if (!last)
        return;
    ushort i = 0;
    TView* v = last;
    do {
        // Each child writes at the sum of the sizes before it, so rec must hold at least
        // dataSize() bytes.
        v->getData(static_cast<char*>(rec) + i);
        i = static_cast<ushort>(i + v->dataSize());
        v = v->prev();
    } while (v != last);
}

void TGroup::setData(void* rec) {
    if (!last)
        return;
    ushort i = 0;
    TView* v = last;
    do {
        // The walk must match getData's, or children would read each other's fields. Changing the
        // order of insertion changes the record's layout.
        v->setData(static_cast<char*>(rec) + i);
        i = static_cast<ushort>(i + v->dataSize());
        v = v->prev();
    } while (v != last);
}
