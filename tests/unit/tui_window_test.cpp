// Windows and their frames on the memory driver.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/tui/core/application.h"
#include "platform/tui/screen/memory_driver.h"
#include "platform/tui/views/desk_top.h"
#include "platform/tui/views/frame.h"
#include "platform/tui/views/window.h"

namespace {

// An application on a small screen that notes the broadcasts of a changed screen.
class TWindowApp : public TApplication {
  public:
    // The null argument means that no menu bar is created; the desktop still starts at screen row
    // 1.
    explicit TWindowApp(TMemoryDriver& d)
        : TProgInit(&TProgram::initStatusLine, nullptr, &TProgram::initDeskTop),
          TApplication(d, d) {}
    void handleEvent(TEvent& event) override {
        if (event.what == evBroadcast && event.message.command == cmScreenChanged)
            ++screenChanges;
        TApplication::handleEvent(event);
    }
    int screenChanges = 0;
};

// Two overlapping windows on a 40 by 14 screen. The desktop begins at screen row 1, so a window's
// y is one less than its screen row: right has its top at 4 and its title on screen row 5. The
// driver is declared before the application, which uses it and is therefore destroyed first.
struct Fixture {
    TMemoryDriver d{40, 14};
    TWindowApp app{d};
    TWindow* left = nullptr;
    TWindow* right = nullptr;

