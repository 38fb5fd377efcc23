/*
 * Keeps a single chosen index in value, so pressing an item or merely moving to it replaces the
 * earlier choice.
 */
#include "platform/tui/views/radio_buttons.h"

void TRadioButtons::draw() {
    drawBox(" ( ) ", U'\u2022');
}

bool TRadioButtons::mark(int item) {
    return item == value;
}

void TRadioButtons::press(int item) {
    value = static_cast<ushort>(item);
}

void TRadioButtons::movedTo(int item) {
    value = static_cast<ushort>(item);
}

void TRadioButtons::setData(void* rec) {
    TCluster::setData(rec);
    // A value past the last item puts the selection on item 0.
    sel = value < itemCount() ? value : 0;
    drawView();
}
