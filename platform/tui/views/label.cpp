/*
 * Shows a caption for a linked view and passes the focus to that view on a click or hot key. The
 * light flag remembers the highlight last drawn, so focus broadcasts cause a repaint only when it
 * changes.
 */
#include "platform/tui/views/label.h"

#include <cctype>

#include "platform/tui/core/group.h"
#include "platform/tui/views/button.h"

TLabel::TLabel(const TRect& bounds, const char* aText, TView* aLink)
    : TStaticText(bounds, aText), link(aLink) {
    // Two extra passes: before the focused view for Alt keys, and after it for plain letters.
    options |= ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
}

void TLabel::shutDown() {
    link = nullptr;
    TStaticText::shutDown();
}

TPalette& TLabel::getPalette() const {
    // normal text, highlighted text, normal marked letter, highlighted marked letter
    static TPalette palette("\x07\x08\x09\x09", 4);
    return palette;
}

void TLabel::draw() {
    light = link != nullptr && (link->state & sfFocused);
    // The low byte colours the text, the high byte the marked letter.
    ushort color = light ? getColor(0x0402) : getColor(0x0301);
    TDrawBuffer b;
    b.moveChar(0, ' ', color, static_cast<ushort>(size.x));
    b.moveCStr(1, text, color);
    writeLine(0, 0, size.x, 1, b);
}

void TLabel::focusLink(TEvent& event) {
    if (link != nullptr && (link->options & ofSelectable) && !(link->state & sfDisabled))
        link->focus();
    // The event is used up even when the link is missing, disabled or not selectable.
    clearEvent(event);
}

void TLabel::handleEvent(TEvent& event) {
    TStaticText::handleEvent(event);
    if (event.what == evMouseDown) {
        focusLink(event);
    } else if (event.what == evKeyDown) {
        char c = hotKey(text.c_str());
        if (c == 0)
            return;
        // Alt with the letter works in any phase. The plain letter waits for post-processing, so
        // that a focused input line can take it as text first.
        if (event.keyDown.keyCode == getAltCode(c) ||
            (owner != nullptr && owner->phase == phPostProcess &&
             (event.keyDown.controlKeyState & kbAltShift) == 0 &&
             std::toupper(event.keyDown.charCode()) == c))
            focusLink(event);
    } else if (event.what == evBroadcast && link != nullptr &&
               (event.message.command == cmReceivedFocus ||
                event.message.command == cmReleasedFocus)) {
        // The broadcast may concern some other view, so the link's own state decides.
        bool now = (link->state & sfFocused) != 0;
        if (now != light) {
            light = now;
            drawView();
        }
    }
}
