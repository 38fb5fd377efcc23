// The application's own commands, run from scripted keys on the memory driver.
#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>

#include "support/app_fixture.h"

#include "src/app/commands.h"
#include "src/options/options_trailer.h"
#include "src/panels/result_viewer.h"

namespace app_test {
namespace {

// Each test queues keys, commands and checking steps first, and run() then plays them in that
// order. A check inside a step therefore sees the screen as the earlier keys left it, while checks
// after run() see the final state.
class Commands : public AppFixture {
  public:
    // One search of a tree with one pair, answered up to the panels.
    void searchOnePair() {
        // Equal content and equal times, so that the two files match when content and date are
        // compared.
        std::string a = file("data/x.txt", "gleich");
        std::string b = file("data/sub/y.txt", "gleich");
        for (const std::string& path : {a, b}) {
            struct utimbuf times {
                794412429, 794412429
            };  // 05.03.1995 14:07:09 UTC
            utime(path.c_str(), &times);
        }
        driver.pushKey(kbF2);
        choose(root + "/data");
        // "n" declines a second directory, and Enter closes the summary so that the panels are in
        // front.
        driver.pushText("n");
        driver.pushKey(kbEnter);
    }
};

TEST_F(Commands, FileInfoShowsNameSizeAndDateAligned) {
    // The expected time is written in UTC; tzset makes the C library take up the changed variable.
    setenv("TZ", "UTC", 1);
    tzset();
    start();
    searchOnePair();
    driver.pushKey(kbF4);
    // Three lines of 32 cells, the values right-aligned; DOS times count in two seconds.
    expectOnScreen("Datei: " + std::string(20, ' ') + "x.txt");
    // The file holds the 6 bytes of "gleich". The label fills 12 cells, as ö and ß take one each,
    // and 12 + 19 + 1 makes 32.
    expectOnScreen("Dateigröße: " + std::string(19, ' ') + "6");
    // The stamp ends in 9 seconds, which the two-second steps round down to 8.
    expectOnScreen("Datum:" + std::string(5, ' ') + "05.03.1995   14:07:08");
    driver.pushKey(kbEnter);
    run();
}

TEST_F(Commands, PathLengthShortensTheActivePanelOnlyAndToggles) {
    start();
    searchOnePair();
    driver.pushKey(kbCtrlF5);
    driver.pushStep([&] {
        // rfind from position 0 can match only at the start of the row, so the shortened path must
        // stand directly behind the frame.
        EXPECT_EQ(driver.rowText(2).rfind("║/x.txt", 0), 0u) << driver.rowText(2);
        EXPECT_NE(driver.rowText(2).find(root + "/data/sub/y.txt"), std::string::npos);
    });
    driver.pushKey(kbCtrlF5);
    // The same key again brings the full path back.
    driver.pushStep(
        [&] { EXPECT_NE(driver.rowText(2).find(root + "/data/x.txt"), std::string::npos); });
    run();
}

TEST_F(Commands, AboutBoxShowsTheProgramAndCloses) {
    start();
    driver.pushCommand(cmAbout);
    expectOnScreen("Info");
    expectOnScreen("Gemelox Version 1.4");
    driver.pushKey(kbEnter);
    // The text was on the screen before Enter, so its absence shows that the key closed the box.
    driver.pushStep([&] { EXPECT_FALSE(screenHas("Gemelox Version 1.4")); });
    run();
}

TEST_F(Commands, SaveOptionsNamesTheProgramFileWhenItCannotBeWritten) {
    if (geteuid() == 0) {
        // root writes read-only files: take the trailer away instead, which fails the same way.
        file("gemelox", "no trailer here");
    } else {
        // Takes the write permission from the owner as well, so that saving fails for an ordinary
        // user.
        chmod(programPath.c_str(), 0444);
    }
    start();
    driver.pushCommand(cmSaveOptions);
    expectOnScreen("Konnte Optionen nicht speichern.");
    expectOnScreen("Datei gemelox schreibgeschüzt?");
    driver.pushKey(kbEnter);
    run();
}

TEST_F(Commands, SaveOptionsWritesTheTrailerSilently) {
    SearchOptions loaded;
    // The result 1 here and 0 after the run tell a file that had no trailer from one that has it.
    ASSERT_EQ(readOptionsTrailer(programPath, loaded), 1);  // gives the file its trailer
    searchOptions.compareMode = modeName;
    searchOptions.minSize = 1234;
    start();
    driver.pushCommand(cmSaveOptions);
    driver.pushStep([&] { EXPECT_FALSE(screenHas("Fehler")); });
    run();
    // Reads the file again, so the two values below must have gone through the trailer and not
    // just stayed in searchOptions.
    ASSERT_EQ(readOptionsTrailer(programPath, loaded), 0);
    EXPECT_EQ(loaded.compareMode, modeName);
    EXPECT_EQ(loaded.minSize, 1234);
}

TEST_F(Commands, HelpWithoutHelpFileShowsItsPath) {
    start();
    driver.pushCommand(cmHelpContents);
    expectOnScreen("Hilfedatei");
    // The message has to name the path that was tried, not only say that the file is absent.
    expectOnScreen(helpPath);
    expectOnScreen("nicht gefunden !");
    driver.pushKey(kbEnter);
    run();
}

TEST_F(Commands, ShellCancelledDoesNothingAndOkRunsTheInterpreter) {
    // An interpreter that ends at once with success, so the test does not wait for input.
    setenv("COMSPEC", "/bin/true", 1);
    start();
    driver.pushCommand(cmDosShell);
    expectOnScreen("Sie wechseln ins Betiebssystem.");
    expectOnScreen("KB Speicher verfügbar.");
    driver.pushKey(kbEsc);
    // Cancelling must leave the screen driver alone; the count of 1 further down then belongs to
    // the confirmed call.
    driver.pushStep([&] { EXPECT_EQ(driver.suspendCount(), 0); });
    driver.pushCommand(cmDosShell);
    driver.pushKey(kbEnter);
    driver.pushStep([&] {
        EXPECT_EQ(driver.suspendCount(), 1);
        EXPECT_EQ(driver.resumeCount(), 1);
        EXPECT_TRUE(screenHas("Datei  Fenster  Sortieren")) << "redrawn after the shell";
    });
    run();
    // The environment belongs to the whole process, so later tests would otherwise inherit this
    // interpreter.
    unsetenv("COMSPEC");
}

TEST_F(Commands, ViewFileShowsTheCurrentFileUnderItsPathUntilEsc) {
    start();
    searchOnePair();
    driver.pushKey(kbF3);
    driver.pushStep([&] {
        EXPECT_NE(driver.rowText(1).find(root + "/data/x.txt"), std::string::npos)
            << driver.screenText();
        // Row 1 carries the window's title and row 2 the first line of the file, directly behind
        // the frame.
        EXPECT_EQ(driver.rowText(2).rfind("║gleich", 0), 0u) << driver.rowText(2);
    });
    driver.pushKey(kbEsc);
    // The right panel's path shows that the panels are visible again, as the viewer displayed only
    // the left file.
    driver.pushStep(
        [&] { EXPECT_NE(driver.rowText(2).find("/data/sub/y.txt"), std::string::npos); });
    run();
}

TEST_F(Commands, ViewFileOfAVanishedFileShowsTheErrorAndNoWindow) {
    start();
    searchOnePair();
    // Removed in a step and not directly, because the search has not run yet while the script is
    // being queued. The file must still exist when the pair is found.
    driver.pushStep([&] { std::remove((root + "/data/x.txt").c_str()); });
    driver.pushKey(kbF3);
    expectOnScreen("Invalid drive or directory");
    driver.pushKey(kbEnter);
    // After the error box is closed the panels are in front, with no viewer window over them.
    driver.pushStep(
        [&] { EXPECT_NE(driver.rowText(2).find("/data/sub/y.txt"), std::string::npos); });
    run();
}

TEST_F(Commands, HelpShowsTheHelpFile) {
    // This file is the only difference from the test without a help file.
    file("gemelox.HLP", "Erste Zeile der Hilfe\nZweite Zeile\n");
    start();
    driver.pushCommand(cmHelpContents);
    expectOnScreen("Hilfe");
    expectOnScreen("Erste Zeile der Hilfe");
    driver.pushKey(kbEsc);
    driver.pushStep([&] { EXPECT_FALSE(screenHas("Erste Zeile der Hilfe")); });
    run();
}

TEST_F(Commands, ResultCommandsStayDisabledUntilASearchFindsPairs) {
    start();
    driver.pushKey(kbF4);  // disabled: nothing happens
    driver.pushStep([&] { EXPECT_FALSE(screenHas("Dateigröße")); });
    run();
    // Command states are kept by TView and not by a window, so they can still be asked for after
    // the run.
    for (ushort command :
         {cmViewFile, cmFileInfo, cmMarkFiles, cmUnmarkFiles, cmDeleteMarked, cmPathLength,
          cmSortByDirectory, cmSortBySize, cmSortByDate, cmSortByExtension})
        EXPECT_FALSE(TView::commandEnabled(command)) << command;
    // These need no pairs and must be available from the start.
    for (ushort command :
         {cmDosShell, cmSearchOptions, cmSaveOptions, cmHelpContents, cmAbout, cmSearch})
        EXPECT_TRUE(TView::commandEnabled(command)) << command;
}

}  // namespace
}  // namespace app_test
