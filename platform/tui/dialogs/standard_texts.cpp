/*
 * Holds the active table of dialog texts, which starts as a copy of the built-in English one and
 * can be replaced as a whole.
 */
#include "platform/tui/dialogs/standard_texts.h"

namespace {

// The initialisers are positional and must follow the order of the struct's fields; the critical
// errors are picked by index.
const TStandardTexts englishTexts = {
    {"Warning", "Error", "Information", "Confirm"},
    "~Y~es",
    "~N~o",
    "O~K~",
    "Cancel",
    "Change directory",
    "Directory ~n~ame",
    "Directory ~t~ree",
    "O~K~",
    "~C~hange",
    "~R~evert",
    "Help",
    "Drives",
    "Invalid directory",
    {"Disk failure on drive %c", "Disk in drive %c is write-protected", "Drive %c is not ready",
     "Data error on drive %c", "Seek error on drive %c", "Unknown medium in drive %c",
     "Sector not found on drive %c", "Printer has no paper", "Write error on drive %c",
     "Read error on drive %c", "Hardware error on drive %c", "Damaged allocation table",
     "Invalid device request", "Insert a disk into drive %c"},
    "~Enter~ Retry  ~Esc~ Abort",
};

TStandardTexts current = englishTexts;

}  // namespace

const TStandardTexts& standardTexts() {
    return current;
}

// Copies the pointers, not the characters, so the caller's strings must live as long as the table
// is in use.
void setStandardTexts(const TStandardTexts& texts) {
    current = texts;
}

const TStandardTexts& defaultStandardTexts() {
    return englishTexts;
}
