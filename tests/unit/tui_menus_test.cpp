// Menu bar and status line on the memory driver.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/tui/core/application.h"
#include "platform/tui/screen/memory_driver.h"
#include "platform/tui/views/desk_top.h"
#include "platform/tui/views/menu_bar.h"
#include "platform/tui/views/status_line.h"
#include "platform/tui/views/window.h"

namespace {

// cmFar lies above 255, and in Turbo Vision such commands cannot be disabled; the smaller ones
// can.
constexpr ushort cmOne = 201, cmTwo = 202, cmThree = 203, cmFree = 206, cmFar = 1005;

// A small application with the shape of the program's menus: result commands disabled.
class TMenuApp : public TApplication {
  public:
    // TProgInit is a virtual base, so this class must initialise it itself and hands over its own
    // menu and status line builders. Disabling cmTwo and cmThree greys out "Datei Infos" and
    // "Markieren".
    explicit TMenuApp(TMemoryDriver& d)
        : TProgInit(&TMenuApp::initStatusLine, &TMenuApp::initMenuBar, &TProgram::initDeskTop),
          TApplication(d, d) {
        TCommandSet off;
        off += cmTwo;
        off += cmThree;
        disableCommands(off);
    }

    // Cuts the given area down to its top row. In the chain of + an item joins the submenu named
    // last before it, and a further TSubMenu starts the next title. "Fenster" has the marked
    // letter F but the key code kbAltW, a mismatch that one case below depends on.
    static TMenuBar* initMenuBar(TRect r) {
        r.b.y = r.a.y + 1;
        return new TMenuBar(
            r, *new TSubMenu("~D~atei", kbAltD) +
                   *new TMenuItem("~V~erzeichnis", cmFar, kbF2, hcNoContext, "F2") +
                   *new TMenuItem("Datei ~A~nsehen", cmOne, kbF3, hcNoContext, "F3") +
                   *new TMenuItem("Datei ~I~nfos", cmTwo, kbF4, hcNoContext, "F4") + newLine() +
                   *new TMenuItem("~M~arkieren", cmThree, kbF6, hcNoContext, "F6") + newLine() +
                   *new TMenuItem("Betriebss~y~stem", cmFree, kbNoKey, hcNoContext) +
                   *new TMenuItem("Beenden", cmQuit, 0x0001, hcNoContext, "Alt-X") +
                   *new TSubMenu("~F~enster", kbAltW) +
                   *new TMenuItem("~W~echseln", cmNext, kbTab, hcNoContext, "Tab") +
                   *new TMenuItem("~Z~oomen", cmZoom, kbF5, hcNoContext, "F5") +
                   *new TSubMenu("~H~ilfe", kbAltH) +
                   *new TMenuItem("~I~nhalt", cmOne, kbNoKey, hcNoContext) + newLine() +
                   *new TMenuItem("In~f~o über...", cmFree, kbNoKey, hcNoContext));
    }

    // Cuts the area down to its bottom row. The item without text takes no room on the line but
    // still turns F10 into cmMenu.
    static TStatusLine* initStatusLine(TRect r) {
        r.a.y = r.b.y - 1;
        return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) +
                                      *new TStatusItem(nullptr, kbF10, cmMenu) +
                                      *new TStatusItem("~Alt-X~ Beenden", kbAltX, cmQuit) +
                                      *new TStatusItem("~ESC~ Schliessen", kbEsc, cmClose));
    }

    // Every command that reaches the application, except the quit at the script's end.
    void handleEvent(TEvent& event) override {
        // Recorded before the base class handles the event, because handling may clear it. A
        // cmQuit counts only while inputEnded() is false, so the one that merely ends run() stays
        // out of the expected lists.
        if (event.what == evCommand && !(event.message.command == cmQuit && inputEnded()))
            commands.push_back(event.message.command);
        TApplication::handleEvent(event);
    }

    std::vector<ushort> commands;
};

using Script = std::function<void(TMemoryDriver&)>;

