/*
 * Draws a push button with a shadow and turns mouse clicks, hot keys, Space and the default
 * broadcast into one call of press. Two things describe the default role: amDefault is fixed at
 * construction, while the sfDefault state shows who holds the role now. An ordinary button takes
 * the role while focused by broadcasting to its owner, and the button with amDefault yields and
 * later takes it back. The disabled state follows the command set through another broadcast.
 */
#include "platform/tui/views/button.h"

#include <cctype>

#include "platform/tui/core/group.h"

namespace {

constexpr char32_t shadowLower = U'\u2584', shadowUpper = U'\u2580', shadowFull = U'\u2588';

}  // namespace

char hotKey(const char* s) {
    if (s == nullptr)
        return 0;
    // The letter after the first tilde counts, so "~O~K" gives O. A tilde at the very end yields
    // the terminator, which equals 0 for none.
    for (const char* p = s; *p != '\0'; ++p)
        if (*p == '~')
            return static_cast<char>(std::toupper(static_cast<unsigned char>(p[1])));
    return 0;
}

TButton::TButton(const TRect& bounds, const char* aTitle, ushort aCommand, ushort aFlags)
    : TView(bounds),
      title(aTitle != nullptr ? aTitle : ""),
      command(aCommand),
      flags(aFlags),
      amDefault((aFlags & bfDefault) != 0) {
    // The pre- and post-process options let the button see keys while another view has the focus,
    // which its hot key depends on.
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
    if (!commandEnabled(aCommand))
        state |= sfDisabled;
    if (amDefault)
        state |= sfDefault;
}

TPalette& TButton::getPalette() const {
    // normal, default, focused, disabled, marked letter, (2 unused), shadow
    static TPalette palette("\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F", 8);
    return palette;
}

void TButton::draw() {
    drawState(false);
}

void TButton::drawState(bool down) {
    ushort colors;
    // The low byte picks the face colour and the high byte the marked letter. Disabled outranks
    // focused, which outranks default; a disabled button uses entry 4 for both, so its hot key
    // does not stand out.
    if (state & sfDisabled)
        colors = getColor(0x0404);
    else if (state & sfFocused)
        colors = getColor(0x0503);
    else if (state & sfDefault)
        colors = getColor(0x0502);
    else
        colors = getColor(0x0501);
    ushort shadow = getColor(8);
    // The last column is kept for the shadow.
    int faceWidth = size.x - 1;
    int titleRow = size.y / 2 - 1;
    if (titleRow < 0)
        titleRow = 0;
    // The bottom row is left for the shadow, but row 0 is drawn even when the height is 1.
    for (int y = 0; y <= size.y - 2 || y == 0; ++y) {
        TDrawBuffer b;
        b.moveChar(0, ' ', colors & 0xFF, static_cast<ushort>(size.x));
        int faceX = down ? 1 : 0;
        // The first row gets a lower half block, so the shadow begins half a row below the top
        // edge. A pressed button instead shifts its face one column right, over the place of the
        // shadow.
        if (!down)
            b.moveChar(static_cast<ushort>(faceWidth), y == 0 ? shadowLower : shadowFull, shadow,
                       1);
        else
            b.moveChar(0, ' ', shadow, 1);
        if (y == titleRow) {
            int w = cstrLen(title);
            // With a width of 10 the face is 9, so a title of 2 cells starts at (9 - 2) / 2 = 3.
            // The checks below keep a one-cell margin when there is room and stop an overlong
            // title from starting left of the face.
            int x = (flags & bfLeftJust) ? 1 : (faceWidth - w) / 2;
            if (x < 1 && faceWidth > w)
                x = 1;
            if (x < 0)
                x = 0;
            b.moveCStr(static_cast<ushort>(faceX + x), title, colors);
        }
        writeLine(0, y, size.x, 1, b);
        if (size.y == 1)
            break;
    }
    if (size.y >= 2) {
        TDrawBuffer b;
        b.moveChar(0, ' ', shadow, 1);
        b.moveChar(1, down ? U' ' : shadowUpper, shadow, static_cast<ushort>(size.x - 1));
        writeLine(0, size.y - 1, size.x, 1, b);
    }
    setCursor(0, 0);
}

