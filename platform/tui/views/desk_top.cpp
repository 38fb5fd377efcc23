/*
 * Fills its extent with a background view and turns cmNext and cmPrev into a change of window,
 * once the current view agrees to release the focus. Commands other than these two stay uncleared
 * for the caller.
 */
#include "platform/tui/views/desk_top.h"

#include "platform/tui/views/background.h"

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    background = initBackground(getExtent());
    if (background)
        insert(background);
}

TBackground* TDeskTop::initBackground(TRect r) {
    return new TBackground(r, static_cast<char>(0xB0));
}

void TDeskTop::handleEvent(TEvent& event) {
    TGroup::handleEvent(event);
    if (event.what != evCommand)
        return;
    switch (event.message.command) {
        case cmNext:
            if (valid(cmReleasedFocus))
                selectNext(false);
            break;
        case cmPrev:
            // Directly in front of the background means behind the other windows, so the current
            // one goes to the back.
            if (valid(cmReleasedFocus) && current)
                current->putInFrontOf(background);
            break;
        default:
            return;
    }
    clearEvent(event);
}

void TDeskTop::shutDown() {
    background = nullptr;
    TGroup::shutDown();
}
