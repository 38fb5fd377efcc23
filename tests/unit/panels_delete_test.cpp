/*
 * Checks how deleteMarkedPairs removes the marked files of one panel and when it must refuse. Each
 * test creates real files in a temporary folder, loads them as pairs into the global result
 * arrays, sets mark bits and queues the answers the prompts will give. It then compares the disk,
 * the surviving pairs and the recorded box texts. The order matters: files must exist before
 * setPairs, and any tampering comes after it. Because the arrays and pairCount are global, the
 * fixture empties them after every test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/tui/dialogs/message_box.h"
#include "src/panels/mark_and_delete.h"
#include "support/panel_fixtures.h"

using panels_test::exists;
using panels_test::ScriptedPrompts;
using panels_test::setPairs;
using panels_test::TempFolder;

namespace {

// The literal is split after \x03 because a hex escape takes every hex digit that follows: joined
// up, "\x031" and "\x03D" would each become one wrong character.
const char* const skippedOne =
    "\x03"
    "1 Datei nicht gelöscht:\n\x03Gegenstück fehlt oder\n\x03"
    "Datei wurde geändert.";

// The same contents under the same name, but another file (made before the old one goes, so
// its inode cannot be reused).
void replaceFile(const std::string& path) {
    std::ofstream(path + ".new", std::ios::binary) << "data";
    std::filesystem::rename(path + ".new", path);
}

class DeleteMarked : public ::testing::Test {
  protected:
    void TearDown() override { releaseResults(); }

    void mark(ResultItem* items, std::initializer_list<int> which) {
        // Sets the flag directly and keeps no running totals; deleteMarkedPairs still asks with
        // the right number, so its count comes from the flags.
        for (int i : which) {
            items[i].flags |= itemMarked;
        }
    }
    // Returns a copy, which stays usable after the pair has moved or gone. Ask only for items that
    // still hold a path: a dropped item has a null one, and a std::string cannot be built from
    // null.
    std::string leftPath(int i) const { return leftItems[i].path.get(); }
    std::string rightPath(int i) const { return rightItems[i].path.get(); }
    // The texts asked after the first question.
    std::vector<std::string> laterTexts() const {
        std::vector<std::string> texts;
        for (std::size_t i = 1; i < prompts.asked.size(); ++i) {
            texts.push_back(prompts.asked[i].text);
        }
        return texts;
    }

    TempFolder dir;
    ScriptedPrompts prompts;
};

TEST_F(DeleteMarked, NothingMarkedOrDeclinedDeletesNothing) {
    setPairs({{dir.file("a/x", "1"), dir.file("b/x", "1")}});
    EXPECT_EQ(deleteMarkedPairs(leftItems, rightItems, prompts), 0);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "\x03Keine Dateien markiert.");
    EXPECT_EQ(prompts.asked[0].options, mfInformation | mfOKButton);

    mark(leftItems, {0});
    // Answers are set anew for each call, while asked keeps growing over the whole test, so this
    // question is entry 1 and not 0.
    prompts.answers = {cmNo};
    EXPECT_EQ(deleteMarkedPairs(leftItems, rightItems, prompts), 0);
    EXPECT_EQ(prompts.asked[1].text, "1 Datei ist markiert.\nMöchten Sie sie löschen ?");
    EXPECT_EQ(prompts.asked[1].options, mfInformation | mfYesButton | mfNoButton);
    prompts.answers = {cmCancel};  // Esc
    EXPECT_EQ(deleteMarkedPairs(leftItems, rightItems, prompts), 0);
    EXPECT_TRUE(exists(leftPath(0)));
    EXPECT_EQ(pairCount, 1);
}

TEST_F(DeleteMarked, MarkedFilesOfTheActivePanelOnly) {
    setPairs({{dir.file("a/1", "one"), dir.file("b/1", "one")},
              {dir.file("a/2", "two"), dir.file("b/2", "two")},
              {dir.file("a/3", "three"), dir.file("b/3", "three")}});
    mark(leftItems, {0, 2});
    mark(rightItems, {1, 2});  // the right panel's marks never delete anything here
    std::string kept = leftPath(1);
    prompts.answers = {cmYes};
    EXPECT_EQ(deleteMarkedPairs(leftItems, rightItems, prompts), 1);
    EXPECT_EQ(prompts.asked[0].text, "2 Dateien sind markiert.\nMöchten Sie sie löschen ?");
    EXPECT_EQ(prompts.asked.size(), 1u);
    EXPECT_FALSE(exists(dir.root() + "/a/1"));
    EXPECT_FALSE(exists(dir.root() + "/a/3"));
    for (const char* stays : {"/a/2", "/b/1", "/b/2", "/b/3"}) {
        EXPECT_TRUE(exists(dir.root() + stays)) << stays;
    }
    ASSERT_EQ(pairCount, 1);
    EXPECT_EQ(leftPath(0), kept);
    EXPECT_EQ(rightPath(0), dir.root() + "/b/2");
    // The 3 bytes are those of "two": right item 1 keeps its mark while it moves to index 0, and
    // the mark on the former right item 2 went with its pair.
    EXPECT_EQ(countMarked(rightItems, pairCount), (MarkTotals{3, 1}));  // partner of 3 left
    // The left item is unmarked and the right one marked, so the combined flags equal itemMarked
    // only when neither carries another bit.
    EXPECT_EQ(leftItems[0].flags | rightItems[0].flags, itemMarked);    // no drop bit stays
    EXPECT_EQ(leftItems[1].path, nullptr);  // dropped items released their paths
    EXPECT_EQ(rightItems[2].path, nullptr);
}

TEST_F(DeleteMarked, ReadOnlyFilesGoOnlyWhenTheUserSaysYes) {
    setPairs({{dir.file("a/keep", "k"), dir.file("b/keep", "k")},
              {dir.file("a/go", "g"), dir.file("b/go", "g")},
              {dir.file("a/plain", "p"), dir.file("b/plain", "p")}});
    chmod(leftPath(0).c_str(), 0444);
    chmod(leftPath(1).c_str(), 0444);
    mark(leftItems, {0, 1, 2});
    // The first answer confirms the whole deletion; the next two belong to keep and go. The
    // writable file plain raises no question, so three answers are enough.
    prompts.answers = {cmYes, cmNo, cmYes};
    EXPECT_EQ(deleteMarkedPairs(leftItems, rightItems, prompts), 1);
    EXPECT_EQ(laterTexts(), (std::vector<std::string>{
                                "Datei keep ist schreibgeschützt.\nSoll sie dennoch gelöscht "
                                "werden ?",
                                "Datei go ist schreibgeschützt.\nSoll sie dennoch gelöscht "
                                "werden ?"}));
    EXPECT_EQ(prompts.asked[1].options, mfWarning | mfYesButton | mfNoButton);
    EXPECT_TRUE(exists(dir.root() + "/a/keep"));
    EXPECT_FALSE(exists(dir.root() + "/a/go"));
    EXPECT_FALSE(exists(dir.root() + "/a/plain"));
    ASSERT_EQ(pairCount, 1);
    EXPECT_EQ(leftPath(0), dir.root() + "/a/keep");
    EXPECT_EQ(leftItems[0].flags, itemMarked);  // still marked
    struct stat info {};
    stat(leftPath(0).c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0444u);  // No leaves its mode alone
}

TEST_F(DeleteMarked, RefusedButWritableIsReportedAndStays) {
    // A folder under a file's name: deletion is refused although nothing is read-only.
    std::string folder = dir.root() + "/a/s\nub";  // a line break must not reach the box
    std::filesystem::create_directories(folder);
    setPairs({{folder, dir.file("b/s\nub", "")}});
    mark(leftItems, {0});
    prompts.answers = {cmYes};
    // The result is 1 though nothing was deleted: it tells that the user confirmed and the run
    // took place, as against 0 for nothing marked or a declined question.
    EXPECT_EQ(deleteMarkedPairs(leftItems, rightItems, prompts), 1);
    EXPECT_EQ(laterTexts(), (std::vector<std::string>{"\x03"
                                                      "Datei s?ub kann nicht gelöscht werden"}));
    EXPECT_EQ(prompts.asked[1].options, mfInformation | mfOKButton);
    EXPECT_TRUE(exists(folder));
    EXPECT_EQ(pairCount, 1);
}

TEST_F(DeleteMarked, FilesGoneAlreadyDropTheirPairsSilently) {
    setPairs({{dir.file("a/marked", "m"), dir.file("b/marked", "m")},
              {dir.file("a/shell", "s"), dir.file("b/shell", "s")},
              {dir.file("a/stay", "t"), dir.file("b/stay", "t")},
              {dir.file("a/go", "g"), dir.file("b/go", "g")}});
    // Both files vanish after the pairs are recorded. Pair 0 is marked and pair 1 is not, yet both
    // are dropped, so the clean-up covers unmarked pairs as well; with pair 3 deleted, only stay
    // remains.
    std::filesystem::remove(leftPath(0));
    std::filesystem::remove(leftPath(1));  // removed outside, never marked
    mark(leftItems, {0, 3});
    prompts.answers = {cmYes};
    EXPECT_EQ(deleteMarkedPairs(leftItems, rightItems, prompts), 1);
    EXPECT_EQ(prompts.asked.size(), 1u);
    ASSERT_EQ(pairCount, 1);
    EXPECT_EQ(leftPath(0), dir.root() + "/a/stay");
    EXPECT_EQ(rightPath(0), dir.root() + "/b/stay");
}

TEST_F(DeleteMarked, AFileInTwoPairsTakesBothAlong) {
    std::string shared = dir.file("a/x", "same");
    setPairs({{shared, dir.file("b/x", "same")}, {shared, dir.file("c/x", "same")}});
    // Only the first pair is marked; the second leaves because its left file is the same one and
    // is now gone.
    mark(leftItems, {0});
    prompts.answers = {cmYes};
    EXPECT_EQ(deleteMarkedPairs(leftItems, rightItems, prompts), 1);
    EXPECT_FALSE(exists(shared));
    EXPECT_EQ(pairCount, 0);
    EXPECT_TRUE(exists(dir.root() + "/b/x"));
    EXPECT_TRUE(exists(dir.root() + "/c/x"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(leftItems[i].path, nullptr);
        EXPECT_EQ(rightItems[i].path, nullptr);
    }
}

TEST_F(DeleteMarked, TheRightPanelDeletesItsOwnFiles) {
    setPairs({{dir.file("a/1", "1"), dir.file("b/1", "1")},
              {dir.file("a/2", "2"), dir.file("b/2", "2")}});
    mark(rightItems, {0, 1});
    prompts.answers = {cmYes};
    // The first array is the panel whose files are deleted, the second holds the partners that
    // must survive; swapping the two is all the right panel needs.
    EXPECT_EQ(deleteMarkedPairs(rightItems, leftItems, prompts), 1);
    EXPECT_EQ(pairCount, 0);
    EXPECT_TRUE(exists(dir.root() + "/a/1") && exists(dir.root() + "/a/2"));
    EXPECT_FALSE(exists(dir.root() + "/b/1") || exists(dir.root() + "/b/2"));
}

// The partner must still be the file that was compared, else the marked file may be the
// last copy.
TEST_F(DeleteMarked, NoDeletionWithoutTheComparedPartner) {
    struct Case {
        const char* what;
        void (*spoil)(const std::string& marked, const std::string& partner);
    } cases[] = {
        {"partner removed",
         [](const std::string&, const std::string& p) { std::filesystem::remove(p); }},
        {"partner rewritten",
         [](const std::string&, const std::string& p) {
             std::ofstream(p, std::ios::binary) << "different and longer";
         }},
        {"partner replaced", [](const std::string&, const std::string& p) { replaceFile(p); }},
        {"partner now a link to it",
         [](const std::string& m, const std::string& p) {
             // The name must be free before the link is made. The link then leads back to the
             // marked file, so deleting that file would leave no contents behind.
             std::filesystem::remove(p);
             std::filesystem::create_symlink(m, p);
         }},
        {"marked file replaced", [](const std::string& m, const std::string&) { replaceFile(m); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompts = {};
        setPairs({{dir.file("a/x", "data"), dir.file("b/x", "data")},
                  {dir.file("a/y", "more"), dir.file("b/y", "more")}});
        mark(leftItems, {0, 1});
        // Must follow setPairs, otherwise the spoiled state would be the recorded one.
        c.spoil(leftPath(0), rightPath(0));
        prompts.answers = {cmYes};
        EXPECT_EQ(deleteMarkedPairs(leftItems, rightItems, prompts), 1);
        EXPECT_TRUE(exists(dir.root() + "/a/x"));
        EXPECT_FALSE(exists(dir.root() + "/a/y"));  // the sound pair still goes
        EXPECT_EQ(laterTexts(), std::vector<std::string>{skippedOne});
        EXPECT_EQ(prompts.asked[1].options, mfWarning | mfOKButton);
        // The skipped pair leaves the list as well, although its marked file is still on disk.
        EXPECT_EQ(pairCount, 0);
        // Each case starts from empty folders; the link from the fourth case would otherwise still
        // stand at b/x when the fifth creates its files.
        std::filesystem::remove_all(dir.root() + "/a");
        std::filesystem::remove_all(dir.root() + "/b");
    }
}

TEST_F(DeleteMarked, CrossedPairsNeverLoseTheLastCopy) {
    // Two trees that overlap can list f against g and g against f.
    std::string f = dir.file("f", "same");
    std::string g = dir.file("g", "same");
    setPairs({{f, g}, {g, f}});
    mark(leftItems, {0, 1});
    prompts.answers = {cmYes};
    // Once one of the two files is deleted, the other pair's partner is missing and its marked
    // file is skipped: one deletion, one report.
    EXPECT_EQ(deleteMarkedPairs(leftItems, rightItems, prompts), 1);
    EXPECT_NE(exists(f), exists(g));  // exactly one copy left
    EXPECT_EQ(laterTexts(), std::vector<std::string>{skippedOne});
    EXPECT_EQ(pairCount, 0);
}

TEST_F(DeleteMarked, UnrecordedIdentityIsNeverDeleted) {
    setPairs({{dir.file("a/x", "d"), dir.file("b/x", "d")}});
    // The partner is intact here, so the missing identity alone must be enough to spare the file.
    leftItems[0].identity = {};
    mark(leftItems, {0});
    prompts.answers = {cmYes};
    EXPECT_EQ(deleteMarkedPairs(leftItems, rightItems, prompts), 1);
    EXPECT_TRUE(exists(dir.root() + "/a/x"));
}

}  // namespace
