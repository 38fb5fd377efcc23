// The search command: choose the trees, scan, detect, reset the panels, report.
#include <string>

#include "platform/dos/directory_list.h"
#include "src/app/commands.h"
#include "src/app/compare_app.h"
#include "src/app/globals.h"
#include "src/engine/result_arrays.h"
#include "src/engine/scan_trees.h"
#include "src/options/search_options.h"
#include "src/panels/result_viewer.h"
#include "src/panels/result_window.h"

namespace {

constexpr ushort directoryHistory = 1005;

const char* modeWord(std::uint16_t mode) {
    if (mode == modeName)
        return "Namen";
    if (mode == modeContent)
        return "Inhalt";
    return "Inhalt und Datum";
}

}  // namespace

// The chosen directory is not returned: the dialog makes it the current directory, where the
// caller reads it. cmCancel also stands for a dialog that could not be built.
ushort TCompareApp::chooseDirectory(short column) {
    TView* dialog = validView(new TChDirDialog(0, directoryHistory));
    if (dialog == nullptr)
        return cmCancel;
    // Must go before the dialog is inserted, or it would be centred again and the column lost.
    dialog->options &= ~ofCentered;
    dialog->moveTo(column, dialog->origin.y);
    ushort result = deskTop->execView(dialog);
    destroy(dialog);
    return result;
}

void TCompareApp::searchDirectories() {
    // The earlier texts stay the titles of the earlier results when the command ends early.
    const std::string oldLeftRoot = leftRoot;
    const std::string oldRightRoot = rightRoot;
    // References, so a choice goes straight into the global that serves as the panel's title. The
    // first choice belongs to the active panel: with the right one active it is rightRoot, and its
    // dialog opens at column 30.
    std::string& firstDirectory = leftPanelActive == 1 ? leftRoot : rightRoot;
    std::string& secondDirectory = leftPanelActive == 1 ? rightRoot : leftRoot;
    const short firstColumn = leftPanelActive == 1 ? 2 : 30;
    // The dialogs change the current directory, so it is put back after each choice; an empty name
    // means there is nothing to go back to.
    const std::string savedDirectory = currentDirectory();
    auto restoreStart = [&] {
        if (!savedDirectory.empty())
            changeDirectory(savedDirectory);
    };
    auto redrawTitles = [&] {
        for (TResultWindow* window : {panelWindows[1], panelWindows[2]})
            if (window != nullptr && window->frame != nullptr)
                window->frame->drawView();
    };
    // A message box closing over a panel has drawn its title from the new text meanwhile.
    auto endEarly = [&] {
        leftRoot = oldLeftRoot;
        rightRoot = oldRightRoot;
        redrawTitles();
    };

    ushort answer = cmNo;
    // Goes round again only when both choices were equal and the user wants to repeat; the first
    // directory is then asked for anew.
    for (;;) {
        short column = firstColumn;
        if (chooseDirectory(column) == cmCancel) {
            endEarly();
            if (pairCount != 0)
                enableCommands(resultCommands);
            return;
        }
        firstDirectory = currentDirectory();
        restoreStart();

        answer = messageBox(mfConfirmation | mfYesButton | mfNoButton | mfCancelButton,
                            "Möchten Sie ein zweites Verzeichnis anwählen ?");
        if (answer == cmCancel)
            return endEarly();
        // One tree only: both panels get the same root, and scanTrees later receives null for the
        // second tree.
        if (answer == cmNo) {
            secondDirectory = firstDirectory;
            break;
        }
        // The second dialog opens on the other side, 2 for 30 and 30 for 2.
        column = column == 30 ? 2 : 30;
        if (chooseDirectory(column) == cmCancel)
            return endEarly();
        secondDirectory = currentDirectory();
        restoreStart();
        if (firstDirectory != secondDirectory)
            break;
        if (messageBox(mfError | mfYesButton | mfNoButton | mfCancelButton,
                       "Beide Verzeichnisse dürfen nicht gleich sein!\n\n"
                       "Möchten Sie wiederholen ?") != cmYes)
            return endEarly();
    }

    redrawTitles();

    // Cleared before the results are released, as it points to the path of one of their pairs.
    currentFilePath = nullptr;
    releaseResults();
    if (activeViewer != nullptr) {
        // The marks belonged to the released results, so both panels start again from zero.
        for (TResultViewer* viewer : {activeViewer->partner, activeViewer}) {
            if (viewer == nullptr)
                continue;
            viewer->markedCount = 0;
            viewer->markedBytes = 0;
        }
    }
    disableCommands(resultCommands);

    // Copies, so that the pointers given to scanTrees do not depend on the globals.
    const std::string first = firstDirectory;
    const std::string second = secondDirectory;
    std::int32_t result = scanTrees(first.c_str(), answer == cmYes ? second.c_str() : nullptr);
    if (result != 0) {
        const std::uint16_t tenths = static_cast<std::uint16_t>(result);
        if (activeViewer != nullptr) {
            for (TResultViewer* viewer : {activeViewer->partner, activeViewer}) {
                if (viewer == nullptr)
                    continue;
                // The limit lets the list scroll past its last pair: 10 pairs on 25 rows give 30
                // lines. pathOffset goes back to 0 because it was measured on the old root.
                viewer->setLimit(133, pairCount + screenSize.rows - 5);
                viewer->goToLine(0);
                viewer->pathOffset = 0;
                viewer->drawView();
            }
        }
        // The result is the time in tenths of a second plus one, so that 0 can mean that there is
        // nothing to report: 36 stands for 3.5 seconds and 1 for 0.0.
        const double seconds =
            static_cast<std::uint32_t>(static_cast<std::uint16_t>(tenths - 1)) / 10.0;
        // Each pair is two files, so 12 pairs are reported as 24.
        messageBox(mfInformation | mfOKButton,
                   "%u Dateien wurden untersucht.\n%u Dateien mit identischem %s gefunden.\n"
                   "Benötigte Zeit: %6.1f sec",
                   static_cast<unsigned>(scannedCount), 2u * pairCount,
                   modeWord(searchOptions.compareMode), seconds);
    }
    // Without pairs the commands stay disabled, as they were before the scan.
    if (pairCount != 0)
        enableCommands(resultCommands);
}