// Gives the attributes of the cells from x0 up to but not including x1 as hex pairs, high digit
// first: 0x70 and 0x74 become "70 74". A mismatch then shows the whole row of colours at once.
std::string attrsOf(TMemoryDriver& d, int y, int x0, int x1) {
    static const char* hex = "0123456789ABCDEF";
    std::string s;
    for (int x = x0; x < x1; ++x) {
        uchar a = d.attr(x, y);
        if (x > x0)
            s += ' ';
        s += hex[a >> 4];
        s += hex[a & 15];
    }
    return s;
}

TEST(MenuBar, DrawsTitlesAndStatusItemsInTheirColours) {
    TMemoryDriver d;
    TMenuApp app(d);
    // The checks sit in a step because the screen has to be read while run() is active.
    d.pushStep([&] {
        EXPECT_EQ(d.rowText(0).substr(0, 24), "  Datei  Fenster  Hilfe ");
        // Blank, then " Datei " with its marked letter.
        EXPECT_EQ(attrsOf(d, 0, 0, 8), "70 70 74 70 70 70 70 70");
        EXPECT_EQ(d.rowText(24).substr(0, 32), " Alt-X Beenden  ESC Schliessen  ");
        // "Alt-X" is highlighted; the Esc item is dimmed while cmClose is disabled.
        EXPECT_EQ(attrsOf(d, 24, 0, 16), "70 74 74 74 74 74 70 70 70 70 70 70 70 70 70 78");
        // Column 17 is the S of "ESC": a dimmed item loses the highlight of its marked part too.
        EXPECT_EQ(d.attr(17, 24), 0x78);
        // The desktop: light shade in 0x71.
        EXPECT_EQ(d.regionText(0, 1, 3, 2), "░░░");
        EXPECT_EQ(d.attr(5, 5), 0x71);
    });
    // Plays the queued steps and returns once the script is used up.
    app.run();
}

// The top left 24 x 12 cells with the first submenu open. Line n of the text is screen row n, so
// "Datei Ansehen" is on row 3, "Datei Infos" on 4 and "Betriebssystem" on 8; the clicks further
// down use these rows. The shadow changes only colours, so the last row reads as plain desktop.
const char* const dateiBox =
    "  Datei  Fenster  Hilfe \n"
    "░┌─────────────────────┐\n"
    "░│ Verzeichnis     F2  │\n"
    "░│ Datei Ansehen   F3  │\n"
    "░│ Datei Infos     F4  │\n"
    "░├─────────────────────┤\n"
    "░│ Markieren       F6  │\n"
    "░├─────────────────────┤\n"
    "░│ Betriebssystem      │\n"
    "░│ Beenden      Alt-X  │\n"
    "░└─────────────────────┘\n"
    "░░░░░░░░░░░░░░░░░░░░░░░░";