    // The window inserted last is in front and active, so right has to come second for the
    // pictures below to match.
    Fixture() {
        left = new TWindow(TRect(1, 1, 21, 7), "Links", 1);
        right = new TWindow(TRect(14, 4, 36, 10), "Rechts", 2);
        TProgram::deskTop->insert(left);
        TProgram::deskTop->insert(right);
    }
    // The steps queued with pushStep run inside this call, so whatever their lambdas capture by
    // reference has to live until it returns.
    void run() { app.run(); }
};

// Screen rows 1 to 11. The active window has a double frame with icons, and its bottom right
// corner is drawn single because it is the handle for resizing.
const char* const twoWindows =
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
    "░┌───── Links ────1─┐░░░░░░░░░░░░░░░░░░░\n"
    "░│                  │░░░░░░░░░░░░░░░░░░░\n"
    "░│                  │░░░░░░░░░░░░░░░░░░░\n"
    "░│            ╔═[■]══ Rechts 2═[↑]═╗░░░░\n"
    "░│            ║                    ║░░░░\n"
    "░└────────────║                    ║░░░░\n"
    "░░░░░░░░░░░░░░║                    ║░░░░\n"
    "░░░░░░░░░░░░░░║                    ║░░░░\n"
    "░░░░░░░░░░░░░░╚═══════════════════─┘░░░░\n"
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░";

// The left window now hides columns 14 to 20 of the other one, so the visible part of that title
// row begins at column 21.
const char* const afterAlt1 =
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
    "░╔═[■]═ Links 1═[↑]═╗░░░░░░░░░░░░░░░░░░░\n"
    "░║                  ║░░░░░░░░░░░░░░░░░░░\n"
    "░║                  ║░░░░░░░░░░░░░░░░░░░\n"
    "░║                  ║ Rechts ────2─┐░░░░\n"
    "░║                  ║              │░░░░\n"
    "░╚═════════════════─┘              │░░░░\n"
    "░░░░░░░░░░░░░░│                    │░░░░\n"
    "░░░░░░░░░░░░░░│                    │░░░░\n"
    "░░░░░░░░░░░░░░└────────────────────┘░░░░\n"
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░";

TEST(Window, FramesShowStateTitleNumberAndIcons) {
    Fixture f;
    // A step sees the screen as it is at its turn in the queue, so it checks the input that was
    // pushed before it.
    f.d.pushStep([&] {
        EXPECT_EQ(f.d.regionText(0, 1, 40, 12), twoWindows);
        // Active frame 0x1F with its icons in 0x1A, passive frame 0x17, interior 0x17.
        EXPECT_EQ(f.d.attr(14, 5), 0x1F);
        EXPECT_EQ(f.d.attr(17, 5), 0x1A);
        EXPECT_EQ(f.d.attr(32, 5), 0x1A);
        EXPECT_EQ(f.d.attr(1, 2), 0x17);
        EXPECT_EQ(f.d.attr(5, 3), 0x17);
        // The shadow of the front window: two columns right, one row below, shade kept.
        EXPECT_EQ(f.d.attr(36, 6), 0x08);
        EXPECT_EQ(f.d.attr(37, 10), 0x08);
        EXPECT_EQ(f.d.attr(16, 11), 0x08);
        // These two cells lie just outside the shadow, which starts two columns in and one row
        // down, so they keep the desktop's colour.
        EXPECT_EQ(f.d.attr(15, 11), 0x71);
        EXPECT_EQ(f.d.attr(36, 5), 0x71);
        EXPECT_EQ(f.d.regionText(36, 6, 38, 7), "░░");
    });
    // Alt-1 brings the other window forward and makes it the active one.
    f.d.pushKey(kbAlt1);
    f.d.pushStep([&] {
        EXPECT_EQ(f.d.regionText(0, 1, 40, 12), afterAlt1);
        // Now the left window's shadow falls on the right one.
        EXPECT_EQ(f.d.attr(21, 5), 0x08);
        // The left window ends at column 20 and screen row 7, so its shadow ends at column 22 and
        // row 8. Column 23 is the first cell with the right window's own colour.
        EXPECT_EQ(f.d.attr(22, 8), 0x08);
        EXPECT_EQ(f.d.attr(23, 8), 0x17);
    });
    // cmNext (Tab in the program's menu) goes back to the other window.
    f.d.pushCommand(cmNext);
    f.d.pushStep([&] { EXPECT_EQ(f.d.regionText(0, 1, 40, 12), twoWindows); });
    f.run();
}

using Script = std::function<void(TMemoryDriver&)>;

// Each way of zooming is also used to undo it. The zoom icon sits four columns left of the
// window's right bound, so it is clicked at 36 - 4 = 32 first and at 40 - 4 = 36 once the window
// is zoomed. A double click is queued as a plain click followed by one marked meDoubleClick.
TEST(Window, ZoomsToTheDesktopAndBack) {
    struct Case {
        const char* name;
        Script zoom, unzoom;
    } cases[] = {
        {"cmZoom", [](TMemoryDriver& d) { d.pushCommand(cmZoom); },
         [](TMemoryDriver& d) { d.pushCommand(cmZoom); }},
        {"F5 through the status line", [](TMemoryDriver& d) { d.pushKey(kbF5); },
         [](TMemoryDriver& d) { d.pushKey(kbF5); }},
        {"click on the zoom icon", [](TMemoryDriver& d) { d.pushClick(32, 5); },
         [](TMemoryDriver& d) { d.pushClick(36, 1); }},
        {"double click on the title",
         [](TMemoryDriver& d) { d.pushClick(24, 5), d.pushClick(24, 5, meDoubleClick); },
         [](TMemoryDriver& d) { d.pushClick(24, 1), d.pushClick(24, 1, meDoubleClick); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new application for each case keeps bounds and selection from carrying over.
        Fixture f;
        c.zoom(f.d);
        f.d.pushStep([&] {
            EXPECT_EQ(f.right->getBounds(), TRect(0, 0, 40, 12));
            EXPECT_EQ(f.d.regionText(0, 1, 40, 2), "╔═[■]═══════════ Rechts ═════════2═[↕]═╗");
        });
        c.unzoom(f.d);
        f.d.pushStep([&] { EXPECT_EQ(f.right->getBounds(), TRect(14, 4, 36, 10)); });
        f.run();
    }
}

// Mouse positions are screen coordinates, the expected bounds are desktop coordinates; only the
// distance dragged matters. From (24, 5) to (20, 3) is four columns left and two rows up, which
// turns (14, 4, 36, 10) into (10, 2, 32, 8).
TEST(Window, MovesAndResizesByMouseOnlyAsItsFlagsAllow) {
    struct Case {
        const char* name;
        uchar flags;
        Script drag;
        TRect expected;
    } cases[] = {
        {"drag the title", wfMove | wfGrow,
         [](TMemoryDriver& d) {
             d.pushMouse(evMouseDown, 24, 5);
             d.pushMouse(evMouseMove, 22, 4);
             d.pushMouse(evMouseMove, 20, 3);
             d.pushMouse(evMouseUp, 20, 3);
         },
         TRect(10, 2, 32, 8)},
        {"not above the desktop's top", wfMove,
         [](TMemoryDriver& d) {
             d.pushMouse(evMouseDown, 24, 5);
             // Five rows up would put the top at -1. It stops at 0 and the window keeps its height
             // of 6.
             d.pushMouse(evMouseMove, 24, 0);
             d.pushMouse(evMouseUp, 24, 0);
         },
         TRect(14, 0, 36, 6)},
        {"no moving without wfMove", wfGrow,
         [](TMemoryDriver& d) {
             d.pushMouse(evMouseDown, 24, 5);
             d.pushMouse(evMouseMove, 20, 3);
             d.pushMouse(evMouseUp, 20, 3);
         },
         TRect(14, 4, 36, 10)},
        {"drag the corner", wfMove | wfGrow,
         [](TMemoryDriver& d) {
             // The corner is the window's last cell, one less than its right bound. Three columns
             // and two rows further give 36 + 3 = 39 and 10 + 2 = 12.
             d.pushMouse(evMouseDown, 35, 10);
             d.pushMouse(evMouseMove, 38, 12);
             d.pushMouse(evMouseUp, 38, 12);
         },
         TRect(14, 4, 39, 12)},
        {"not smaller than the smallest window", wfMove | wfGrow,
         [](TMemoryDriver& d) {
             d.pushMouse(evMouseDown, 35, 10);
             // Following the mouse would leave 3 columns and 2 rows, so the minimum size takes
             // over while the top left corner stays.
             d.pushMouse(evMouseMove, 16, 6);
             d.pushMouse(evMouseUp, 16, 6);
         },
         TRect(14, 4, 14 + minWinSizeX, 4 + minWinSizeY)},
        {"no resizing without wfGrow", wfMove,
         [](TMemoryDriver& d) {
             d.pushMouse(evMouseDown, 35, 10);
             d.pushMouse(evMouseMove, 38, 12);
             d.pushMouse(evMouseUp, 38, 12);
         },
         TRect(14, 4, 36, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.right->flags = c.flags;
        c.drag(f.d);
        f.run();
        EXPECT_EQ(f.right->getBounds(), c.expected);
    }
}

// The key, the icon and the command all depend on wfClose. A press on the icon alone does not
// close the window: the button also has to be released there.
TEST(Window, ClosesOnlyWithWfClose) {
    struct Case {
        const char* name;
        uchar flags;
        Script close;
        bool closed;
    } cases[] = {
        {"Alt-F3", wfClose | wfMove, [](TMemoryDriver& d) { d.pushKey(kbAltF3); }, true},
        {"close icon", wfClose, [](TMemoryDriver& d) { d.pushClick(17, 5); }, true},
        {"press on the icon, release elsewhere", wfClose,
         [](TMemoryDriver& d) { d.pushMouse(evMouseDown, 17, 5), d.pushMouse(evMouseUp, 25, 8); },
         false},
        {"Alt-F3 without wfClose", wfZoom, [](TMemoryDriver& d) { d.pushKey(kbAltF3); }, false},
        {"cmClose without wfClose", wfZoom, [](TMemoryDriver& d) { d.pushCommand(cmClose); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // Flags are set before the window is selected, as the program's panels do.
        f.right->select();
        // Inserting the window again selects it with the new flags already in place, so whatever
        // is set up on selection follows them.
        TProgram::deskTop->remove(f.right);
        f.right->flags = c.flags;
        TProgram::deskTop->insert(f.right);
        c.close(f.d);
        bool closedNow = false;
        f.d.pushStep([&] {
            // The pointer is only a search key here and is not followed, so the check also works
            // when the window has been destroyed.
            closedNow = TProgram::deskTop->indexOf(f.right) < 0;
            if (closedNow) {
                // The other window is the active one now.
                EXPECT_EQ(TProgram::deskTop->current, f.left);
                // A double corner at the left window's top left cell shows that its frame was
                // redrawn as active.
                EXPECT_EQ(f.d.regionText(1, 2, 2, 3), "╔");
            }
        });
        f.run();
        EXPECT_EQ(closedNow, c.closed);
    }
}

TEST(Window, ModalWindowClosesWithCancel) {
    Fixture f;
    auto* w = new TWindow(TRect(5, 2, 30, 9), "Modal", wnNoNumber);
    f.d.pushStep([&] { EXPECT_EQ(f.d.regionText(5, 3, 30, 4), "╔═[■]════ Modal ════[↑]═╗"); });
    f.d.pushKey(kbAltF3);
    EXPECT_EQ(TProgram::deskTop->execView(w), cmCancel);
    // execView has taken the window out of the desktop again, which leaves it to the test to
    // destroy it.
    EXPECT_EQ(w->owner, nullptr);
    TView::destroy(w);
    // Focus is back on the window that had it.
    EXPECT_EQ(TProgram::deskTop->current, f.right);
    EXPECT_TRUE(f.right->getState(sfFocused));
}

// Fetches its title from the test's string on each call, so a changed string shows at the next
// drawing of the frame. The base class gets a null title because the override replaces it.
class TTitled : public TWindow {
  public:
    TTitled(const TRect& r, std::string* text) : TWindow(r, nullptr, 3), text_(text) {}
    const char* getTitle(short) override { return text_->c_str(); }

  private:
    std::string* text_;
};

TEST(Window, TakesItsTitleFromGetTitleAndItsColoursFromItsPalette) {
    struct Case {
        short palette;
        uchar active, passive, icons;
    } cases[] = {{wpBlueWindow, 0x1F, 0x17, 0x1A},
                 {wpCyanWindow, 0x3F, 0x37, 0x3A},
                 {wpGrayWindow, 0x7F, 0x70, 0x7A}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.palette);
        Fixture f;
        std::string text;
        auto* w = new TTitled(TRect(2, 2, 26, 8), &text);
        w->palette = c.palette;
        w->flags = wfZoom;
        // The left window stays passive behind the new one, so its corner shows the passive colour
        // of the same palette.
        f.left->palette = c.palette;
        TProgram::deskTop->insert(w);
        f.d.pushStep([&] {
            // An empty title shows no title at all.
            EXPECT_EQ(f.d.regionText(2, 3, 26, 4), "╔════════════════3═[↑]═╗");
            EXPECT_EQ(f.d.attr(2, 3), c.active);
            EXPECT_EQ(f.d.attr(22, 3), c.icons);
            EXPECT_EQ(f.d.attr(1, 2), c.passive);
            text = "/home/ab";
        });
        // Changing the string draws nothing by itself. Zooming twice redraws the frame and brings
        // the window back to its old place, so the same screen region can be compared.
        f.d.pushCommand(cmZoom);
        f.d.pushCommand(cmZoom);
        f.d.pushStep([&] { EXPECT_EQ(f.d.regionText(2, 3, 26, 4), "╔══════ /home/ab 3═[↑]═╗"); });
        f.run();
    }
}

TEST(Window, ALongTitleLeavesNumberAndIconsInPlace) {
    Fixture f;
    auto* w = new TWindow(TRect(0, 0, 40, 11), "/sehr/langer/pfad/zum/verzeichnis/x", 1);
    w->flags = wfZoom;
    TProgram::deskTop->insert(w);
    f.d.pushStep([&] {
        EXPECT_EQ(f.d.rowText(1), "╔═ /sehr/langer/pfad/zum/verzeic 1═[↑]═╗");
        // With the close icon the title starts at column 7 instead of 3. Without the number it may
        // end one column later, at 32 instead of 31, so 26 of its characters fit instead of 29.
        w->flags = wfZoom | wfClose;
        w->number = wnNoNumber;
        // Setting the fields does not redraw the frame, so it is drawn here and flushed for the
        // next step to read.
        w->frame->drawView();
        f.app.flushScreen();
    });
    f.d.pushStep([&] { EXPECT_EQ(f.d.rowText(1), "╔═[■]═ /sehr/langer/pfad/zum/verz ═[↑]═╗"); });
    f.run();
}

// The desktop takes the whole screen except the first row and the status line in the last one: 20
// rows give it rows 1 to 18. Each resize must cause exactly one broadcast.
TEST(Window, FollowsAChangedScreenSize) {
    Fixture f;
    f.d.pushResize(60, 20);
    f.d.pushStep([&] {
        EXPECT_EQ(TProgram::deskTop->getBounds(), TRect(0, 1, 60, 19));
        EXPECT_EQ(f.d.rowText(19).substr(0, 12), " Alt-X Exit ");
        EXPECT_EQ(f.d.regionText(59, 18, 60, 19), "░");
        EXPECT_EQ(f.app.screenChanges, 1);
    });
    // Now the screen is narrower than the right window's right edge at 36.
    f.d.pushResize(30, 8);
    f.d.pushStep([&] {
        EXPECT_EQ(TProgram::deskTop->getBounds(), TRect(0, 1, 30, 7));
        EXPECT_EQ(f.d.rowText(7).substr(0, 11), " Alt-X Exit");
        EXPECT_EQ(f.app.screenChanges, 2);
    });
    f.run();
}

}  // namespace

namespace {

// The sizes are applied in order, so F5 arrives while the screen is 3 by 2. The layout is checked
// only after the return to 40 by 14, where nothing of the small sizes may remain.
TEST(Window, SurvivesTinyScreensAndGrowsBack) {
    Fixture f;
    for (TPoint s : {TPoint{10, 3}, TPoint{1, 1}, TPoint{0, 0}, TPoint{3, 2}})
        f.d.pushResize(s.x, s.y);
    f.d.pushKey(kbF5);
    f.d.pushResize(40, 14);
    f.d.pushStep([&] {
        EXPECT_EQ(TProgram::deskTop->getBounds(), TRect(0, 1, 40, 13));
        EXPECT_EQ(f.d.rowText(13).substr(0, 11), " Alt-X Exit");
    });
    f.run();
}

}  // namespace
