/*
 * Runs message box, input box, directory dialog and critical error prompt as real modal calls
 * against a scripted driver. Keys, clicks and steps are queued first; the modal call then consumes
 * them in order, and a step reads the screen while the box is still open. Results that outlive the
 * box, such as the returned command, the edited buffer or the current directory, are compared
 * after the call returns. Input must therefore be queued before the call, and enough of it to
 * close the box.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/dos/critical_error_hook.h"
#include "platform/tui/dialogs/ch_dir_dialog.h"
#include "platform/tui/dialogs/critical_error.h"
#include "platform/tui/dialogs/message_box.h"
#include "platform/tui/views/history.h"
#include "platform/tui/views/input_line.h"
#include "platform/tui/views/status_line.h"
#include "support/controls_fixture.h"
#include "support/temp_folder.h"

namespace {

using MessageBoxes = ControlsTest;

// One way to answer a box, with the command messageBox() must return for it. A kbTab entry stands
// for Tab followed by Enter, because Tab alone moves the focus and closes nothing.
struct Answer {
    const char* what;
    ushort key;  // 0: click the button named by `click`
    const char* click;
    ushort expected;
};

// One combination of options with the title and buttons it must show. The box is opened afresh for
// each entry in answers, since an answer closes it.
struct BoxCase {
    ushort options;
    const char* title;
    std::vector<std::string> buttons;  // as shown, left to right
    std::vector<Answer> answers;
};

// Esc and the close icon must give cmCancel even where the box has no cancel button, as in the
// rows with only OK or only Ja and Nein. Letters work both plain and with Alt.
TEST_F(MessageBoxes, TitleButtonsAndAnswersOfEveryCombinationUsed) {
    const BoxCase cases[] = {
        {mfError | mfOKButton,
         "Fehler",
         {"OK"},
         {{"Enter", kbEnter, nullptr, cmOK},
          {"Esc", kbEsc, nullptr, cmCancel},
          {"Alt-K", kbAltK, nullptr, cmOK},
          {"click", 0, "OK", cmOK}}},
        {mfInformation | mfOKButton, "Information", {"OK"}, {{"k", 'k', nullptr, cmOK}}},
        {mfError | mfYesButton | mfNoButton | mfCancelButton,
         "Fehler",
         {"Ja", "Nein", "Abbr."},
         {{"Enter", kbEnter, nullptr, cmYes},
          {"Alt-N", kbAltN, nullptr, cmNo},
          {"click", 0, "Abbr.", cmCancel}}},
        {mfConfirmation | mfYesButton | mfNoButton | mfCancelButton,
         "Meldung",
         {"Ja", "Nein", "Abbr."},
         {{"j", 'j', nullptr, cmYes},
          {"n", 'n', nullptr, cmNo},
          {"Esc", kbEsc, nullptr, cmCancel},
          {"Alt-J", kbAltJ, nullptr, cmYes}}},
        {mfInformation | mfOKButton | mfCancelButton,
         "Information",
         {"OK", "Abbr."},
         {{"Enter", kbEnter, nullptr, cmOK},
          {"Esc", kbEsc, nullptr, cmCancel},
          {"Tab Enter", kbTab, nullptr, cmCancel}}},
        {mfError | mfOKButton | mfCancelButton,
         "Fehler",
         {"OK", "Abbr."},
         {{"click", 0, "OK", cmOK}, {"Alt-K", kbAltK, nullptr, cmOK}}},
        {mfInformation | mfYesButton | mfNoButton,
         "Information",
         {"Ja", "Nein"},
         {{"Enter", kbEnter, nullptr, cmYes},
          {"click", 0, "Nein", cmNo},
          {"Esc", kbEsc, nullptr, cmCancel}}},
        {mfWarning | mfYesButton | mfNoButton,
         "Warnung",
         {"Ja", "Nein"},
         {{"Alt-N", kbAltN, nullptr, cmNo},
          {"Esc", kbEsc, nullptr, cmCancel},
          {"close icon", 0, "[■]", cmCancel}}},
    };
    for (const BoxCase& c : cases) {
        for (const Answer& a : c.answers) {
            SCOPED_TRACE(std::string(c.title) + " / " + a.what);
            bool seen = false;
            // Queued ahead of the answer, so it runs while the box is on the screen. The flag
            // proves afterwards that the step ran at all; without it, a box that never showed
            // would skip these checks silently.
            driver.pushStep([&] {
                seen = true;
                int top = rowOf(" " + std::string(c.title) + " ");
                // A failing ASSERT returns from this lambda only, so the answer queued behind it
                // still closes the box.
                ASSERT_GE(top, 0) << driver.screenText();
                int left = columnOf(top, "╔");
                int right = columnOf(top, "╗");
                ASSERT_GE(left, 0);
                // The title is centred on the frame.
                int titleAt = columnOf(top, c.title);
                // size() counts bytes, which equal screen cells here because the titles are plain
                // ASCII.
                int titleEnd = titleAt + static_cast<int>(std::string(c.title).size());
                // The left distance includes the corner cell and the right one does not, so
                // perfect centring gives 1, not 0. With corners at 10 and 29 and a title of 6
                // cells at 17, the distances are 7 and 6. The limit of 2 leaves one cell for
                // rounding.
                EXPECT_LE(std::abs((titleAt - left) - (right - titleEnd)), 2);
                int buttonRow = rowOf(" " + c.buttons.front() + " ");
                ASSERT_GT(buttonRow, top);
                // Buttons in order, the group centred between the frame's sides.
                int previous = -1;
                // Starting from -1, a label that is not found fails the comparison as well as one
                // that stands out of order.
                for (const std::string& b : c.buttons) {
                    int at = columnOf(buttonRow, b);
                    EXPECT_GT(at, previous) << b;
                    previous = at;
                }
                // One cell is taken off for the blank before the label, which belongs to the
                // button.
                int first = columnOf(buttonRow, c.buttons.front()) - 1;
                int last = columnOf(buttonRow, c.buttons.back()) +
                           static_cast<int>(c.buttons.back().size());
                // Each button is 10 cells with its shadow; allow for the title's place in it.
                EXPECT_LE(std::abs((first - left) - (right - last)), 6)
                    << driver.rowText(buttonRow);
            });
            // Tab moves from OK to the next button, Abbr., and Enter presses it, hence cmCancel in
            // the table.
            if (a.key == kbTab) {
                driver.pushKey(kbTab);
                driver.pushKey(kbEnter);
            } else if (a.key != 0) {
                driver.pushKey(a.key);
            } else {
                // The position is known only once the box is drawn, so the click is worked out
                // inside a step and queued from there while the modal call is running.
                driver.pushStep([&] {
                    std::string name = a.click;
                    // Button labels are searched with a blank on either side, so that text
                    // elsewhere is not taken for a button. The close icon is searched as it
                    // stands, and one cell is added to hit its middle instead of the bracket.
                    int row = rowOf(name[0] == '[' ? name : " " + name + " ");
                    ASSERT_GE(row, 0);
                    int x = columnOf(row, a.click) + (name[0] == '[' ? 1 : 0);
                    driver.pushClick(x, row);
                });
            }
            // Blocks until the queued answer closes the box. The \x03 at the start of the second
            // line marks it as centred.
            EXPECT_EQ(messageBox("Eine Meldung\n\x03zentriert", c.options), a.expected);
            EXPECT_TRUE(seen);
        }
    }
}

// Uses the overload that takes the options first and then a printf-like format. The positions are
// stored by the step and compared after the box has closed.
TEST_F(MessageBoxes, FormatsItsTextAndCentresMarkedLines) {
    int plainAt = -1, centredAt = -1, left = -1, right = -1;
    driver.pushStep([&] {
        int y = rowOf("12 Dateien");
        ASSERT_GE(y, 0) << driver.screenText();
        plainAt = columnOf(y, "12 Dateien");
        left = columnOf(y, "║");
        centredAt = columnOf(y + 1, "mitte");
        right = columnOf(y + 1, "mitte ") + 5;
        std::string row = driver.rowText(y + 1);
        right = static_cast<int>(row.rfind("║"));
    });
    // Must follow the step in the queue, or the box would be gone before its text is measured.
    driver.pushKey(kbEnter);
    EXPECT_EQ(messageBox(mfInformation | mfOKButton, "%u Dateien\n\x03mitte", 12u), cmOK);
    // Unmarked text starts in the third cell after the frame's left side. The marked line below
    // must start clearly further right.
    EXPECT_EQ(plainAt, left + 3);
    EXPECT_GT(centredAt, plainAt + 10);
    // Brings the driver's screen up to date, since this check is made outside a step.
    app->flushScreen();
    EXPECT_EQ(rowOf("12 Dateien"), -1);  // the box is gone
}

using InputBoxes = ControlsTest;

// The buffer is an in and out argument: it supplies the initial text and is written back only when
// the box ends with cmOK.
TEST_F(InputBoxes, EditsTheBufferOnOkOnly) {
    struct Case {
        const char* what;
        const char* typed;
        ushort closeKey;
        ushort expected;
        const char* result;
    };
    const Case cases[] = {
        {"typing replaces the old text", "*.txt", kbEnter, cmOK, "*.txt"},
        {"Alt-K is OK too", "*.c", kbAltK, cmOK, "*.c"},
        {"Esc keeps the old text", "*.bak", kbEsc, cmCancel, "*.*"},
        {"the limit holds", "123456789012345678", kbEnter, cmOK, "1234567890123"},
    };
    for (const Case& c : cases) {
        // The limit of 14 passed below includes the terminating zero, so 13 characters survive:
        // the 18 typed digits end as "1234567890123".
        char mask[15] = "*.*";
        std::string title, labelRow;
        // Runs before the typed text arrives, so labelRow still shows the old mask, which the last
        // check of the loop relies on.
        driver.pushStep([&] {
            int y = rowOf("Datei Markieren");
            ASSERT_GE(y, 0) << driver.screenText();
            title = driver.rowText(y);
            labelRow = driver.rowText(y + 2);
            // 60 x 8, in the middle of the 80 x 23 desktop.
            EXPECT_EQ(columnOf(y, "╔"), 10);
            // The desktop starts at screen row 1, and 23 rows less the 8 of the box leave 15, of
            // which 7 go above it.
            EXPECT_EQ(y, 1 + 7);
            EXPECT_GE(rowOf(" OK "), y + 5);
            EXPECT_GT(columnOf(rowOf(" OK "), "Abbr."), columnOf(rowOf(" OK "), "OK"));
        });
        driver.pushText(c.typed);
        driver.pushKey(c.closeKey);
        EXPECT_EQ(inputBox("Datei Markieren", "Datei Maske:", mask, 14), c.expected) << c.what;
        EXPECT_STREQ(mask, c.result) << c.what;
        EXPECT_NE(labelRow.find("Datei Maske:  *.*"), std::string::npos) << labelRow;
    }
}

// A temporary tree with a, b/c and a hidden .h, and the test's own current directory.
class ChDirDialog : public ControlsTest {
  protected:
    // The history is emptied so that entries counted later come from the running test.
    void SetUp() override {
        ControlsTest::SetUp();
        clearHistory();
        // current_path() gives a path with symbolic links resolved. The root is resolved too, or
        // the string comparisons would fail where the temporary folder lies behind a link.
        root = std::filesystem::canonical(temp.root()).string();
        for (const char* d : {"/a", "/b", "/b/c", "/.h"})
            ASSERT_EQ(mkdir((root + d).c_str(), 0700), 0);
        saved = std::filesystem::current_path();
        std::filesystem::current_path(root);
    }
    // Leaves the temporary tree before the temp member is destroyed, so the process does not stay
    // in a directory of that tree.
    void TearDown() override {
        std::filesystem::current_path(saved);
        ControlsTest::TearDown();
    }
    std::string cwd() const { return std::filesystem::current_path().string(); }
    // Executes the dialog on the desktop, then destroys it. The pointer is dead afterwards; steps
    // that use it are fine because they run inside execView().
    ushort run(TChDirDialog* d) {
        ushort r = TProgram::deskTop->execView(d);
        TView::destroy(d);
        return r;
    }

    test_support::TempFolder temp{"gx-chdir"};
    std::string root;
    std::filesystem::path saved;
};

TEST_F(ChDirDialog, ShowsTheTreeThroughTheCurrentDirectory) {
    auto* d = new TChDirDialog(cdNormal, 1005);
    EXPECT_STREQ(d->dirInput->text(), root.c_str());
    std::vector<std::string> entries;
    // The list is already filled by the constructor, so it can be read before the dialog is run.
    for (int i = 0; i < d->dirList->range; ++i)
        entries.push_back(d->dirList->getText(i, 255));
    std::vector<std::string> expected{"/"};
    std::string indent;
    std::filesystem::path walked("/");
    // Builds one line for each directory on the way down, indented two more cells per level. A
    // root of /tmp/x gives "/", "└─┬tmp", "  └─┬x", and then a and b indented by four.
    for (const auto& part : std::filesystem::path(root).relative_path()) {
        expected.push_back(indent + "└─┬" + part.string());
        indent += "  ";
    }
    expected.push_back(indent + "├──a");
    expected.push_back(indent + "└──b");  // hidden directories are left out
    EXPECT_EQ(entries, expected);
    // The focus starts on the current directory, so one Down reaches its first subdirectory.
    EXPECT_EQ(d->dirList->focused, d->dirList->currentEntry());

    std::string screen;
    // The text is copied while the dialog is visible, as Esc removes it before the checks below.
    driver.pushStep([&] { screen = driver.screenText(); });
    driver.pushKey(kbEsc);
    EXPECT_EQ(run(d), cmCancel);
    EXPECT_NE(screen.find("Verzeichniswahl"), std::string::npos);
    EXPECT_NE(screen.find("Verz.-Name:"), std::string::npos);
    EXPECT_NE(screen.find("Verz.-Baum:"), std::string::npos);
    EXPECT_NE(screen.find("Wechseln"), std::string::npos);
    EXPECT_NE(screen.find("Zurück"), std::string::npos);
    EXPECT_EQ(screen.find("Hilfe"), std::string::npos);
    EXPECT_EQ(cwd(), root);
}

// A script only queues input; run() then plays it. It gets the dialog so that steps can ask the
// list for positions and for the directory shown.
TEST_F(ChDirDialog, ChoosingByTypingKeysAndMouse) {
    struct Case {
        const char* what;
        std::function<void(TChDirDialog*)> script;
        std::string expectedCwd;
    };
    const std::vector<Case> cases = {
        {"typed relative path",
         [&](TChDirDialog*) {
             // Typing replaces the path in the name field, and the relative path is resolved from
             // the root.
             driver.pushText("b/c");
             driver.pushKey(kbEnter);
         },
         root + "/b/c"},
        {"typed absolute path with Alt-K",
         [&](TChDirDialog*) {
             driver.pushText((root + "/a").c_str());
             driver.pushKey(kbAltK);
         },
         root + "/a"},
        {"walking the tree with the keys",
         [&](TChDirDialog*) {
             driver.pushKey(kbAltB);  // to the tree
             driver.pushKey(kbDown);  // a
             driver.pushKey(kbDown);  // b
             driver.pushKey(kbEnter);
         },
         root + "/b"},
        {"down the tree with Space, then into c",
         [&](TChDirDialog*) {
             driver.pushKey(kbAltB);
             driver.pushKey(kbDown);
             driver.pushKey(kbDown);
             driver.pushText(" ");  // opens b: its entry c follows
             driver.pushKey(kbDown);
             driver.pushKey(kbEnter);
         },
         root + "/b/c"},
        {"a click on an entry, then OK",
         [&](TChDirDialog* d) {
             // d is captured by value because the step runs after the script function has returned
             // and its parameter is gone.
             driver.pushStep([&, d] {
                 // The entry's index serves as its row in the list, so a lies one below the
                 // current directory and b two below. makeGlobal() turns that into screen
                 // coordinates for the driver.
                 TPoint at = d->dirList->makeGlobal({2, d->dirList->currentEntry() + 1});
                 driver.pushClick(at.x, at.y);
                 driver.pushKey(kbAltK);
             });
         },
         root + "/a"},
        {"double click opens, Wechseln after typing",
         [&](TChDirDialog* d) {
             driver.pushStep([&, d] {
                 TPoint at = d->dirList->makeGlobal({2, d->dirList->currentEntry() + 2});
                 driver.pushClick(at.x, at.y);
                 driver.pushClick(at.x, at.y, meDoubleClick);
                 // Queued behind the two clicks, so it sees the list after the double click has
                 // opened b.
                 driver.pushStep([&, d] { EXPECT_EQ(d->dirList->directory(), root + "/b"); });
                 driver.pushKey(kbAltN);
                 // Resolved against b, the directory the dialog shows, although the process is
                 // still in the root, which has no c.
                 driver.pushText("c");
                 driver.pushKey(kbAltW);
                 driver.pushStep([&, d] {
                     EXPECT_EQ(d->dirList->directory(), root + "/b/c");
                     EXPECT_EQ(cwd(), root);  // only OK changes the directory
                 });
                 driver.pushKey(kbEnter);
             });
         },
         root + "/b/c"},
    };
    for (const Case& c : cases) {
        // The previous case left the process in the directory it chose. This must come before the
        // constructor, which takes the current directory as its starting point.
        std::filesystem::current_path(root);
        auto* d = new TChDirDialog(cdNormal, 1005);
        c.script(d);
        EXPECT_EQ(run(d), cmOK) << c.what;
        EXPECT_EQ(cwd(), c.expectedCwd) << c.what;
        // Leftover input would mean that the dialog closed earlier than the script intended, and
        // it would leak into the next case.
        EXPECT_EQ(driver.pendingCount(), 0u) << c.what;
    }
    // OK recorded the typed directories in the history list.
    EXPECT_GT(historyCount(1005), 0);
}

// Enter is used twice with different effect: the first confirms the wrong name and brings up the
// error box, the second answers that box. Esc is then needed to leave the dialog itself.
TEST_F(ChDirDialog, AMissingDirectoryIsRefusedAndTheDialogStays) {
    auto* d = new TChDirDialog(cdNormal, 1005);
    bool boxShown = false, stillOpen = false;
    driver.pushText("fehlt");
    driver.pushKey(kbEnter);
    driver.pushStep(
        [&] { boxShown = rowOf("Ungültiges Verzeichnis") >= 0 && rowOf(" Fehler ") >= 0; });
    driver.pushKey(kbEnter);  // closes the message box
    driver.pushStep(
        [&] { stillOpen = rowOf("Verzeichniswahl") >= 0 && rowOf("Ungültiges Verzeichnis") < 0; });
    driver.pushKey(kbEsc);
    EXPECT_EQ(run(d), cmCancel);
    EXPECT_TRUE(boxShown) << driver.screenText();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(cwd(), root);

    // Revert brings the tree back to the current directory.
    d = new TChDirDialog(cdNormal, 1005);
    // Moves only the list; the process stays in the root, which is what Alt-Z has to return to.
    d->dirList->newDirectory(root + "/b");
    driver.pushKey(kbAltZ);
    driver.pushStep([&] { EXPECT_EQ(d->dirList->directory(), root); });
    driver.pushKey(kbEsc);
    run(d);
}

using CriticalErrors = ControlsTest;

// True means retry and false means fail. The row is copied by a step because the prompt exists
// only while it waits for a key.
TEST_F(CriticalErrors, PromptOnTheBottomRowEnterRetriesEscFails) {
    std::string row;
    std::vector<uchar> attrs;
    driver.pushStep([&] {
        row = driver.rowText(24);
        attrs = driver.rowAttrs(24);
    });
    driver.pushKey(kbEnter);
    EXPECT_TRUE(reportCriticalError(0x02, "A:"));  // through the DOS layer's hook
    EXPECT_NE(row.find("Diskette in Laufwerk a nicht bereit"), std::string::npos) << row;
    EXPECT_NE(row.find("Enter Wiederholen  Esc Abbruch "), std::string::npos) << row;
    // The 7 letters of "Abbruch" and one blank make 8 cells.
    EXPECT_EQ(row.size() - row.rfind("Abbruch"), 8u);   // right-aligned, one blank after
    std::size_t enter = row.find("Enter Wiederholen");  // the row is ASCII: bytes are cells
    ASSERT_NE(enter, std::string::npos);
    EXPECT_EQ(attrs[enter], 0x74);  // the keys highlighted
    // "Enter" takes offsets 0 to 4 and the blank 5, so offset 6 is the first letter of the
    // description, in the normal colour.
    EXPECT_EQ(attrs[enter + 6], 0x70);

    driver.pushKey(kbEsc);
    EXPECT_FALSE(criticalError(0x0B, '/'));
    // The texts keep their %c; the drive letter is filled in only when the prompt is shown.
    EXPECT_STREQ(criticalErrorText(0x0B), "Fehler beim Lesen auf Laufwerk %c");
    EXPECT_STREQ(criticalErrorText(0x00), "Diskette in Laufwerk %c schreibgeschützt");

    // Switched off (around a shell) it fails without asking.
    setCriticalErrorHandlerActive(false);
    // Serves as a probe: a prompt would consume this key and return true. It is still pending
    // afterwards, which shows that nothing was asked.
    driver.pushKey(kbEnter);
    EXPECT_FALSE(criticalError(0x02, 'a'));
    EXPECT_EQ(driver.pendingCount(), 1u);
    // The switch is not part of the fixture, so it is set back for whatever runs next.
    setCriticalErrorHandlerActive(true);
    // The status line is back.
    app->flushScreen();
    EXPECT_EQ(driver.rowText(24).find("Laufwerk"), std::string::npos);
}

}  // namespace
