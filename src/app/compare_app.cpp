/*
 * Builds the fixed surroundings of the program: menu, status line and two result panels that know
 * each other as partners. Commands that need results start out disabled, and a search enables them
 * once it has found pairs. The panels are built one after the other, and each one's viewer is
 * picked up from the global activeViewer right after its window is inserted. The window table
 * filled on the way later serves to lay the panels out again when the screen changes.
 */
#include "src/app/compare_app.h"

#include "src/app/commands.h"
#include "src/app/globals.h"
#include "src/engine/result_arrays.h"
#include "src/panels/result_viewer.h"
#include "src/panels/result_window.h"

// The three makers are static because the base constructors call them before this object is
// complete.
TCompareApp::TCompareApp(TDisplay& display, TEventSource& events)
    : TProgInit(&TCompareApp::initStatusLine, &TCompareApp::initMenuBar,
                &TApplication::initDeskTop),
      TApplication(display, events) {
    // The set is kept as a member so that a search can switch the same commands off and on
    // together.
    for (ushort command :
         {cmViewFile, cmFileInfo, cmMarkFiles, cmUnmarkFiles, cmDeleteMarked, cmPathLength,
          cmSortByDirectory, cmSortBySize, cmSortByDate, cmSortByExtension})
        resultCommands += command;
    disableCommands(resultCommands);
}

// Cuts the given area down to its top row. The + chain runs from left to right and an item joins
// the submenu before it, so the order of the lines is the order on the screen. The sort keys are
// control codes, the letter's place in the alphabet: V is the 22nd, hence 0x0016.
TMenuBar* TCompareApp::initMenuBar(TRect r) {
    r.b.y = r.a.y + 1;
    // clang-format off
    return new TMenuBar(r,
        *new TSubMenu("~D~atei", kbAltD) +
            *new TMenuItem("~V~erzeichnis", cmSearch, kbF2, hcNoContext, "F2") +
            *new TMenuItem("Datei ~A~nsehen", cmViewFile, kbF3, hcNoContext, "F3") +
            *new TMenuItem("Datei ~I~nfos", cmFileInfo, kbF4, hcNoContext, "F4") +
            newLine() +
            *new TMenuItem("~M~arkieren", cmMarkFiles, kbF6, hcNoContext, "F6") +
            *new TMenuItem("Markierung ~R~ückgängig", cmUnmarkFiles, kbF7, hcNoContext, "F7") +
            *new TMenuItem("Dateien ~L~öschen", cmDeleteMarked, kbF8, hcNoContext, "F8") +
            newLine() +
            *new TMenuItem("Betriebss~y~stem", cmDosShell, kbNoKey, hcNoContext, "") +
            *new TMenuItem("Beenden", cmQuit, 0x0001, hcNoContext, "Alt-X") +
        *new TSubMenu("~F~enster", kbAltW) +
            *new TMenuItem("~W~echseln", cmNext, kbTab, hcNoContext, "Tab") +
            *new TMenuItem("~Z~oomen", cmZoom, kbF5, hcNoContext, "F5") +
            *new TMenuItem("~P~fadlänge ändern", cmPathLength, kbCtrlF5, hcNoContext, "Strg-F5") +
        *new TSubMenu("~S~ortieren", kbAltS) +
            *new TMenuItem("Nach ~V~erzeichnissen", cmSortByDirectory, 0x0016, hcNoContext, "Strg-V") +
            *new TMenuItem("Nach ~D~atum", cmSortByDate, 0x0004, hcNoContext, "Strg-D") +
            *new TMenuItem("Nach ~G~röße", cmSortBySize, 0x0007, hcNoContext, "Strg-G") +
            *new TMenuItem("Nach ~K~ennung", cmSortByExtension, 0x000B, hcNoContext, "Strg-K") +
        *new TSubMenu("~O~ptionen", kbAltO) +
            *new TMenuItem("~D~urchsuchen", cmSearchOptions, kbNoKey, hcNoContext, "") +
            *new TMenuItem("Optionen S~p~eichern", cmSaveOptions, kbNoKey, hcNoContext, "") +
        *new TSubMenu("~H~ilfe", kbAltH) +
            *new TMenuItem("~I~nhalt", cmHelpContents, kbNoKey, hcNoContext, "") +
            newLine() +
            *new TMenuItem("In~f~o über...", cmAbout, kbNoKey, hcNoContext, ""));
    // clang-format on
}

// Keeps only the bottom row: an area ending at 25 leaves row 24. The range 0 to 0xFFFF covers
// every help context, so the line does not change with the focus. The item with null text shows
// nothing but still binds F10 to the menu.
TStatusLine* TCompareApp::initStatusLine(TRect r) {
    r.a.y = r.b.y - 1;
    return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) +
                                  *new TStatusItem(nullptr, kbF10, cmMenu) +
                                  *new TStatusItem("~Alt-X~ Beenden", kbAltX, cmQuit) +
                                  *new TStatusItem("~ESC~ Schliessen", kbEsc, cmClose));
}

// Turbo Vision's validView calls this when memory is low, which is why its callers simply give up
// on null.
void TCompareApp::outOfMemory() {
    messageBox("Zuwenig Speicher !", mfError | mfOKButton);
}

// The number the next result window gets; used only while the panels are built.
short windowCounter = 0;

// Counts up before use, so the caller sets windowCounter to one less than the number it wants.
// Only 0 and 1 fit on entry, since panelWindows ends at index 2. The desktop owns the window
// afterwards.
void TCompareApp::addPanel(TRect r) {
    ++windowCounter;
    auto* window = new TResultWindow(r, windowCounter);
    panelWindows[windowCounter] = window;
    deskTop->insert(window);
}

void TCompareApp::buildPanels() {
    screenSize = {static_cast<short>(size.x), static_cast<short>(size.y)};
    const TPoint screen{screenSize.columns, screenSize.rows};
    windowCounter = 1;
    addPanel(rightPanelBounds(screen));
    // Must be read before the next addPanel, which makes the left viewer the active one.
    TResultViewer* right = activeViewer;
    right->items = rightItems;
    windowCounter = 0;
    addPanel(leftPanelBounds(screen));
    TResultViewer* left = activeViewer;
    // Linked only now because both viewers have to exist; later resets and redraws reach the
    // second panel through partner.
    left->partner = right;
    right->partner = left;
    left->items = leftItems;
    windowCounter = 2;
    leftPanelActive = 1;
}

// Takes over the new size even without panels, as searchDirectories also computes with screenSize.
// Both windows are checked because the layout needs the pair.
void TCompareApp::relayPanels() {
    screenSize = {static_cast<short>(size.x), static_cast<short>(size.y)};
    if (panelWindows[1] != nullptr && panelWindows[2] != nullptr)
        layoutPanels(panelWindows[1], panelWindows[2], TPoint{screenSize.columns, screenSize.rows});
}