// Whatever way the submenu is opened, it must give the same picture and colours.
TEST(MenuBar, OpensTheSubmenuByKeyAndMouse) {
    struct Case {
        const char* name;
        Script open;
    } cases[] = {
        {"F10", [](TMemoryDriver& d) { d.pushKey(kbF10); }},
        {"F10, Right and Left back",
         [](TMemoryDriver& d) { d.pushKey(kbF10), d.pushKey(kbRight), d.pushKey(kbLeft); }},
        {"Alt-D", [](TMemoryDriver& d) { d.pushKey(kbAltD); }},
        {"click on the title", [](TMemoryDriver& d) { d.pushClick(3, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMemoryDriver d;
        TMenuApp app(d);
        c.open(d);
        bool seen = false;
        d.pushStep([&] {
            seen = true;
            EXPECT_EQ(d.regionText(0, 0, 24, 12), dateiBox);
            // Title and first item selected, marked letters in their own colour.
            EXPECT_EQ(attrsOf(d, 0, 1, 8), "20 24 20 20 20 20 20");
            EXPECT_EQ(attrsOf(d, 2, 2, 6), "20 24 20 20");
            // The box text starts at column 3, so the marked A of "Ansehen" is at column 9, the
            // last cell compared.
            EXPECT_EQ(attrsOf(d, 3, 2, 10), "70 70 70 70 70 70 70 74");
            // Disabled item and its key text dimmed, marked letter too.
            EXPECT_EQ(attrsOf(d, 4, 3, 15), "78 78 78 78 78 78 78 78 78 78 78 78");
            EXPECT_EQ(d.attr(19, 4), 0x78);
            // Shadow right of and below the box: darkened, the shade kept.
            EXPECT_EQ(d.attr(24, 2), 0x08);
            EXPECT_EQ(d.attr(25, 11), 0x08);
            EXPECT_EQ(d.attr(3, 11), 0x08);
            // The box begins at column 1 and its shadow is shifted two columns to the right, so
            // below the box column 2 is still untouched desktop and column 3 is the first dark
            // cell.
            EXPECT_EQ(d.attr(2, 11), 0x71);
            EXPECT_EQ(d.regionText(24, 2, 26, 3), "░░");
        });
        // After both keys neither box nor selection may remain. An Esc that finds no menu gives no
        // command, because cmClose is disabled here.
        d.pushKey(kbEsc);
        d.pushKey(kbEsc);
        d.pushStep([&] {
            // Closed: no box, the bar shows no selection.
            EXPECT_EQ(d.regionText(0, 2, 5, 3), "░░░░░");
            EXPECT_EQ(d.attr(2, 0), 0x74);
        });
        app.run();
        EXPECT_TRUE(seen);
        // F10 arrives as cmMenu from the status line and is recorded; the other ways open the
        // submenu without a command.
        EXPECT_TRUE(app.commands.empty() ||
                    (app.commands.size() == 1 && app.commands[0] == cmMenu));
    }
}

// The expected list holds the commands in order of arrival. An empty list means that the script
// must not trigger anything, not even by its closing keys.
TEST(MenuBar, RunsTheChosenCommandAndNeverADisabledOne) {
    using V = std::vector<ushort>;
    struct Case {
        const char* name;
        Script script;
        V expected;
    } cases[] = {
        {"Enter on the first item", [](TMemoryDriver& d) { d.pushKey(kbAltD), d.pushKey(kbEnter); },
         V{cmFar}},
        {"Down moves to the next item",
         [](TMemoryDriver& d) { d.pushKey(kbAltD), d.pushKey(kbDown), d.pushKey(kbEnter); },
         V{cmOne}},
        {"Down skips disabled items and separators",
         [](TMemoryDriver& d) {
             // The first Down goes from "Verzeichnis" to "Datei Ansehen". The second passes the
             // disabled "Datei Infos" and "Markieren" and both separators, and stops at
             // "Betriebssystem".
             d.pushKey(kbAltD), d.pushKey(kbDown), d.pushKey(kbDown), d.pushKey(kbEnter);
         },
         V{cmFree}},
        {"Up wraps to the last item",
         [](TMemoryDriver& d) { d.pushKey(kbAltD), d.pushKey(kbUp), d.pushKey(kbEnter); },
         V{cmQuit}},
        {"End", [](TMemoryDriver& d) { d.pushKey(kbAltD), d.pushKey(kbEnd), d.pushKey(kbEnter); },
         V{cmQuit}},
        {"End and Home",
         [](TMemoryDriver& d) {
             d.pushKey(kbAltD), d.pushKey(kbEnd), d.pushKey(kbHome), d.pushKey(kbEnter);
         },
         V{cmFar}},
        {"marked letter inside the box",
         [](TMemoryDriver& d) { d.pushKey(kbAltD), d.pushText("a"); }, V{cmOne}},
        {"marked letter of a disabled item",
         [](TMemoryDriver& d) {
             // The letter finds a disabled item and chooses nothing, so Esc is needed to close the
             // menu.
             d.pushKey(kbAltD), d.pushText("i"), d.pushKey(kbEsc), d.pushKey(kbEsc);
         },
         V{}},
        {"Right moves to the next submenu",
         [](TMemoryDriver& d) {
             // Two steps lead from "Datei" over "Fenster" to "Hilfe", whose first item gives
             // cmOne.
             d.pushKey(kbAltD), d.pushKey(kbRight), d.pushKey(kbRight), d.pushKey(kbEnter);
         },
         V{cmOne}},
        {"Left wraps to the last submenu",
         [](TMemoryDriver& d) {
             // Left from the first title wraps to "Hilfe"; Down then skips the separator and
             // reaches the item with cmFree.
             d.pushKey(kbAltD), d.pushKey(kbLeft), d.pushKey(kbDown), d.pushKey(kbEnter);
         },
         V{cmFree}},
        {"Alt-letter of another submenu while open",
         [](TMemoryDriver& d) { d.pushKey(kbAltD), d.pushKey(kbAltH), d.pushKey(kbEnter); },
         V{cmOne}},
        {"submenu opens by its marked letter, not by its key code",
         [](TMemoryDriver& d) {
             // Alt-W is only the key code of "Fenster", so the desktop under that title must stay
             // uncovered. Alt-F matches the marked letter and opens it.
             d.pushKey(kbAltW);
             d.pushStep([&d] { EXPECT_EQ(d.regionText(8, 2, 20, 3), "░░░░░░░░░░░░"); });
             d.pushKey(kbAltF);
             d.pushStep([&d] { EXPECT_NE(d.rowText(2).find("Wechseln"), std::string::npos); });
             d.pushKey(kbEsc), d.pushKey(kbEsc);
         },
         V{}},
        {"F10 through the invisible status item",
         [](TMemoryDriver& d) { d.pushKey(kbF10), d.pushKey(kbEnter), d.pushKey(kbEnter); },
         V{cmMenu, cmFar}},
        {"hot keys run enabled commands only",
         [](TMemoryDriver& d) { d.pushKey(kbF2), d.pushKey(kbF4), d.pushKey(kbF3); },
         V{cmFar, cmOne}},
        {"key codes match exactly: Ctrl-A is not 0x0001",
         [](TMemoryDriver& d) { d.pushKey(kbCtrlA), d.pushKey(kbF2), d.pushKey(0x0001); },
         V{cmFar, cmQuit}},
        {"click on an item", [](TMemoryDriver& d) { d.pushClick(3, 0), d.pushClick(5, 3); },
         V{cmOne}},
        {"click on a disabled item keeps the menu open",
         [](TMemoryDriver& d) { d.pushClick(3, 0), d.pushClick(5, 4), d.pushClick(5, 8); },
         V{cmFree}},
        {"click beside the titles opens nothing",
         [](TMemoryDriver& d) {
             // The title keeps its unselected colour and Enter has nothing to choose. F2 then
             // still works as a hot key.
             d.pushClick(60, 0);
             d.pushStep([&d] { EXPECT_EQ(d.attr(2, 0), 0x74); });
             d.pushKey(kbEnter), d.pushKey(kbF2);
         },
         V{cmFar}},
        {"click outside closes",
         [](TMemoryDriver& d) { d.pushClick(3, 0), d.pushClick(60, 15), d.pushKey(kbEnter); }, V{}},
        {"drag across the bar into another box",
         [](TMemoryDriver& d) {
             // The button stays down from the "Datei" title to the "Hilfe" title at column 19 and
             // into its box. Row 2 is the first item, row 3 the separator and row 4 the item with
             // cmFree, which is chosen by the release.
             d.pushMouse(evMouseDown, 3, 0);
             d.pushMouse(evMouseMove, 19, 0);
             d.pushMouse(evMouseMove, 20, 2);
             d.pushMouse(evMouseMove, 20, 4);
             d.pushMouse(evMouseUp, 20, 4);
         },
         V{cmFree}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new driver and application for each case, so no input or recorded command carries
        // over. The application uses the driver, so the driver is declared first and destroyed
        // last.
        TMemoryDriver d;
        TMenuApp app(d);
        c.script(d);
        app.run();
        EXPECT_EQ(app.commands, c.expected);
    }
}

// Cell (5, 4) lies in the text of "Datei Infos", whose command is cmTwo: dimmed at the first
// opening, normal at the second.
TEST(MenuBar, ShowsTheCommandSetOfTheMomentItOpens) {
    TMemoryDriver d;
    TMenuApp app(d);
    d.pushKey(kbAltD);
    d.pushStep([&] { EXPECT_EQ(d.attr(5, 4), 0x78); });
    d.pushKey(kbEsc);
    d.pushKey(kbEsc);
    // Runs between the two openings, while the menu is closed.
    d.pushStep([] { TView::enableCommand(cmTwo); });
    d.pushKey(kbAltD);
    d.pushStep([&] { EXPECT_EQ(d.attr(5, 4), 0x70); });
    // Two steps now stop at "Datei Infos"; while it was disabled the same keys led to
    // "Betriebssystem".
    d.pushKey(kbDown);
    d.pushKey(kbDown);
    d.pushKey(kbEnter);
    app.run();
    EXPECT_EQ(app.commands, std::vector<ushort>{cmTwo});
}

// Column 3 of the bottom row lies in the Alt-X item and column 20 in the Esc item. A click counts
// only if the button is also released on the item, and a disabled item gives no command by key or
// by mouse.
TEST(StatusLine, KeysAndClicksGiveTheirEnabledCommands) {
    using V = std::vector<ushort>;
    struct Case {
        const char* name;
        bool closeEnabled;
        Script script;
        V expected;
    } cases[] = {
        {"Alt-X", false, [](TMemoryDriver& d) { d.pushKey(kbAltX); }, V{cmQuit}},
        {"click on Alt-X", false, [](TMemoryDriver& d) { d.pushClick(3, 24); }, V{cmQuit}},
        {"press on Alt-X, release elsewhere", false,
         [](TMemoryDriver& d) { d.pushMouse(evMouseDown, 3, 24), d.pushMouse(evMouseUp, 40, 10); },
         V{}},
        {"Esc while cmClose is disabled stays a key", false,
         [](TMemoryDriver& d) { d.pushKey(kbEsc), d.pushClick(20, 24); }, V{}},
        {"Esc and click once cmClose is enabled", true,
         [](TMemoryDriver& d) { d.pushKey(kbEsc), d.pushClick(20, 24); }, V{cmClose, cmClose}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMemoryDriver d;
        TMenuApp app(d);
        // No window is open in these cases, so cmClose is off unless it is enabled here, after the
        // application has been set up.
        if (c.closeEnabled)
            TView::enableCommand(cmClose);
        c.script(d);
        app.run();
        EXPECT_EQ(app.commands, c.expected);
    }
}

TEST(StatusLine, ShowsAnEnabledItemUndimmedAfterTheChange) {
    TMemoryDriver d;
    TMenuApp app(d);
    // From insert() on the window belongs to the desktop, so the test does not delete it.
    TWindow* w = new TWindow(TRect(5, 3, 40, 12), "Test", 1);
    TProgram::deskTop->insert(w);
    d.pushStep([&] {
        // The selected window has wfClose: its commands are enabled, the item shows it.
        EXPECT_EQ(d.attr(16, 24), 0x74);
        EXPECT_EQ(d.attr(20, 24), 0x70);
    });
    // The status line turns the key into cmClose, which it can do only because the window has
    // enabled that command.
    d.pushKey(kbEsc);
    app.run();
    // cmClose closed the window.
    EXPECT_EQ(app.commands, std::vector<ushort>{cmClose});
    // The window has been closed by now, so w serves only as a value to look for and must not be
    // dereferenced.
    EXPECT_EQ(TProgram::deskTop->indexOf(w), -1);
}

}  // namespace
