/*
 * Runs the options dialog on a screen held in memory and checks what it shows and what it stores
 * in the global searchOptions. A test first queues keys, texts and steps in the driver, then calls
 * runDialog, which works through them and returns the closing command. The whole script must
 * therefore be queued beforehand and must end with a key that closes the dialog. What is on the
 * screen can be captured just in a queued step, because the dialog is gone when runDialog returns.
 * One test calls the dialog's valid directly instead, and the last one checks dialogDate without
 * any application.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/dos/dos_date.h"
#include "platform/tui/screen/memory_driver.h"
#include "platform/tui/views/input_line.h"
#include "src/app/compare_app.h"
#include "src/app/globals.h"
#include "src/framework/framework_texts.h"
#include "src/options/options_dialog.h"
#include "src/options/search_options.h"
#include "src/options/size_date_format.h"

namespace {

// The table of bad entries must use these two arrays themselves: the test picks the opposite
// message by comparing addresses, not characters.
const char sizeMessage[] = "Unzulässige Dateigröße";
const char dateMessage[] = "Unzulässige Datumsangabe";

class OptionsDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        installGermanTexts();
        app = std::make_unique<TCompareApp>(driver, driver);
        // The options are global and outlast a test, so they are reset here. The upper date is set
        // separately because it depends on the day of the run.
        searchOptions = SearchOptions{};
        searchOptions.maxDate = todayDosDate();
    }
    void TearDown() override {
        app.reset();
        searchOptions = SearchOptions{};
    }

    // Searches the whole screen, so it cannot tell which window a text belongs to.
    bool onScreen(const std::string& text) const {
        return driver.screenText().find(text) != std::string::npos;
    }
    // Runs the dialog as the options command does: valid(cmValid) fills the lines first.
    ushort runDialog() {
        TView* dialog = app->validView(new TOptionsDialog());
        // An ASSERT macro returns without a value and so cannot stand in a function with a result;
        // this check records the failure and goes on.
        EXPECT_NE(dialog, nullptr);
        ushort result = TProgram::deskTop->execView(dialog);
        TView::destroy(dialog);
        return result;
    }

    // Declared before app, so that it is built first and still exists while the application is
    // destroyed.
    TMemoryDriver driver{80, 25, true};
    std::unique_ptr<TCompareApp> app;
};

TEST_F(OptionsDialogTest, ShowsTheDefaultsAndOkKeepsThem) {
    std::string today = formatDate(todayDosDate());
    std::string dialog;
    // Captures 40 columns by 18 rows, exactly the frame drawn below, before Enter closes the
    // dialog.
    driver.pushStep([&] { dialog = driver.regionText(20, 3, 60, 21); });
    driver.pushKey(kbEnter);
    EXPECT_EQ(runDialog(), cmOK);

    // The date has 8 to 10 characters depending on the day, so it is padded to 12 columns to keep
    // the right border in place.
    std::string todayField = today + std::string(12 - today.size(), ' ');
    const std::vector<std::string> expected = {
        "╔═[■]════ Optionen Durchsuchen ════════╗",
        "║                                      ║",
        "║   (•) Nach identischem Inhalt/Datum  ║",
        "║   ( ) Nach identischem Inhalt        ║",
        "║   ( ) Nach identischen Namen         ║",
        "║                                      ║",
        "║                                      ║",
        "║ Dateigröße:                          ║",
        "║  von: 0             bis: 2.000 GB    ║",
        "║                                      ║",
        "║ Dateidatum:                          ║",
        "║  von: 2.1.1980      bis: " + todayField + "║",
        "║                                      ║",
        "║                                      ║",
        "║            OK    ▄    Cancel  ▄      ║",
        "║          ▀▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀▀      ║",
        "║                                      ║",
        "╚══════════════════════════════════════╝",
    };
    std::string joined;
    for (const std::string& row : expected)
        joined += (joined.empty() ? "" : "\n") + row;
    EXPECT_EQ(dialog, joined);

    EXPECT_EQ(searchOptions.compareMode, 0);
    EXPECT_EQ(searchOptions.minSize, 0);
    EXPECT_EQ(searchOptions.maxSize, 2147483647);
    EXPECT_EQ(searchOptions.minDate, 0x0022);
    EXPECT_EQ(searchOptions.maxDate, todayDosDate());
}

// The size lines hold every formatted text whole, and OK stores what the text says.
TEST_F(OptionsDialogTest, SizeTextsAreShownWholeAndReadBack) {
    // OK reads the rounded text, not the number behind it. 2000 / 1024 is 1.953125 and is shown as
    // "1.953 KB"; 1.953 * 1024 is 1999.872, cut to 1999. In the last row rounding goes up instead,
    // and the stored size grows by one.
    const struct {
        std::int32_t stored;
        const char* shown;
        std::int32_t afterOk;
    } cases[] = {
        {2000, "1.953 KB", 1999},
        {1000, "1000", 1000},
        {102400, "100.000 KB", 102400},
        {1048575, "1023.999 KB", 1048574},
        {1073741823, "1024.000 MB", 1073741824},
    };
    for (const auto& c : cases) {
        searchOptions.compareMode = 2;
        searchOptions.maxSize = c.stored;
        std::unique_ptr<TOptionsDialog> dialog(new TOptionsDialog());
        // valid(cmValid) fills the lines from searchOptions and valid(cmOK) checks and stores
        // them, so the two calls must come in this order. No key is needed in between.
        ASSERT_TRUE(dialog->valid(cmValid));
        EXPECT_STREQ(dialog->sizeToInput->text(), c.shown);
        EXPECT_TRUE(dialog->valid(cmOK));
        EXPECT_EQ(searchOptions.maxSize, c.afterOk) << c.shown;
        EXPECT_EQ(searchOptions.compareMode, 2);
        // This dialog is not passed to TView::destroy, so it is shut down by hand before the
        // unique_ptr deletes it.
        dialog->shutDown();
    }
}

TEST_F(OptionsDialogTest, TypingIsLimitedToTheLineLengths) {
    std::string sizeText, dateText;
    // The first text goes to the lower size line, which has the focus at the start, and replaces
    // the "0" there instead of being added to it.
    driver.pushText("123456789012");
    driver.pushKey(kbAltN);
    driver.pushText("123456789012");
    driver.pushStep([&] {
        TView* current = TProgram::deskTop->current;
        auto* dialog = dynamic_cast<TOptionsDialog*>(current);
        // A failure here leaves just this step. The queued Esc still follows and closes the
        // dialog.
        ASSERT_NE(dialog, nullptr);
        sizeText = dialog->sizeFromInput->text();
        dateText = dialog->dateFromInput->text();
    });
    driver.pushKey(kbEsc);
    EXPECT_EQ(runDialog(), cmCancel);
    // Typing stops at 9 characters for a size and 10 for a date. The limit does not apply to texts
    // the dialog fills in itself: "1023.999 KB" has 11.
    EXPECT_EQ(sizeText, "123456789");
    EXPECT_EQ(dateText, "1234567890");
}

TEST_F(OptionsDialogTest, EditedValuesAreStored) {
    driver.pushKey(kbShiftTab);  // back to the modes
    driver.pushKey(kbDown);
    driver.pushKey(kbAltV);
    driver.pushText("1.5 mb");
    driver.pushKey(kbAltB);
    driver.pushText("2 GB");
    driver.pushKey(kbAltN);
    driver.pushText("?");
    driver.pushKey(kbAltI);
    driver.pushText("heute?");
    driver.pushKey(kbEnter);
    EXPECT_EQ(runDialog(), cmOK);
    EXPECT_EQ(searchOptions.compareMode, 1);
    // 1.5 * 1048576. The upper size, 2 GB, is one more than a signed 32-bit number can hold and is
    // stored as 2147483647.
    EXPECT_EQ(searchOptions.minSize, 1572864);
    EXPECT_EQ(searchOptions.maxSize, 2147483647);
    // A question mark stands for today, even behind other text as in "heute?". Both limits may be
    // the same day, whereas two equal sizes are refused, as the row with "5 MB" and "5 mb" below
    // shows.
    EXPECT_EQ(searchOptions.minDate, todayDosDate());
    EXPECT_EQ(searchOptions.maxDate, todayDosDate());
}

// Each bad entry shows its one box and keeps the dialog open; Cancel then leaves the mode and
// dates alone, but sizes that passed their check before a date failed are stored.
TEST_F(OptionsDialogTest, InvalidTextsShowTheirBoxAndKeepTheDialogOpen) {
    // A null text leaves its line as the dialog filled it. Sizes are checked before dates, so the
    // last row, with both wrong, shows the size message alone. With "1 KB" and "1/1/9" the size
    // has already passed and 1024 is stored when the date fails.
    const struct {
        const char* sizeFrom;
        const char* sizeTo;
        const char* dateFrom;
        const char* dateTo;
        const char* message;
        std::int32_t minSize, maxSize;
    } cases[] = {
        {"1,5 MB", nullptr, nullptr, nullptr, sizeMessage, 0, 2147483647},
        {nullptr, "3 GB", nullptr, nullptr, sizeMessage, 0, 2147483647},
        {"-5", nullptr, nullptr, nullptr, sizeMessage, 0, 2147483647},
        {"5 MB", "5 mb", nullptr, nullptr, sizeMessage, 0, 2147483647},
        {"1 KB", nullptr, "1/1/9", nullptr, dateMessage, 1024, 2147483647},
        {"1 KB", "2 KB", "0.1.1990", nullptr, dateMessage, 1024, 2048},
        {nullptr, nullptr, "31.12.2020", "1.1.2020", dateMessage, 0, 2147483647},
        {nullptr, nullptr, nullptr, "1.1.1979", dateMessage, 0, 2147483647},
        {"5 b", nullptr, "x", nullptr, sizeMessage, 0, 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sizeFrom ? c.sizeFrom : "") + "|" + (c.sizeTo ? c.sizeTo : "") +
                     "|" + (c.dateFrom ? c.dateFrom : "") + "|" + (c.dateTo ? c.dateTo : ""));
        // Needed in every round, because a row with a bad date leaves its sizes in the global
        // options.
        searchOptions = SearchOptions{};
        searchOptions.maxDate = todayDosDate();
        const std::pair<ushort, const char*> entries[] = {
            {kbAltV, c.sizeFrom}, {kbAltB, c.sizeTo}, {kbAltN, c.dateFrom}, {kbAltI, c.dateTo}};
        for (const auto& [key, text] : entries) {
            if (text != nullptr) {
                driver.pushKey(key);
                driver.pushText(text);
            }
        }
        // otherBox starts as true so that the test fails if the step that sets it is not reached.
        bool boxShown = false, otherBox = true, openAfter = false;
        // The first Enter presses OK and brings up the box, and the step behind it looks at the
        // screen. The second Enter closes the box, the next step checks that the dialog is still
        // there, and Esc cancels it.
        driver.pushKey(kbEnter);
        driver.pushStep([&] {
            boxShown = onScreen(c.message) && onScreen("Fehler");
            otherBox = onScreen(c.message == sizeMessage ? dateMessage : sizeMessage);
        });
        driver.pushKey(kbEnter);
        driver.pushStep(
            [&] { openAfter = onScreen("Optionen Durchsuchen") && !onScreen(c.message); });
        driver.pushKey(kbEsc);
        EXPECT_EQ(runDialog(), cmCancel);
        EXPECT_TRUE(boxShown) << driver.screenText();
        EXPECT_FALSE(otherBox);
        EXPECT_TRUE(openAfter);
        EXPECT_EQ(searchOptions.minSize, c.minSize);
        EXPECT_EQ(searchOptions.maxSize, c.maxSize);
        EXPECT_EQ(searchOptions.compareMode, 0);
        EXPECT_EQ(searchOptions.minDate, 0x0022);
        EXPECT_EQ(searchOptions.maxDate, todayDosDate());
    }
}

// Up to five characters, other separators than a point are refused: "1/1/9" is invalid, while
// "1/1/90" with six is read like any date. A question mark wins over the rest of the text, so
// "1.1.1979?" gives today although that year is out of range.
TEST(DialogDateTest, ShortTextsTakeDigitsAndPointsOnly) {
    const struct {
        const char* text;
        std::uint16_t date;
    } cases[] = {
        {"1/1/90", packDosDate(1990, 1, 1)},
        {"1/1/9", invalidDosDate},
        {"1.1.9", packDosDate(2009, 1, 1)},
        {"1.1", packDosDate(2000, 1, 1)},
        {"?", todayDosDate()},
        {"1.1.1979?", todayDosDate()},
        {"1 1 1990", packDosDate(1990, 1, 1)},
        {"", invalidDosDate},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dialogDate(c.text), c.date) << '"' << c.text << '"';
}

}  // namespace
