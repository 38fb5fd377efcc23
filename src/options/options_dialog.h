#pragma once
// The dialog "Optionen Durchsuchen": comparison mode, size and date bounds of searchOptions.
#include "platform/tui/views/dialog.h"

class TRadioButtons;
class TInputLine;

class TOptionsDialog : public TDialog {
  public:
    TOptionsDialog();
    ~TOptionsDialog() override;
    void shutDown() override;
    // cmOK checks the texts and stores them into searchOptions (the sizes even when the dates
    // then fail); any other command puts the current bounds into the lines as texts.
    bool valid(ushort command) override;

    TRadioButtons* modeButtons = nullptr;
    TInputLine* sizeFromInput = nullptr;
    TInputLine* sizeToInput = nullptr;
    TInputLine* dateFromInput = nullptr;
    TInputLine* dateToInput = nullptr;
};

// The date a line's text gives in the dialog: "?" anywhere is today; a text shorter than six
// characters may hold only digits and '.'. invalidDosDate when it is bad.
std::uint16_t dialogDate(const char* text);
