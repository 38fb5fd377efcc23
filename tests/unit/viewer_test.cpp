/*
 * Checks how a text file is cut into rows and how the window showing it behaves. The first tests
 * feed bytes straight to readViewerLines; the later ones use the whole application on a memory
 * screen. Those that show a window first queue keys, clicks and checking steps in the driver, then
 * create the window through validView and run it with execView, which works through the queue
 * until Esc closes the window. What the steps saw is kept in locals and compared afterwards.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tui/screen/memory_driver.h"
#include "platform/tui/util/object_stream.h"
#include "platform/tui/views/scroll_bar.h"
#include "src/app/compare_app.h"
#include "src/framework/framework_texts.h"
#include "src/viewer/file_viewer.h"
#include "src/viewer/file_window.h"
#include "src/viewer/viewer_lines.h"
#include "tests/unit/support/temp_folder.h"

namespace {

// Runs content through readViewerLines and returns the rows as copies, because the collection ends
// with this function. The buffer is opened for reading only, so the const_cast never leads to a
// write.
std::vector<std::string> linesOf(const std::string& content, int* longest = nullptr) {
    std::FILE* file = fmemopen(const_cast<char*>(content.data()), content.size(), "rb");
    // fmemopen may refuse a buffer of size zero, so /dev/null serves as the empty file.
    if (content.empty())
        file = std::fopen("/dev/null", "rb");
    TViewerLines lines;
    int width = readViewerLines(file, lines);
    std::fclose(file);
    if (longest)
        *longest = width;
    std::vector<std::string> result;
    for (ccIndex i = 0; i < lines.getCount(); ++i)
        result.push_back(lines.line(i));
    return result;
}

using Lines = std::vector<std::string>;

// A row holds at most 256 bytes. A line end straight after a full row belongs to that row and adds
// no empty one. The Ctrl-Z text is split into two literals because the c after \x1a would
// otherwise count as a further hex digit.
TEST(ViewerLinesTest, ReadsTextLikeDos) {
    const std::string a256(256, 'a'), a300(300, 'b');
    const struct {
        const char* name;
        std::string content;
        Lines lines;
    } cases[] = {
        {"empty file", "", {}},
        {"last line without line end", "one\ntwo", {"one", "two"}},
        {"line end at the end adds no line", "one\ntwo\n", {"one", "two"}},
        {"empty lines stay", "\n\nx\n\n", {"", "", "x", ""}},
        {"CR before LF dropped, lone CR kept", "a\r\nb\rc\r\n", {"a", "b\rc"}},
        {"Ctrl-Z ends the text",
         "a\nb\x1a"
         "c\nd\n",
         {"a", "b"}},
        {"300 characters: 256 and 44",
         a300 + "\nz",
         {std::string(256, 'b'), std::string(44, 'b'), "z"}},
        {"256 characters and LF: one row", a256 + "\nz", {a256, "z"}},
        {"256 characters and CR LF: one row", a256 + "\r\n", {a256}},
        {"tab kept as it is", "a\tb", {"a\tb"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linesOf(c.content), c.lines) << c.name;

    int longest = 0;
    // The width is that of the longest row after cutting, so 300 characters report 256.
    linesOf("ab\n" + a300, &longest);
    EXPECT_EQ(longest, 256);
}

// A cut inside a UTF-8 character moves the whole character to the next row.
TEST(ViewerLinesTest, CutKeepsUtf8CharactersWhole) {
    const std::string euro = "\xE2\x82\xAC";
    // The three bytes of the euro sign would end at 257, one past the limit, so the first row
    // stops at 254.
    Lines lines = linesOf(std::string(254, 'x') + euro + "y");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(254, 'x'));
    EXPECT_EQ(lines[1], euro + "y");
    // Bytes that are no UTF-8 are cut where they fall.
    lines = linesOf(std::string(255, 'x') + "\xE2\x41");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 256u);
}

TEST(ViewerLinesTest, StopsAtTheCollectionLimit) {
    std::string content;
    // Ten lines more than a collection can hold; the surplus is dropped and the rows read so far
    // are kept.
    for (int i = 0; i < maxCollectionSize + 10; ++i)
        content += "l\n";
    Lines lines = linesOf(content);
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(maxCollectionSize));
}

}  // namespace

namespace {

// The program on an 80 x 25 memory screen, and a temp folder for the files it shows.
class FileWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        installGermanTexts();
        app = std::make_unique<TCompareApp>(driver, driver);
    }
    // Destroys the application while the driver and the temp folder still exist.
    void TearDown() override { app.reset(); }

    std::string file(const std::string& name, const std::string& content) {
        return temp.file(name, content);
    }
    // The viewer's part of a screen row (inside the frame).
    std::string inner(int y) const { return driver.regionText(1, y, 79, y + 1); }
    // Takes the number of blanks to add, not a total width, because size() counts bytes: "Größe Σ"
    // fills 7 cells but has more bytes. Text cells and blanks must add up to 78.
    static std::string padded(const std::string& text, int cells) {
        return text + std::string(static_cast<std::size_t>(cells), ' ');
    }

    TMemoryDriver driver{80, 25, true};
    std::unique_ptr<TCompareApp> app;
    test_support::TempFolder temp{"gx-viewer"};
    std::string folder = temp.root();
};

// Screen rows 2..22 show the file, 78 columns wide; row 23 holds the horizontal bar.
TEST_F(FileWindowTest, ShowsTheFileAndScrollsByKeysAndMouse) {
    std::string content;
    for (int i = 0; i < 40; ++i)
        content += "Zeile " + std::to_string(i) + "\r\n";
    // The 300 x become two rows of 256 and 44, so the file has 40 + 2 + 3 = 45 rows.
    content += std::string(300, 'x') +
               "\n\tTab\nGr\xC3\xB6\xC3\x9F"
               "e \xE4\nEnde";
    std::string path = file("text.txt", content);

    std::vector<std::vector<std::string>> seen;
    // Queues a step that stores the given rows. The list is captured by value because the step
    // runs long after this call has returned.
    auto snapshot = [&](std::vector<int> rows) {
        driver.pushStep([this, rows, &seen] {
            std::vector<std::string> texts;
            for (int y : rows)
                texts.push_back(inner(y));
            seen.push_back(texts);
        });
    };
    snapshot({1, 2, 22});
    driver.pushKey(kbDown);
    snapshot({2});
    driver.pushClick(79, 22);  // the vertical bar's down arrow
    snapshot({2});
    driver.pushClick(77, 23);  // the horizontal bar's right arrow
    snapshot({2});
    driver.pushKey(kbCtrlPgDn);
    // Home undoes the one column scrolled by the click on the horizontal bar, so the last page is
    // seen from column 0.
    driver.pushKey(kbHome);
    snapshot({2, 18, 19, 20, 21, 22});
    // The longest row has 256 characters, so the view moves to column 256 - 78 = 178, far beyond
    // the 44 characters of the next row.
    driver.pushKey(kbEnd);
    snapshot({18, 19});
    driver.pushKey(kbEsc);

    TView* window = app->validView(new TFileWindow(path.c_str(), path.c_str()));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TProgram::deskTop->execView(window), cmCancel);
    TView::destroy(window);

    ASSERT_EQ(seen.size(), 6u);
    EXPECT_NE(driver.rowText(1).find(path), std::string::npos);  // the title, before Esc
    EXPECT_EQ(seen[0][1], padded("Zeile 0", 71));
    EXPECT_EQ(seen[0][2], padded("Zeile 20", 70));
    EXPECT_EQ(seen[1][0], padded("Zeile 1", 71));
    EXPECT_EQ(seen[2][0], padded("Zeile 2", 71));
    EXPECT_EQ(seen[3][0], padded("eile 2", 72));
    // The last page: 45 rows, 21 shown from row 24 on.
    EXPECT_EQ(seen[4][0], padded("Zeile 24", 70));
    EXPECT_EQ(seen[4][1], std::string(78, 'x'));
    EXPECT_EQ(seen[4][2], padded(std::string(44, 'x'), 34));
    EXPECT_EQ(seen[4][3], padded("○Tab", 74));     // a tab is one glyph cell
    EXPECT_EQ(seen[4][4], padded("Größe Σ", 71));  // UTF-8 as characters, other bytes by CP437
    EXPECT_EQ(seen[4][5], padded("Ende", 74));
    // At the far right the 256 characters end exactly; a shorter line is blank.
    EXPECT_EQ(seen[5][0], std::string(78, 'x'));
    EXPECT_EQ(seen[5][1], std::string(78, ' '));
}

TEST_F(FileWindowTest, OnlyEscClosesIt) {
    std::string path = file("a.txt", "a\n");
    bool stillOpen = false;
    driver.pushKey(kbAltF3);
    driver.pushCommand(cmClose);
    driver.pushCommand(cmZoom);
    driver.pushClick(3, 1);   // where a close icon would be
    driver.pushClick(40, 1);  // the title bar
    driver.pushMouse(evMouseDown, 40, 1, mbLeftButton, meDoubleClick);
    driver.pushMouse(evMouseUp, 40, 1, 0);
    driver.pushKey(kbEnter);
    // The left frame directly followed by the file's text shows that the window is still open and
    // has not moved.
    driver.pushStep([&] { stillOpen = driver.rowText(2).find("║a ") == 0; });
    driver.pushKey(kbEsc);
    TView* window = app->validView(new TFileWindow("Hilfe", path.c_str()));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TProgram::deskTop->execView(window), cmCancel);
    TView::destroy(window);
    EXPECT_TRUE(stillOpen) << driver.screenText();
}

// A smaller terminal while the file is shown: the text stays inside the frame, which keeps its
// right edge and its scroll bars.
TEST_F(FileWindowTest, FollowsANewScreenSize) {
    // A line of 100 characters is wider than the new screen, so text running over the frame would
    // show.
    std::string path = file("a.txt", std::string(100, 'x') + "\n");
    std::string row2, bottom;
    driver.pushResize(60, 15);
    driver.pushStep([&] {
        row2 = driver.regionText(0, 2, 60, 3);
        bottom = driver.regionText(0, 13, 60, 14);
    });
    driver.pushKey(kbEsc);
    TView* window = app->validView(new TFileWindow("Hilfe", path.c_str()));
    ASSERT_NE(window, nullptr);
    TProgram::deskTop->execView(window);
    TView::destroy(window);
    // Of the 60 columns the left frame and the vertical bar take one each, which leaves 58 for
    // text.
    EXPECT_EQ(row2, "║" + std::string(58, 'x') + "▲") << driver.screenText();
    EXPECT_EQ(bottom.rfind("╚═◄", 0), 0u) << driver.screenText();
    EXPECT_NE(bottom.find("►═╝"), std::string::npos) << driver.screenText();
}

TEST_F(FileWindowTest, EmptyFileHasBlankRowsAndNoScrollRange) {
    std::string path = file("empty.txt", "");
    // The -1 values make the checks at the end fail if the step never ran or its ASSERT returned
    // early, since that ASSERT leaves only the lambda.
    int hMax = -1, vMax = -1;
    std::string row;
    driver.pushStep([&] {
        auto* window = dynamic_cast<TFileWindow*>(TProgram::deskTop->current);
        ASSERT_NE(window, nullptr);
        hMax = window->viewer->hScrollBar->maxVal;
        vMax = window->viewer->vScrollBar->maxVal;
        row = inner(2);
    });
    driver.pushKey(kbEsc);
    TView* window = app->validView(new TFileWindow("leer", path.c_str()));
    ASSERT_NE(window, nullptr);
    TProgram::deskTop->execView(window);
    TView::destroy(window);
    EXPECT_EQ(hMax, 0);
    EXPECT_EQ(vMax, 0);
    EXPECT_EQ(row, std::string(78, ' '));
}

// The second path is the folder itself. On Linux fopen can open a directory for reading and only
// the reading fails, so this covers a different failure than the missing file.
TEST_F(FileWindowTest, FileThatCannotBeOpenedShowsTheBoxAndNoWindow) {
    for (const std::string& path : {folder + "/missing.txt", folder}) {
        bool box = false;
        driver.pushStep([&] {
            std::string screen = driver.screenText();
            box = screen.find("Invalid drive or directory") != std::string::npos &&
                  screen.find("Fehler") != std::string::npos;
        });
        // Queued beforehand because the box waits for a key while the next statement is still
        // running.
        driver.pushKey(kbEnter);
        EXPECT_EQ(app->validView(new TFileWindow(path.c_str(), path.c_str())), nullptr) << path;
        EXPECT_TRUE(box) << path;
    }
}

// Stored, a viewer keeps only its path: read back, it loads the file as it is now.
TEST_F(FileWindowTest, StreamedViewerReadsItsFileAgain) {
    std::string path = file("s.txt", "alt\n");
    std::ostringstream out;
    {
        TFileViewer viewer(TRect(0, 0, 20, 5), nullptr, nullptr, path.c_str());
        opstream os(out);
        os << &viewer;
        ASSERT_TRUE(os.good());
    }
    // Rewrites the file under the same path between storing and reading, so two rows instead of
    // one prove that the text did not come from the stream.
    file("s.txt", "neu\nzwei\n");
    std::istringstream in(out.str());
    ipstream is(in);
    TFileViewer* read = nullptr;
    is >> read;
    ASSERT_NE(read, nullptr);
    std::unique_ptr<TFileViewer> owner(read);
    EXPECT_STREQ(read->path.get(), path.c_str());
    ASSERT_EQ(read->lines->getCount(), 2);
    EXPECT_STREQ(read->lines->line(0), "neu");
    // The scroll limit has to follow the newly read rows too, not the single row the stored viewer
    // had.
    EXPECT_EQ(read->limit.y, 2);
    EXPECT_TRUE(read->valid(cmValid));
}

}  // namespace
