// The application's own commands: dispatch and the small ones.
#include <ctime>

#include "platform/dos/dos_date.h"
#include "platform/dos/file_status.h"
#include "platform/dos/memory_block.h"
#include "src/app/commands.h"
#include "src/app/compare_app.h"
#include "src/app/dos_shell.h"
#include "src/app/globals.h"
#include "src/app/program_paths.h"
#include "src/app/text_width.h"
#include "src/options/options_dialog.h"
#include "src/options/options_trailer.h"
#include "src/options/search_options.h"
#include "src/panels/mark_and_delete.h"
#include "src/panels/result_viewer.h"

// The base class sees the event first, and whatever it has consumed no longer counts as a command
// here. The switch then handles what is left, and a command with a case of its own is cleared at
// the end so that nothing else acts on it.
void TCompareApp::handleEvent(TEvent& event) {
    TApplication::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmScreenChanged)
        relayPanels();
    if (event.what != evCommand)
        return;
    // Stays 1 while a command's dialogs run; both ways out of the switch set it back to 0.
    commandBusy = 1;
    switch (event.message.command) {
        case cmViewFile:
            if (currentFilePath != nullptr)
                viewFile(currentFilePath, currentFilePath);
            break;
        case cmFileInfo:
            if (currentFilePath != nullptr)
                fileInfo(currentFilePath);
            break;
        case cmMarkFiles:
        case cmUnmarkFiles:
            markByMask(event.message.command == cmMarkFiles ? 1 : 0);
            if (activeViewer != nullptr)
                activeViewer->drawView();
            break;
        case cmDeleteMarked:
            // A return of 0 leaves the lists as they are. Otherwise both viewers are reset before
            // either is drawn, so no redraw runs while one of them still has its old state.
            if (deleteMarked() != 0 && activeViewer != nullptr) {
                activeViewer->resetView();
                if (activeViewer->partner != nullptr)
                    activeViewer->partner->resetView();
                if (activeViewer->partner != nullptr)
                    activeViewer->partner->drawView();
                activeViewer->drawView();
            }
            break;
        case cmDosShell:
            dosShell();
            break;
        case cmPathLength:
            if (activeViewer != nullptr) {
                // Switches between the full path and the path without its root: with the root
                // "/home/a" pathOffset goes from 0 to 7, and back to 0 the next time. The length
                // is in bytes, not in screen cells.
                const std::string& root = leftPanelActive == 1 ? leftRoot : rightRoot;
                activeViewer->pathOffset =
                    activeViewer->pathOffset == 0 ? static_cast<std::uint16_t>(root.size()) : 0;
                activeViewer->drawView();
            }
            break;
        case cmSearchOptions:
            optionsDialog();
            break;
        case cmSaveOptions:
            if (writeOptionsTrailer(programPath, searchOptions, optionsRecordLength) == -1)
                messageBox(mfError | mfOKButton,
                           "Konnte Optionen nicht speichern.\n\x03"
                           "Datei %s schreibgeschüzt?",
                           programName);
            break;
        case cmHelpContents:
            // Checked first so that a missing help file is named in a message instead of opening
            // an empty viewer.
            if (!fileExists(helpPath.c_str()))
                messageBox(mfError | mfOKButton, "\x03Hilfedatei\n%s\n\x03 nicht gefunden !",
                           helpPath.c_str());
            else
                viewFile("Hilfe", helpPath.c_str());
            break;
        case cmAbout:
            aboutBox();
            break;
        case cmSearch:
            searchDirectories();
            break;
        default:
            // A command without a case, such as the sort commands, leaves uncleared so that
            // another handler can still take it.
            commandBusy = 0;
            return;
    }
    // Reached even when the command had nothing to do, for instance cmViewFile with a null
    // currentFilePath.
    clearEvent(event);
    commandBusy = 0;
}

// Reads size and date from the disk at the time of the call, not from the search results.
void TCompareApp::fileInfo(const char* path) {
    const char* name = fileNamePart(path);
    DosFileStatus status;
    if (!getFileStatus(path, status)) {
        // The file went away after the search (a shell, another program).
        messageBox(mfError | mfOKButton,
                   "\x03"
                   "Datei %s\n\x03nicht gefunden !",
                   name);
        return;
    }
    std::tm local = fromDosDateTime(status.date, status.time);
    char dateText[40];
    std::strftime(dateText, sizeof dateText, "%d.%m.%Y   %H:%M:%S", &local);
    // The widths make the three lines end in the same column: "Datei: " is 7 cells plus 25,
    // "Dateigröße: " 12 plus 20 and "Datum:" 6 plus 26, each 32. Padding is done here because a
    // printf width counts bytes and would fall short for names with umlauts. A longer name is not
    // cut.
    std::string shownName = padLeftToWidth(name, 25);
    std::string shownDate = padLeftToWidth(dateText, 26);
    messageBox(mfInformation | mfOKButton, "Datei: %s\nDateigröße: %20lu\nDatum:%s",
               shownName.c_str(), static_cast<unsigned long>(status.size), shownDate.c_str());
}

void TCompareApp::aboutBox() {
    auto* dialog = new TDialog(TRect(0, 0, 39, 14), "Info");
    // With this flag the rectangle above sets only the size, 39 by 14; the position is worked out
    // on insertion.
    dialog->options |= ofCentered;
    dialog->insert(new TStaticText(TRect(9, 2, 30, 13),
                                   "\x03Gemelox Version 1.4\n\n\x03(C) 2026\n\x03"
                                   "by\n\x03"
                                   "die Gemelox-\n\x03"
                                   "Entwickler"));
    dialog->insert(new TButton(TRect(14, 11, 25, 13), " OK", cmOK, bfDefault));
    deskTop->execView(dialog);
    // execView does not free the dialog; destroying it also frees the views inserted into it.
    destroy(dialog);
}

// Gives the command that closed the dialog, or cmCancel when validView rejects it, so callers see
// a failed start as a cancel.
ushort TCompareApp::optionsDialog() {
    TView* dialog = validView(new TOptionsDialog());
    if (dialog == nullptr)
        return cmCancel;
    ushort result = deskTop->execView(dialog);
    destroy(dialog);
    return result;
}

void TCompareApp::dosShell() {
    // A paragraph is 16 bytes, so 64 of them make 1 KB: 40960 paragraphs show as 640 KB.
    std::uint32_t kilobytes = largestFreeParagraphs() / 64;
    if (messageBox(mfInformation | mfOKButton | mfCancelButton,
                   "\x03Sie wechseln ins Betiebssystem.\n\x03%u KB Speicher verfügbar.",
                   static_cast<unsigned>(kilobytes)) == cmCancel)
        return;
    // The screen must be handed back before the interpreter writes to it. Afterwards resume takes
    // it again, and redraw is needed because the interpreter's output has replaced the picture.
    suspend();
    runCommandInterpreter("Zum Beenden geben Sie EXIT ein...");
    resume();
    redraw();
}
