// The progress box on the memory driver.
#include <gtest/gtest.h>

#include <string>

#include "platform/tui/core/application.h"
#include "platform/tui/core/program.h"
#include "platform/tui/screen/memory_driver.h"
#include "platform/tui/views/desk_top.h"
#include "src/engine/progress_box.h"
#include "tests/unit/support/memory_app.h"

namespace {

struct ProgressFixture : ::testing::Test {
    TMemoryDriver driver{80, 25};
    TMemoryApp app{driver};
    // The box's rows on the screen: the desktop starts below the menu bar.
    std::string boxRow(int row) const {
        return driver.regionText(15, 1 + 7 + row, 65, 1 + 8 + row);
    }
    void TearDown() override { closeProgressBox(); }
};

TEST_F(ProgressFixture, CentredFiftyByNineOnTheDesktop) {
    TRect r = centerOnDesktop(TRect(0, 0, 50, 9));
    EXPECT_EQ(r.a, (TPoint{15, 7}));
    EXPECT_EQ(r.b, (TPoint{65, 16}));
}

TEST_F(ProgressFixture, ShowsTitleTextAndBarAndClearsTheTailOfALongerText) {
    int flushes = driver.flushCount();
    openProgressBox(centerOnDesktop(TRect(0, 0, 50, 9)), "Verzeichnisse");
    EXPECT_GT(driver.flushCount(), flushes);  // on the terminal although no loop runs
    EXPECT_NE(boxRow(0).find("Verzeichnisse"), std::string::npos) << boxRow(0);

    showProgressText("/home/benutzer/ein/langer/pfad");
    showProgressText("/kurz");
    showProgressBar(10, 6, "\u2588\u2592\u2592");
    // Between the flushes of a running search the texts are on the screen buffer.
    TProgram::application->flushScreen();
    EXPECT_EQ(boxRow(2), "\u2551 /kurz" + std::string(42, ' ') + "\u2551");
    EXPECT_EQ(driver.regionText(25, 14, 28, 15), "\u2588\u2592\u2592");
    // The window's normal text colour on the gray palette.
    EXPECT_EQ(driver.attr(17, 10), 0x70);
    EXPECT_EQ(driver.attr(25, 14), 0x70);

    // A second box while one is open: the first one stays, with its title.
    openProgressBox(centerOnDesktop(TRect(0, 0, 50, 9)), "Vergleich nach Inhalt");
    EXPECT_NE(boxRow(0).find("Verzeichnisse"), std::string::npos);

    closeProgressBox();
    EXPECT_EQ(boxRow(0).find("Verzeichnisse"), std::string::npos);
}

TEST_F(ProgressFixture, WithoutABoxNothingIsWritten) {
    std::string before = driver.screenText();
    showProgressText("/nirgends");
    showProgressBar(10, 6, "\u2588");
    showProgressText(nullptr);
    closeProgressBox();
    EXPECT_EQ(driver.screenText(), before);
}

}  // namespace
