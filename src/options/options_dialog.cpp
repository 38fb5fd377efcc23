/*
 * Lets the user edit the comparison mode and the size and date bounds in searchOptions. The
 * constructor builds the controls and sets the mode, but leaves the four text lines empty; valid()
 * fills them for commands other than cmOK and reads them back on cmOK. Nothing is stored from a
 * line before its text has been parsed and its range checked.
 */
#include "src/options/options_dialog.h"

#include <cstring>

#include "platform/tui/dialogs/message_box.h"
#include "platform/tui/views/button.h"
#include "platform/tui/views/input_line.h"
#include "platform/tui/views/label.h"
#include "platform/tui/views/radio_buttons.h"
#include "platform/tui/views/static_text.h"
#include "src/app/globals.h"
#include "src/options/search_options.h"
#include "src/options/size_date_format.h"

namespace {

// The size lines take 9 typed characters, but a formatted size has up to 11.
constexpr int sizeLineLength = 10, dateLineLength = 11, longestSizeText = 11;

// The length limits typing, while the larger capacity leaves room for a formatted size of 11
// characters plus its end to be set by the program.
TInputLine* sizeLine(const TRect& bounds) {
    TInputLine* line = new TInputLine(bounds, sizeLineLength);
    line->setCapacity(longestSizeText + 1);
    return line;
}

}  // namespace

// The order of the tests matters: "1?" is today although '?' is no date character. "1-2-9" has
// five characters and a '-', so it is refused here; "1.2.95" has six and goes straight to
// parseDate.
std::uint16_t dialogDate(const char* text) {
    if (std::strchr(text, '?') != nullptr)
        return todayDosDate();
    if (std::strlen(text) < 6 && text[std::strspn(text, "0123456789.")] != '\0')
        return invalidDosDate;
    return parseDate(text);
}

TOptionsDialog::TOptionsDialog() : TDialog(TRect(20, 2, 60, 20), "Optionen Durchsuchen") {
    options |= ofCentered;

    // The position of an item is the value exchanged with compareMode, so reordering the items
    // changes the meaning of the stored mode.
    modeButtons = new TRadioButtons(
        TRect(3, 2, 38, 5), new TSItem("Nach identischem Inhalt/Datum",
                                       new TSItem("Nach identischem Inhalt",
                                                  new TSItem("Nach identischen Namen", nullptr))));
    insert(modeButtons);

    insert(new TStaticText(TRect(2, 7, 14, 8), "Dateigröße:"));
    sizeFromInput = sizeLine(TRect(7, 8, 19, 9));
    insert(sizeFromInput);
    insert(new TLabel(TRect(2, 8, 7, 9), "~v~on:", sizeFromInput));
    sizeToInput = sizeLine(TRect(26, 8, 38, 9));
    insert(sizeToInput);
    insert(new TLabel(TRect(21, 8, 26, 9), "~b~is:", sizeToInput));

    insert(new TStaticText(TRect(2, 10, 14, 11), "Dateidatum:"));
    dateFromInput = new TInputLine(TRect(7, 11, 19, 12), dateLineLength);
    insert(dateFromInput);
    insert(new TLabel(TRect(2, 11, 7, 12), "vo~n~:", dateFromInput));
    dateToInput = new TInputLine(TRect(26, 11, 38, 12), dateLineLength);
    insert(dateToInput);
    insert(new TLabel(TRect(21, 11, 26, 12), "b~i~s:", dateToInput));

    insert(new TButton(TRect(10, 14, 20, 16), "~O~K", cmOK, bfDefault));
    insert(new TButton(TRect(23, 14, 33, 16), "~C~ancel", cmCancel, bfNormal));

    modeButtons->setData(&searchOptions.compareMode);
    // From the modes the focus moves on to the first size line.
    setCurrent(modeButtons, normalSelect);
    selectNext(false);
}

TOptionsDialog::~TOptionsDialog() = default;

// The base class disposes of the controls, so the pointers are cleared first; valid() tests
// sizeFromInput and then leaves the answer to the base class.
void TOptionsDialog::shutDown() {
    modeButtons = nullptr;
    sizeFromInput = sizeToInput = dateFromInput = dateToInput = nullptr;
    TDialog::shutDown();
}

bool TOptionsDialog::valid(ushort command) {
    if (sizeFromInput == nullptr)
        return TDialog::valid(command);
    if (command != cmOK) {
        sizeFromInput->setText(formatSize(searchOptions.minSize).c_str());
        sizeToInput->setText(formatSize(searchOptions.maxSize).c_str());
        dateFromInput->setText(formatDate(searchOptions.minDate).c_str());
        dateToInput->setText(formatDate(searchOptions.maxDate).c_str());
        return true;
    }

    std::int32_t minSize = parseSize(sizeFromInput->text());
    std::int32_t maxSize = parseSize(sizeToInput->text());
    // parseSize reports bad text as a negative number. Equal bounds are refused for sizes, so 100
    // to 100 fails, whereas equal dates pass below and select a single day.
    if (minSize < 0 || maxSize < 0 || maxSize <= minSize) {
        messageBox("\x03Unzulässige Dateigröße", mfError | mfOKButton);
        return false;
    }
    searchOptions.minSize = minSize;
    searchOptions.maxSize = maxSize;

    std::uint16_t minDate = dialogDate(dateFromInput->text());
    // With a bad first date the second is not looked at, and one message covers both.
    std::uint16_t maxDate =
        minDate == invalidDosDate ? invalidDosDate : dialogDate(dateToInput->text());
    if (minDate == invalidDosDate || maxDate == invalidDosDate || maxDate < minDate) {
        messageBox("\x03Unzulässige Datumsangabe", mfError | mfOKButton);
        return false;
    }
    searchOptions.minDate = minDate;
    searchOptions.maxDate = maxDate;
    // Read last, so a refused size or date leaves the mode as it was.
    modeButtons->getData(&searchOptions.compareMode);
    return true;
}
