#pragma once
// The German texts that the program hands to the framework's standard dialogs.
#include "platform/tui/dialogs/standard_texts.h"

const TStandardTexts& germanTexts();
// Makes the framework's message boxes, input box, change-directory dialog and critical-error
// handler speak German, and routes the DOS layer's device failures to that handler. Called
// once at start-up.
void installGermanTexts();
