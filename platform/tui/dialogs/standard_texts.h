#pragma once
// The visible texts of the framework's standard dialogs. The framework starts with English
// texts; a program that speaks another language hands in its own table at start-up.

struct TStandardTexts {
    // Message box titles by kind: warning, error, information, confirmation.
    const char* messageBoxTitles[4];
    // Message box buttons in their order: Yes, No, OK, Cancel. The input box takes OK and
    // Cancel from here as well.
    const char* yesText;
    const char* noText;
    const char* okText;
    const char* cancelText;

    // Change-directory dialog.
    const char* chDirTitle;
    const char* chDirNameLabel;
    const char* chDirTreeLabel;
    const char* chDirOkText;
    const char* chDirChangeText;
    const char* chDirRevertText;
    const char* chDirHelpText;
    const char* drivesText;  // the tree entry that stands for the list of drives
    const char* invalidDirectory;

    // Critical errors, by the handler's code 0..13; %c stands for the drive letter.
    const char* criticalErrors[14];
    const char* criticalErrorPrompt;
};

const TStandardTexts& standardTexts();
void setStandardTexts(const TStandardTexts& texts);
// The framework's own (English) table.
const TStandardTexts& defaultStandardTexts();
