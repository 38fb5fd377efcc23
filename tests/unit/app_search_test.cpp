// The search command from the keyboard: choosing the trees, its endings, the summary.
#include <sys/stat.h>
#include <utime.h>

#include "support/app_fixture.h"

#include "platform/dos/directory_list.h"
#include "src/app/commands.h"
#include "src/panels/result_viewer.h"

namespace app_test {
namespace {

// The files are made so that only content separates them: "gleich" and "anders" have the same
// length, and the time stamps agree. A search of "tree" alone finds one pair, and adding "other"
// brings in a third equal file.
class SearchCommand : public AppFixture {
  public:
    // Two equal files (one deeper) and one other file, all with the same time stamp.
    void makeTree() {
        for (const std::string& path :
             {file("tree/a/eins.txt", "gleich\n"), file("tree/a/b/zwei.txt", "gleich\n"),
              file("tree/c/drei.txt", "anders\n"), file("other/a/eins.txt", "gleich\n")}) {
            struct utimbuf times {
                1715000000, 1715000000
            };
            utime(path.c_str(), &times);
        }
    }
};

TEST_F(SearchCommand, OneTreeReportsFilesAndPairsAndFillsThePanels) {
    makeTree();
    start();
    driver.pushKey(kbF2);
    choose(root + "/tree");
    expectOnScreen("Möchten Sie ein zweites Verzeichnis anwählen ?");
    driver.pushText("n");
    expectOnScreen("3 Dateien wurden untersucht.");
    // The summary counts files and not pairs: the single pair makes 2.
    expectOnScreen("2 Dateien mit identischem Inhalt und Datum gefunden.");
    expectOnScreen("Benötigte Zeit:");
    driver.pushKey(kbEnter);
    driver.pushStep([&] {
        // The shallower file stands on the left, full paths, row 0 current.
        EXPECT_NE(driver.rowText(2).find(root + "/tree/a/eins.txt"), std::string::npos)
            << driver.screenText();
        // The deeper file of the pair stands in the same row of the other panel.
        EXPECT_NE(driver.rowText(2).find(root + "/tree/a/b/zwei.txt"), std::string::npos);
    });
    run();
    // With a single tree both panels get the same root.
    EXPECT_EQ(leftRoot, root + "/tree");
    EXPECT_EQ(rightRoot, root + "/tree");
    EXPECT_EQ(pairCount, 1);
    EXPECT_TRUE(TView::commandEnabled(cmViewFile));
    EXPECT_TRUE(TView::commandEnabled(cmSortBySize));
    // Walking through the directory dialog must not leave the process in another directory.
    EXPECT_EQ(currentDirectory(), root);  // the program's own directory is kept
}

TEST_F(SearchCommand, TwoTreesPairOnlyAcrossAndFillBothTitles) {
    makeTree();
    start();
    driver.pushKey(kbF2);
    choose(root + "/tree");
    driver.pushText("j");
    choose(root + "/other");
    expectOnScreen("4 Dateien wurden untersucht.");
    // Both equal files of "tree" pair with the one in "other", and each pair counts as two files,
    // so that one is counted twice. The match inside "tree" does not count; it would make three
    // pairs.
    expectOnScreen("4 Dateien mit identischem Inhalt und Datum gefunden.");
    driver.pushKey(kbEnter);
    run();
    EXPECT_EQ(leftRoot, root + "/tree");
    EXPECT_EQ(rightRoot, root + "/other");
    ASSERT_EQ(pairCount, 2);
    for (int i = 0; i < pairCount; ++i) {
        EXPECT_EQ(std::string(leftItems[i].path.get()).rfind(root + "/tree/", 0), 0u);
        // The only file of the second tree is the partner in both pairs.
        EXPECT_EQ(std::string(rightItems[i].path.get()), root + "/other/a/eins.txt");
    }
}

TEST_F(SearchCommand, RightPanelSelectedTakesTheFirstDirectory) {
    makeTree();
    start();
    driver.pushKey(kbTab);  // the right panel becomes the selected one
    driver.pushKey(kbF2);
    driver.pushStep([&] {
        // The first dialog opens at column 30 (desktop row 2 is screen row 3).
        EXPECT_NE(driver.rowText(3).find("Verzeichniswahl"), std::string::npos);
        EXPECT_EQ(driver.cell(30, 3).ch, U'╔') << driver.screenText();
    });
    // The first choice belongs to the selected panel, here the right one, and the second to the
    // other panel. The roots are therefore the reverse of the test before.
    choose(root + "/tree");
    driver.pushText("j");
    choose(root + "/other");
    driver.pushKey(kbEnter);
    run();
    EXPECT_EQ(rightRoot, root + "/tree");
    EXPECT_EQ(leftRoot, root + "/other");
    ASSERT_GT(pairCount, 0);
    // The items must change sides together with the roots, or a title would stand over files of
    // the other tree.
    EXPECT_EQ(std::string(leftItems[0].path.get()), root + "/other/a/eins.txt");
}

// How the command ends, and what the result commands and the titles are afterwards.
TEST_F(SearchCommand, EarlyEndingsKeepTheEarlierResults) {
    // The script holds just the keys that follow the F2 of a second search; name identifies the
    // case in a failure message.
    struct Case {
        const char* name;
        std::function<void(SearchCommand&)> script;
    };
    const Case cases[] = {
        {"first dialog cancelled", [](SearchCommand& t) { t.driver.pushKey(kbEsc); }},
        {"cancel at the question",
         [](SearchCommand& t) {
             // Picks a directory other than the one searched before, so that a title or root taken
             // over too early would show up in the checks.
             t.choose(t.root + "/other");
             t.driver.pushKey(kbEsc);
         }},
        {"second dialog cancelled",
         [](SearchCommand& t) {
             t.choose(t.root + "/other");
             t.driver.pushText("j");
             t.expectOnScreen("Verzeichniswahl");
             t.driver.pushKey(kbEsc);
         }},
        {"equal directories, no repetition",
         [](SearchCommand& t) {
             t.choose(t.root + "/other");
             t.driver.pushText("j");
             // The same directory twice brings up the error and the offer to repeat, which "n"
             // turns down.
             t.choose(t.root + "/other");
             t.expectOnScreen("Beide Verzeichnisse dürfen nicht gleich sein!");
             t.expectOnScreen("Möchten Sie wiederholen ?");
             t.driver.pushText("n");
         }},
    };
    makeTree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        // A first search leaves results behind.
        driver.pushKey(kbF2);
        // This search finds one pair in "tree", the state that each ending has to preserve.
        choose(root + "/tree");
        driver.pushText("n");
        driver.pushKey(kbEnter);
        driver.pushKey(kbF2);
        c.script(*this);
        run();
        EXPECT_EQ(leftRoot, root + "/tree");
        EXPECT_EQ(rightRoot, root + "/tree");
        // The titles on the screen are those texts again, not the directory chosen meanwhile.
        EXPECT_NE(driver.regionText(0, 1, 40, 2).find(" " + root + "/tree "), std::string::npos)
            << driver.screenText();
        EXPECT_NE(driver.regionText(40, 1, 80, 2).find(" " + root + "/tree "), std::string::npos)
            << driver.screenText();
        EXPECT_EQ(pairCount, 1);
        // The commands for results must stay usable, since the earlier pairs are still there.
        EXPECT_TRUE(TView::commandEnabled(cmDeleteMarked));
        EXPECT_EQ(currentDirectory(), root);
        app.reset();
        // Results, roots and command states outlive the application object, so each round clears
        // them; otherwise the next case could pass on what this one left.
        releaseResults();
        leftRoot.clear();
        rightRoot.clear();
        TView::resetCommands();
    }
}

TEST_F(SearchCommand, EqualDirectoriesCanBeChosenAgain) {
    makeTree();
    start();
    driver.pushKey(kbF2);
    choose(root + "/tree");
    driver.pushText("j");
    choose(root + "/tree");
    // Repeating starts again at the first directory, which is why "tree" is chosen once more
    // before the question about a second one.
    driver.pushText("j");  // repeat
    choose(root + "/tree");
    driver.pushText("j");
    choose(root + "/other");
    expectOnScreen("4 Dateien wurden untersucht.");
    driver.pushKey(kbEnter);
    run();
    // The same 2 pairs as when two different directories are chosen at once, so the rejected
    // attempt leaves nothing behind.
    EXPECT_EQ(pairCount, 2);
}

TEST_F(SearchCommand, NoPairsLeavesTheResultCommandsDisabled) {
    file("tree/x.txt", "eins");
    file("tree/y.txt", "zwei");
    // Comparing by name alone, x.txt and y.txt do not match, and the summary speaks of names
    // instead of content and date.
    searchOptions.compareMode = modeName;
    start();
    driver.pushKey(kbF2);
    choose(root + "/tree");
    driver.pushText("n");
    expectOnScreen("2 Dateien wurden untersucht.");
    expectOnScreen("0 Dateien mit identischem Namen gefunden.");
    driver.pushKey(kbEnter);
    run();
    EXPECT_EQ(pairCount, 0);
    // A search that ends normally but finds nothing must not enable the commands that need a
    // current pair.
    EXPECT_FALSE(TView::commandEnabled(cmViewFile));
}

}  // namespace
}  // namespace app_test
