#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tui/dialogs/message_box.h"
#include "support/controls_fixture.h"

namespace {

using MessageBoxes = ControlsTest;

struct Answer {
    const char* what;
    ushort key;  // 0: click the button named by `click`
    const char* click;
    ushort expected;
};

struct BoxCase {
    ushort options;
    const char* title;
    std::vector<std::string> buttons;  // as shown, left to right
    std::vector<Answer> answers;
};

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
         {{"Alt-N", kbAltN, nullptr, cmNo}, {"Esc", kbEsc, nullptr, cmCancel}}},
    };
    for (const BoxCase& c : cases) {
        for (const Answer& a : c.answers) {
            SCOPED_TRACE(std::string(c.title) + " / " + a.what);
            bool seen = false;
            driver.pushStep([&] {
                seen = true;
                int top = rowOf(" " + std::string(c.title) + " ");
                ASSERT_GE(top, 0) << driver.screenText();
                int left = columnOf(top, "╔");
                int right = columnOf(top, "╗");
                ASSERT_GE(left, 0);
                // The title is centred on the frame.
                int titleAt = columnOf(top, c.title);
                int titleEnd = titleAt + static_cast<int>(std::string(c.title).size());
                EXPECT_LE(std::abs((titleAt - left) - (right - titleEnd)), 2);
                int buttonRow = rowOf(" " + c.buttons.front() + " ");
                ASSERT_GT(buttonRow, top);
                // Buttons in order, the group centred between the frame's sides.
                int previous = -1;
                for (const std::string& b : c.buttons) {
                    int at = columnOf(buttonRow, b);
                    EXPECT_GT(at, previous) << b;
                    previous = at;
                }
                int first = columnOf(buttonRow, c.buttons.front()) - 1;
                int last = columnOf(buttonRow, c.buttons.back()) +
                           static_cast<int>(c.buttons.back().size());
                // Each button is 10 cells with its shadow; allow for the title's place in it.
                EXPECT_LE(std::abs((first - left) - (right - last)), 6)
                    << driver.rowText(buttonRow);
            });
            if (a.key == kbTab) {
                driver.pushKey(kbTab);
                driver.pushKey(kbEnter);
            } else if (a.key != 0) {
                driver.pushKey(a.key);
            } else {
                driver.pushStep([&] {
                    int row = rowOf(" " + std::string(a.click) + " ");
                    ASSERT_GE(row, 0);
                    int x = columnOf(row, a.click);
                    driver.pushClick(x, row);
                });
            }
            EXPECT_EQ(messageBox("Eine Meldung\n\x03zentriert", c.options), a.expected);
            EXPECT_TRUE(seen);
        }
    }
}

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
    driver.pushKey(kbEnter);
    EXPECT_EQ(messageBox(mfInformation | mfOKButton, "%u Dateien\n\x03mitte", 12u), cmOK);
    EXPECT_EQ(plainAt, left + 3);
    EXPECT_GT(centredAt, plainAt + 10);
    app->flushScreen();
    EXPECT_EQ(rowOf("12 Dateien"), -1);  // the box is gone
}

}  // namespace