void TButton::handleEvent(TEvent& event) {
    if (event.what == evMouseDown) {
        // A disabled button swallows the click so that nobody else acts on it.
        if (state & sfDisabled) {
            clearEvent(event);
            return;
        }
        TRect clickRect = getExtent();
        clickRect.b.x -= 1;  // the shadow column is no part of the button
        if (size.y > 1)
            clickRect.b.y -= 1;
        if (!clickRect.contains(makeLocal(event.mouse.where)))
            return;
        TView::handleEvent(event);  // a press selects the button
        bool down = false;
        do {
            bool inside = clickRect.contains(makeLocal(event.mouse.where));
            // Redraws only when the pointer crosses the edge, not on each movement.
            if (inside != down) {
                down = inside;
                drawState(down);
            }
        } while (mouseEvent(event, evMouseMove));
        if (down) {
            drawState(false);
            // The press counts only if the release itself is also on the face; sliding off before
            // letting go cancels it.
            if (clickRect.contains(makeLocal(event.mouse.where)))
                press();
        }
        clearEvent(event);
        return;
    }
    TView::handleEvent(event);
    switch (event.what) {
        case evKeyDown: {
            if (state & sfDisabled)
                return;
            char c = hotKey(title.c_str());
            ushort key = event.keyDown.keyCode;
            // The plain letter works only in the post-process phase, after the focused view had
            // its chance at the key; otherwise typing into a field would trigger buttons.
            bool bareLetter = c != 0 && owner != nullptr && owner->phase == phPostProcess &&
                              std::toupper(event.keyDown.charCode()) == c &&
                              (event.keyDown.controlKeyState & kbAltShift) == 0;
            if ((c != 0 && key == getAltCode(c)) || bareLetter ||
                ((state & sfFocused) && event.keyDown.charCode() == ' ')) {
                press();
                clearEvent(event);
            }
            break;
        }
        case evBroadcast:
            switch (event.message.command) {
                case cmDefault:
                    // Tests the current role rather than amDefault, so a focused ordinary button
                    // answers in place of the usual default one.
                    if ((state & sfDefault) && !(state & sfDisabled)) {
                        press();
                        clearEvent(event);
                    }
                    break;
                case cmGrabDefault:
                case cmReleaseDefault:
                    // Only the built-in default button responds: a grab switches its role off, a
                    // release switches it on again.
                    if (amDefault) {
                        makeDefault(event.message.command == cmReleaseDefault);
                    }
                    break;
                case cmCommandSetChanged: {
                    bool enabled = commandEnabled(command);
                    // Equality means the flag is out of date, as enabled and disabled cannot both
                    // hold; otherwise no redraw is needed.
                    if (enabled == ((state & sfDisabled) != 0)) {
                        setState(sfDisabled, !enabled);
                        drawView();
                    }
                    break;
                }
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void TButton::makeDefault(bool enable) {
    // Leaves early when nothing changes, which avoids a redraw. amDefault stays untouched, so the
    // built-in role survives a temporary loss.
    if (((state & sfDefault) != 0) == enable)
        return;
    if (enable)
        state |= sfDefault;
    else
        state &= ~sfDefault;
    drawView();
}

void TButton::setState(ushort aState, bool enable) {
    TView::setState(aState, enable);
    if (aState & (sfSelected | sfActive))
        drawView();
    if (aState & sfFocused) {
        // A focused ordinary button is the one Enter presses; the default button steps back.
        if (!amDefault) {
            // The sender ignores its own broadcast because its amDefault is false, so makeDefault
            // below has to set its flag directly.
            if (owner != nullptr)
                message(owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
            makeDefault(enable);
        }
        drawView();
    }
}

void TButton::press() {
    // Sent before the command so that histories record the fields before a handler can close the
    // dialog.
    if (owner != nullptr)
        message(owner, evBroadcast, cmRecordHistory, nullptr);
    if (flags & bfBroadcast) {
        message(owner, evBroadcast, command, this);
    } else {
        // The command is posted as an event for the event loop, whereas the broadcast above is
        // delivered before press returns.
        TEvent e;
        e.what = evCommand;
        e.message.command = command;
        e.message.infoPtr = this;
        putEvent(e);
    }
}
