/*
 * Turns Esc and Enter into queued events and ends the modal state when a standard answer arrives.
 * The key and its effect are therefore two separate passes through handleEvent.
 */
#include "platform/tui/views/dialog.h"

TDialog::TDialog(const TRect& bounds, const char* aTitle) : TWindow(bounds, aTitle, wnNoNumber) {
    growMode = 0;
    flags = wfMove | wfClose;
    palette = wpGrayWindow;
}

TPalette& TDialog::getPalette() const {
    static TPalette dialogPalette(cpDialog, 32);
    return dialogPalette;
}

void TDialog::handleEvent(TEvent& event) {
    // The window and its views go first; a key they clear no longer matches the cases below.
    TWindow::handleEvent(event);
    switch (event.what) {
        case evKeyDown:
            if (event.keyDown.keyCode == kbEsc) {
                TEvent e;
                e.what = evCommand;
                e.message.command = cmCancel;
                // The queued cmCancel comes back as evCommand and reaches endModal below, the same
                // path a Cancel button takes.
                putEvent(e);
                clearEvent(event);
            } else if (event.keyDown.keyCode == kbEnter) {
                TEvent e;
                e.what = evBroadcast;
                e.message.command = cmDefault;
                putEvent(e);
                clearEvent(event);
            }
            break;
        case evCommand:
            switch (event.message.command) {
                case cmOK:
                case cmCancel:
                case cmYes:
                case cmNo:
                    if (state & sfModal) {
                        endModal(event.message.command);
                        clearEvent(event);
                    }
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

bool TDialog::valid(ushort command) {
    // Cancel skips the checks of the base class, so unfinished input does not hold the user in the
    // dialog.
    if (command == cmCancel)
        return true;
    return TWindow::valid(command);
}
