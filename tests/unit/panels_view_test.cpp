/*
 * Drives the two result panels on a simulated 80 x 25 screen and checks what the user would see:
 * row text, colour attributes, cursor line and footer. Events are queued in the memory driver,
 * run() lets the application work them off, and the tests then compare both viewers, the globals
 * and the screen. The two viewers share the current pair but keep their own marks, sideways scroll
 * and path offset. They point into global result arrays, so the windows must be gone before the
 * results are released. The footer strings are also checked alone, without a screen.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <memory>

#include "platform/tui/core/application.h"
#include "platform/tui/screen/memory_driver.h"
#include "platform/tui/views/desk_top.h"
#include "src/app/commands.h"
#include "src/app/globals.h"
#include "src/panels/footer_text.h"
#include "src/panels/mark_and_delete.h"
#include "src/panels/mark_mask.h"
#include "src/panels/result_viewer.h"
#include "src/panels/result_window.h"
#include "support/memory_app.h"
#include "support/panel_fixtures.h"

using panels_test::exists;
using panels_test::TempFolder;

// The scan code sits in the high byte of a key code, and neighbouring digit keys have neighbouring
// scan codes.
constexpr ushort kbAlt2 = kbAlt1 + 0x0100;

namespace {

// Sets the file's modification time to a moment of local time.
void setLocalTime(const std::string& path, int year, int month, int day, int hour, int minute) {
    EXPECT_TRUE(test_support::setLocalTime(path, year, month, day, hour, minute)) << path;
}

TEST(FooterText, Table) {
    TempFolder dir;
    std::string readme = dir.file("d/readme.txt", std::string(1234, 'x'));
    setLocalTime(readme, 1994, 3, 5, 14, 7);
    std::string old = dir.file("d.x/Alt", "");
    setLocalTime(old, 1975, 6, 1, 12, 0);
    std::string longName = dir.file("ein_sehr_langer_dateiname.txt", "12");
    setLocalTime(longName, 2024, 12, 31, 23, 59);
    std::string umlaut = dir.file("ärger_und_ödnis_überall.txt", "");
    setLocalTime(umlaut, 2001, 1, 2, 3, 4);
    std::string wide = dir.file("日本語ファイル.txt", "abc");  // 14 + 4 cells
    setLocalTime(wide, 2001, 1, 2, 3, 4);
    std::string wideShort = dir.file("日本.c", "");  // 6 cells
    setLocalTime(wideShort, 2001, 1, 2, 3, 4);

    struct Case {
        std::string text;
        std::string expected;
    } cases[] = {
        {formatMarkedTotals(512, 1), "       512 Bytes in 1 Datei"},
        {formatMarkedTotals(1024, 2), "      1024 Bytes in 2 Dateien"},
        {formatMarkedTotals(4294967295u, 65535), "4294967295 Bytes in 65535 Dateien"},
        {formatFileInfo(readme.c_str(), 38), "readme.txt        1234  05.03.94 14:07"},
        {formatFileInfo(old.c_str()), "Alt                  0  01.01.80 00:00"},
        {formatFileInfo(longName.c_str()),
         "ein_sehr_langer_dateiname.txt         2  31.12.24 23:59"},
        {formatFileInfo(longName.c_str(), 38), "ein_sehr_la\u2026         2  31.12.24 23:59"},
        {formatFileInfo(umlaut.c_str(), 38), "ärger_und_ö\u2026         0  02.01.01 03:04"},
        // Wide characters take two cells: cut and padded by cells, the row stays 38 cells.
        {formatFileInfo(wide.c_str(), 38), "日本語ファ\u2026          3  02.01.01 03:04"},
        {formatFileInfo(wideShort.c_str(), 38), "日本.c               0  02.01.01 03:04"},
        // A narrow panel (a small terminal) cuts the row, never a name that fits 12 columns.
        {formatFileInfo(readme.c_str(), 28), "readme.txt        1234  05.03.94 14:07"},
        {formatFileInfo(longName.c_str(), 28), "ein_sehr_la\u2026         2  31.12.24 23:59"},
        {formatFileInfo((dir.root() + "/d/weg.txt").c_str(), 38), "weg.txt nicht gefunden"},
        {formatFileInfo(nullptr), " nicht gefunden"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, c.expected);
    }
    // 12 columns of name, 10 of size, 2 blanks and 14 of date and time make 38. size() counts
    // bytes, which equals cells here because the row is plain ASCII.
    EXPECT_EQ(formatFileInfo(readme.c_str()).size(), 38u);
}

// Both panels on an 80 x 25 memory screen, built as at start-up: the right one first.
class PanelsView : public ::testing::Test {
  protected:
    // Screen columns of the two views' interiors, and their rows.
    static constexpr int leftX = 1, rightX = 41, width = 38, topY = 2, itemRows = 19;
    static constexpr int separatorY = topY + itemRows, footerY = separatorY + 1;

    explicit PanelsView(bool colors = true) : driver(80, 25, colors) {}

    // The order is fixed: the application provides the desktop that the windows go into, and
    // activeViewer names the newest viewer, so it is read after each insert. The left window comes
    // last and therefore ends up active. The partners can be linked only when both exist.
    void SetUp() override {
        releaseResults();
        commandBusy = 0;
        leftPanelActive = 1;
        leftRoot = rightRoot = "";
        app = std::make_unique<TMemoryApp>(driver);
        TPoint screen{80, 25};
        right = new TResultWindow(rightPanelBounds(screen), 2);
        TProgram::deskTop->insert(right);
        rv = activeViewer;
        rv->items = rightItems;
        left = new TResultWindow(leftPanelBounds(screen), 1);
        TProgram::deskTop->insert(left);
        lv = activeViewer;
        lv->items = leftItems;
        lv->partner = rv;
        rv->partner = lv;
    }
    void TearDown() override {
        // The views go first because they point into the result arrays. The two pointers are
        // cleared afterwards so that they do not dangle into the next test.
        app.reset();
        releaseResults();
        activeViewer = nullptr;
        currentFilePath = nullptr;
        commandBusy = 1;
    }

    // n pairs l/aNN.txt and r/aNN.txt; pair i has (n - i) * 10 bytes, so sizes run downwards.
    void fill(int n) {
        // For n = 3 the files hold 30, 20 and 10 bytes. Both halves of a pair get the same
        // contents, and the two-digit names keep the rows equally long up to n = 100.
        std::vector<std::pair<std::string, std::string>> pairs;
        for (int i = 0; i < n; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "a%02d.txt", i);
            std::string contents(static_cast<std::size_t>((n - i) * 10), 'x');
            pairs.emplace_back(dir.file(std::string("l/") + name, contents),
                               dir.file(std::string("r/") + name, contents));
        }
        panels_test::setPairs(pairs);
        leftRoot = "LINKS";
        rightRoot = "RECHTS";
        // Each viewer gets its new limit before its cursor is set. The path offset skips the
        // temporary folder's own path, which leaves /l/a00.txt as the row text.
        for (TResultViewer* view : {rv, lv}) {
            view->setPairLimit();
            view->goToLine(0);
            view->pathOffset = static_cast<std::uint16_t>(dir.root().size());
            view->drawView();
        }
        app->redraw();
    }
    void run() { app->run(); }
    void keys(std::initializer_list<ushort> codes) {
        for (ushort code : codes) {
            driver.pushKey(code);
        }
        run();
    }

    std::string rowText(int x, int row) const {
        return driver.regionText(x, topY + row, x + width, topY + row + 1);
    }
    // The attribute of a view's row, when all its cells share it; 0 otherwise.
    uchar rowAttr(int x, int row) const {
        uchar attr = driver.attr(x, topY + row);
        for (int c = x; c < x + width; ++c) {
            if (driver.attr(c, topY + row) != attr) {
                return 0;
            }
        }
        return attr;
    }
    static std::string padded(std::string text) {
        // Pads or cuts by bytes, so text with multi-byte characters comes out too narrow in cells;
        // callers add the difference.
        text.resize(width, ' ');
        return text;
    }

    TMemoryDriver driver;
    std::unique_ptr<TMemoryApp> app;
    TResultWindow* left = nullptr;
    TResultWindow* right = nullptr;
    TResultViewer* lv = nullptr;
    TResultViewer* rv = nullptr;
    TempFolder dir;
};

TEST_F(PanelsView, WithoutPairsBothPanelsAreBlank) {
    run();
    for (int x : {leftX, rightX}) {
        for (int row = 0; row < itemRows + 2; ++row) {
            EXPECT_EQ(rowText(x, row), std::string(width, ' ')) << x << "," << row;
            EXPECT_EQ(rowAttr(x, row), 0x1B) << x << "," << row;
        }
    }
    EXPECT_EQ(currentFilePath, nullptr);
    EXPECT_EQ(activeViewer, lv);
}

TEST_F(PanelsView, ShowsLinesSeparatorFooterAndTheCursorBarOnlyWhenFocused) {
    fill(3);
    run();
    EXPECT_EQ(rowText(leftX, 0), padded("/l/a00.txt"));
    EXPECT_EQ(rowText(rightX, 2), padded("/r/a02.txt"));
    EXPECT_EQ(rowText(leftX, 3), std::string(width, ' '));
    EXPECT_EQ(rowAttr(leftX, 0), 0x71);   // the cursor bar, whole row
    EXPECT_EQ(rowAttr(rightX, 0), 0x1B);  // the partner shows none
    EXPECT_EQ(rowAttr(leftX, 1), 0x1B);
    std::string line;
    for (int i = 0; i < width; ++i) {
        line += "\u2500";
    }
    EXPECT_EQ(rowText(leftX, itemRows), line);
    EXPECT_EQ(rowText(leftX, itemRows + 1), padded(formatFileInfo(leftItems[0].path.get())));
    EXPECT_EQ(rowText(rightX, itemRows + 1), padded(formatFileInfo(rightItems[0].path.get())));
    EXPECT_STREQ(currentFilePath, leftItems[0].path.get());
    EXPECT_NE(driver.regionText(0, 1, 40, 2).find(" LINKS "), std::string::npos);
    EXPECT_NE(driver.regionText(40, 1, 80, 2).find(" RECHTS "), std::string::npos);
}

TEST_F(PanelsView, KeysMoveBothPanelsInStep) {
    fill(40);
    struct Case {
        std::vector<ushort> keys;
        int line;
        int top;
    } cases[] = {
        {{kbDown}, 1, 0},
        {{kbDown, kbDown, kbDown, kbUp}, 2, 0},
        {{kbUp}, 0, 0},
        {{kbCtrlX, kbCtrlX, kbCtrlE}, 1, 0},  // the control-key equivalents
        {{kbPgDn}, 20, 2},
        {{kbPgDn, kbPgDn, kbPgDn}, 39, 21},
        {{kbCtrlPgDn}, 39, 21},
        {{kbCtrlPgDn, kbPgUp}, 19, 19},
        {{kbCtrlPgDn, kbCtrlPgUp}, 0, 0},
    };
    for (const Case& c : cases) {
        driver.pushKey(kbCtrlPgUp);
        for (ushort key : c.keys) {
            driver.pushKey(key);
        }
        run();
        SCOPED_TRACE(::testing::Message() << "line " << c.line);
        for (TResultViewer* view : {lv, rv}) {
            EXPECT_EQ(view->currentLine, c.line);
            // delta.y follows the cursor line and not the first visible line, which is kept in
            // topLine.
            EXPECT_EQ(view->delta.y, c.line);
            EXPECT_EQ(view->topLine, c.top);
        }
        const int row = c.line - c.top;
        char name[16];
        std::snprintf(name, sizeof name, "/r/a%02d.txt", c.line);
        EXPECT_EQ(rowText(rightX, row), padded(name));
        EXPECT_EQ(rowAttr(leftX, row), 0x71);
        EXPECT_EQ(rowAttr(rightX, row), 0x1B);
        EXPECT_STREQ(currentFilePath, leftItems[c.line].path.get());
    }
}

TEST_F(PanelsView, EnterAndTheMouseFlipMarksAndKeepTheTotals) {
    fill(4);
    // Enter marks the current pair and steps down. The files hold 40, 30, 20 and 10 bytes, so the
    // footer counts 40 now and 40 + 30 + 10 = 80 after the later keys mark pairs 1 and 3.
    keys({kbEnter});
    EXPECT_EQ(lv->currentLine, 1);
    EXPECT_EQ(rowAttr(leftX, 0), 0x1E);  // marked
    EXPECT_EQ(rowAttr(leftX, 1), 0x71);
    EXPECT_EQ(rowText(leftX, itemRows + 1), padded("        40 Bytes in 1 Datei"));
    // The totals text is 27 cells long: 10 for the number and 17 for " Bytes in 1 Datei". Offset
    // 26 is its last cell, 27 the first one after it.
    EXPECT_EQ(driver.attr(leftX + 26, footerY), 0x1E);  // the text in the marked colour
    EXPECT_EQ(driver.attr(leftX + 27, footerY), 0x1B);  // the rest of the row stays normal
    EXPECT_EQ(rv->markedCount, 0);                      // marks belong to one panel

    keys({kbEnter, kbCtrlPgDn, kbEnter});
    EXPECT_EQ(lv->currentLine, 3);  // the last pair: toggled, the cursor stays
    EXPECT_EQ(rowAttr(leftX, 3), 0x7E);
    EXPECT_EQ(rowText(leftX, itemRows + 1), padded("        80 Bytes in 3 Dateien"));

    // The one click on a file row flips its mark and takes the cursor along. The clicks on the
    // empty row, the separator and the footer must change nothing, so two of three marks remain.
    driver.pushClick(leftX + 3, topY + 0);   // unmarks pair 0
    driver.pushClick(leftX + 3, topY + 10);  // no file on that row
    driver.pushClick(leftX + 3, separatorY);
    driver.pushClick(leftX + 3, footerY);
    run();
    EXPECT_EQ(lv->currentLine, 0);
    EXPECT_EQ(leftItems[0].flags & itemMarked, 0);
    EXPECT_EQ(rv->currentLine, 0);
    EXPECT_EQ((MarkTotals{lv->markedBytes, lv->markedCount}), countMarked(leftItems, pairCount));
    EXPECT_EQ(lv->markedCount, 2);
}

TEST_F(PanelsView, AClickIntoTheOtherPanelOnlyActivatesIt) {
    fill(6);
    keys({kbDown, kbDown});
    driver.pushClick(rightX + 2, topY + 4);
    run();
    EXPECT_EQ(activeViewer, rv);
    EXPECT_EQ(leftPanelActive, 0);
    EXPECT_EQ(rv->currentLine, 2);
    EXPECT_EQ(rv->markedCount, 0);
    EXPECT_EQ(rowAttr(rightX, 2), 0x71);  // the cursor bar moved over
    EXPECT_EQ(rowAttr(leftX, 2), 0x1B);
    EXPECT_STREQ(currentFilePath, rightItems[2].path.get());

    driver.pushClick(rightX + 2, topY + 4);
    run();
    EXPECT_EQ(rv->currentLine, 4);
    EXPECT_EQ(lv->currentLine, 4);
    EXPECT_EQ(rightItems[4].flags, itemMarked);
    EXPECT_EQ(leftItems[4].flags, 0);

    driver.pushClick(79, footerY);  // the down arrow of the active panel's scroll bar
    run();
    EXPECT_EQ(lv->currentLine, 5);
    EXPECT_EQ(rv->currentLine, 5);
    driver.pushMouse(evMouseWheel, rightX + 2, topY + 1, 0, 0, mwUp);
    run();
    EXPECT_EQ(lv->currentLine, 2);
    EXPECT_EQ(rv->currentLine, 2);

    keys({kbAlt1});
    EXPECT_EQ(activeViewer, lv);
    EXPECT_EQ(leftPanelActive, 1);
    EXPECT_STREQ(currentFilePath, leftItems[2].path.get());
}

TEST_F(PanelsView, SidewaysScrollAndPathOffsetArePerPanel) {
    fill(2);
    keys({kbRight, kbRight});
    EXPECT_EQ(rowText(leftX, 0), padded("/a00.txt"));
    EXPECT_EQ(rowText(rightX, 0), padded("/r/a00.txt"));
    keys({kbEnd});
    // The furthest scroll is 133 - 38 = 95 columns. The paths here end before that, so the row is
    // blank.
    EXPECT_EQ(lv->delta.x, 133 - width);
    EXPECT_EQ(rv->delta.x, 0);
    EXPECT_EQ(rowText(leftX, 0), std::string(width, ' '));
    EXPECT_EQ(rowAttr(leftX, 0), 0x71);  // a hidden path still shows its line colour

    keys({kbHome});
    lv->pathOffset = 0;
    lv->drawView();
    run();
    EXPECT_EQ(rowText(leftX, 0), padded(leftItems[0].path.get()).substr(0, width));
    EXPECT_EQ(rowText(rightX, 0), padded("/r/a00.txt"));
}

TEST_F(PanelsView, UnicodeAndOtherBytesInPaths) {
    std::string root = dir.root();
    std::string utf = dir.file("l/\xc3\xa4rger.txt", "12");
    std::string latin = dir.file("l/caf\xe9.txt", "12");
    panels_test::setPairs({{utf, dir.file("r/1", "12")}, {latin, dir.file("r/2", "12")}});
    lv->setPairLimit();
    rv->setPairLimit();
    lv->pathOffset = static_cast<std::uint16_t>(root.size());
    lv->drawView();
    run();
    // padded fills to 38 bytes, but the ä here and the Θ in the next row take two bytes and one
    // cell each, so one more blank makes 38 cells. The lone byte 0xE9 is not valid UTF-8 and
    // appears as its CP437 character.
    EXPECT_EQ(rowText(leftX, 0), padded("/l/\xc3\xa4rger.txt").append(1, ' '));
    EXPECT_EQ(rowText(leftX, 1), padded("/l/caf\xce\x98.txt").append(1, ' '));  // CP437 0xE9
    keys({kbRight, kbRight, kbRight, kbRight});
    EXPECT_EQ(rowText(leftX, 0).substr(0, 9), "rger.txt ");  // "ä" counts as one character
}

TEST_F(PanelsView, SortKeysReorderBothPanelsAndGoToTheFirstPair) {
    fill(5);
    keys({kbDown, kbDown, kbCtrlG});
    for (TResultViewer* view : {lv, rv}) {
        EXPECT_EQ(view->currentLine, 0);
        EXPECT_EQ(view->topLine, 0);
    }
    for (int i = 0; i + 1 < pairCount; ++i) {
        EXPECT_LT(leftItems[i].size, leftItems[i + 1].size);
        EXPECT_STREQ(panels_test::fileName(leftItems[i]), panels_test::fileName(rightItems[i]));
    }
    EXPECT_EQ(rowText(leftX, 0), padded("/l/a04.txt"));
    EXPECT_EQ(rowText(rightX, 0), padded("/r/a04.txt"));
    keys({kbCtrlV});
    EXPECT_EQ(rowText(leftX, 0), padded("/l/a00.txt"));
}

TEST_F(PanelsView, AZoomedPanelStillMovesItsPartner) {
    fill(30);
    left->zoom();
    // 1 + 1 + 20 = 22, and the top becomes 22 - 18 = 4. The right panel is hidden behind the
    // zoomed one but still has to follow, so that it is correct when it reappears.
    keys({kbDown, kbDown, kbPgDn});
    EXPECT_EQ(lv->currentLine, 22);
    EXPECT_EQ(lv->topLine, 4);
    EXPECT_EQ(rv->currentLine, 22);
    EXPECT_EQ(rv->delta.y, 22);
    EXPECT_EQ(rv->topLine, 4);
    EXPECT_EQ(left->size, (TPoint{80, 23}));
    left->zoom();
    run();
    EXPECT_EQ(rowText(rightX, 22 - 4), padded("/r/a22.txt"));
    EXPECT_EQ(rowText(rightX, itemRows + 1), padded(formatFileInfo(rightItems[22].path.get())));
}

TEST_F(PanelsView, ANewScreenSizeKeepsLinesMarksAndTheCurrentPair) {
    fill(30);
    // Enter marks the last pair, 29, and stays there; two steps up lead to 27. Resizing must keep
    // both the mark and this line.
    keys({kbCtrlPgDn, kbEnter, kbUp, kbUp});
    driver.pushResize(100, 30);
    run();
    layoutPanels(left, right, {100, 30});
    run();
    EXPECT_EQ(left->getBounds(), TRect(0, 0, 50, 28));
    EXPECT_EQ(right->getBounds(), TRect(50, 0, 100, 28));
    for (TResultViewer* view : {lv, rv}) {
        EXPECT_EQ(view->size, (TPoint{48, 26}));
        EXPECT_EQ(view->currentLine, 27);
        // The limit goes beyond the 30 pairs so that the scroll range, limit minus view height,
        // ends at 55 - 26 = 29, the index of the last pair.
        EXPECT_EQ(view->limit.y, 30 + 26 - 1);
    }
    EXPECT_EQ(lv->markedCount, 1);
    EXPECT_EQ(leftItems[29].flags, itemMarked);
    const int y = topY + 27 - lv->topLine;
    EXPECT_EQ(driver.regionText(leftX, y, leftX + 10, y + 1), "/l/a27.txt");

    left->zoom();
    driver.pushResize(80, 25);
    run();
    layoutPanels(left, right, {80, 25});
    EXPECT_EQ(left->getBounds(), TRect(0, 0, 80, 23));  // still zoomed
    left->zoom();
    // The layout made while zoomed also set the bounds to return to: unzooming gives half of the
    // new screen, not the 50 columns from before.
    EXPECT_EQ(left->getBounds(), TRect(0, 0, 40, 23));
    EXPECT_EQ(lv->currentLine, 27);
}

TEST_F(PanelsView, MarkAndDeleteThroughTheFrameworkBoxes) {
    fill(4);
    driver.pushText("*.txt");
    driver.pushKey(kbEnter);
    markByMask(1);
    EXPECT_EQ(lv->markedCount, 4);
    EXPECT_STREQ(markMask, "*.txt");

    keys({kbAlt2, kbCtrlPgDn, kbEnter, kbAlt1});  // the right panel marks its last file
    // The viewer keeps its totals apart from the flags, so clearing a mark by hand means
    // correcting bytes and count as well; otherwise they would disagree with countMarked.
    leftItems[1].flags &= static_cast<std::uint8_t>(~itemMarked);
    lv->markedBytes -= leftItems[1].size;
    --lv->markedCount;

    std::string question;
    // Runs when the queue reaches it, that is, while the question is open, and so captures the box
    // before the next key answers it.
    driver.pushStep([&] { question = driver.screenText(); });
    driver.pushKey(kbEnter);  // Yes is the default button
    EXPECT_EQ(deleteMarked(), 1);
    EXPECT_NE(question.find("3 Dateien sind markiert."), std::string::npos) << question;
    // Pairs 0, 2 and 3 go and a01.txt stays. The right panel's mark was on a03.txt, which leaves
    // the list but remains on disk.
    ASSERT_EQ(pairCount, 1);
    EXPECT_TRUE(exists(dir.root() + "/l/a01.txt"));
    EXPECT_FALSE(exists(dir.root() + "/l/a03.txt"));
    EXPECT_TRUE(exists(dir.root() + "/r/a03.txt"));
    for (TResultViewer* view : {lv, rv}) {
        EXPECT_EQ((MarkTotals{view->markedBytes, view->markedCount}),
                  countMarked(view->items, pairCount));
        EXPECT_EQ(view->limit.y, pairCount + view->size.y - 1);
    }
    EXPECT_EQ(rv->markedCount, 0);  // its marked file's pair is gone
}

class PanelsMonochrome : public PanelsView {
  protected:
    PanelsMonochrome() : PanelsView(false) {}
};

TEST_F(PanelsMonochrome, LinesUseTheMonochromeAttributes) {
    fill(3);
    // Pairs 0 and 1 get marked and the cursor ends on 1, so the three rows show marked, marked
    // with cursor, and plain. The later kbDown moves the cursor to the unmarked pair 2.
    keys({kbEnter, kbEnter, kbUp});
    EXPECT_EQ(rowAttr(leftX, 0), 0x0F);  // marked
    EXPECT_EQ(rowAttr(leftX, 1), 0x09);  // marked and current
    EXPECT_EQ(rowAttr(leftX, 2), 0x07);
    keys({kbDown});
    EXPECT_EQ(rowAttr(leftX, 2), 0x78);  // the cursor bar
}

}  // namespace
