/*
 * Scripts keys, mouse events and callback steps into a driver, lets a loop take them out in order,
 * and checks both the views' fields and the cells that reach the display. The scroll bar tests
 * mostly use app->run(), while the dialog tests run one dialog modally and look at the command
 * that closed it. A step sees the state left by the input queued before it, so the order of the
 * push calls is the order of the test. Driver coordinates are screen positions, one row below
 * desktop positions.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tui/util/object_stream.h"
#include "platform/tui/views/button.h"
#include "platform/tui/views/dialog.h"
#include "platform/tui/views/history.h"
#include "platform/tui/views/input_line.h"
#include "platform/tui/views/label.h"
#include "platform/tui/views/radio_buttons.h"
#include "platform/tui/views/scroll_bar.h"
#include "platform/tui/views/scroller.h"
#include "platform/tui/views/static_text.h"
#include "support/controls_fixture.h"

namespace {

// A scroller that counts the bar changes it was told about.
class TCountingScroller : public TScroller {
  public:
    using TScroller::TScroller;
    // The sender is noted before the base class reacts, so changedBy lists the bars in the order
    // their broadcasts arrive. infoPtr carries the bar itself, which lets a test tell vBar from
    // hBar.
    void handleEvent(TEvent& event) override {
        if (event.what == evBroadcast && event.message.command == cmScrollBarChanged)
            changedBy.push_back(event.message.infoPtr);
        TScroller::handleEvent(event);
    }
    // Counts every call, whatever caused it. A test therefore takes the number before its action
    // and looks at the difference.
    void draw() override {
        ++draws;
        TScroller::draw();
    }
    std::vector<void*> changedBy;
    int draws = 0;
};

// Puts a window with both standard bars and a counting scroller on the desktop. The bars are made
// first because the scroller's constructor takes them; from then on a change of a bar's value
// shows up in scroller->delta.
class ScrollBars : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // A 40 x 12 window at the desktop's top left: the view inside is 38 x 10.
        window = new TWindow(TRect(0, 0, 40, 12), "Liste", 1);
        vBar = window->standardScrollBar(sbVertical | sbHandleKeyboard);
        hBar = window->standardScrollBar(sbHorizontal | sbHandleKeyboard);
        TRect r = window->getExtent();
        // Takes (0, 0, 40, 12) to (1, 1, 39, 11), so the scroller leaves the frame free, and with
        // it the bars that sit there.
        r.grow(-1, -1);
        scroller = new TCountingScroller(r, hBar, vBar);
        window->insert(scroller);
        TProgram::deskTop->insert(window);
        // The limit is the size of the scrolled content. It sets the bar ranges to the largest
        // offsets that still fill the view: 100 - 38 = 62 columns and 50 - 10 = 40 rows.
        scroller->setLimit(100, 50);
    }

    TWindow* window = nullptr;
    TScrollBar* vBar = nullptr;
    TScrollBar* hBar = nullptr;
    TCountingScroller* scroller = nullptr;
};

TEST_F(ScrollBars, StandardBarsSitOnTheFrameWithTheScrollerRanges) {
    // Desktop row 0 is screen row 1.
    EXPECT_EQ(vBar->getBounds(), TRect(39, 1, 40, 11));
    EXPECT_EQ(hBar->getBounds(), TRect(2, 11, 38, 12));
    EXPECT_EQ(vBar->maxVal, 50 - 10);
    // A page step is one less than the visible size, 10 - 1 = 9 rows here and 38 - 1 = 37 columns
    // below, so one line of the old page stays in view.
    EXPECT_EQ(vBar->pgStep, 9);
    EXPECT_EQ(hBar->maxVal, 100 - 38);
    EXPECT_EQ(hBar->pgStep, 37);
    // regionText and attr read the display, so the views must first draw into the screen buffer
    // and the buffer must then be flushed.
    app->redraw();
    app->flushScreen();
    EXPECT_EQ(driver.regionText(39, 2, 40, 3), "▲");
    EXPECT_EQ(driver.regionText(39, 11, 40, 12), "▼");
    EXPECT_EQ(driver.regionText(39, 3, 40, 4), "■");  // the thumb at value 0
    EXPECT_EQ(driver.regionText(39, 4, 40, 5), "▒");
    EXPECT_EQ(driver.attr(39, 4), 0x31);
    EXPECT_EQ(driver.regionText(2, 12, 3, 13), "◄");
}

// The steps share one session and build on each other, so a delta is the position after the whole
// sequence so far. From row 2, PgDn adds 9 and gives 11; from column 1, Ctrl-Right adds 37 and
// gives 38. A row added or moved changes the expectations of the rows after it.
TEST_F(ScrollBars, KeysAndMouseMoveTheBarsAndTheScroller) {
    struct Step {
        const char* what;
        ushort key;  // or 0 for a mouse action
        // 0 none, 1 click at (x, y), 2 drag from (x, y) to (x2, y2), 3 hold at (x, y) for two
        // repeats
        int mouseKind;
        // Screen coordinates. The vertical bar fills rows 2 to 11 of column 39, so its arrows are
        // at rows 2 and 11; the horizontal bar lies on row 12.
        int x, y, x2, y2;
        TPoint delta;  // expected afterwards
    };
    const Step steps[] = {
        {"Down", kbDown, 0, 0, 0, 0, 0, {0, 1}},
        {"Ctrl-X", kbCtrlX, 0, 0, 0, 0, 0, {0, 2}},
        {"PgDn", kbPgDn, 0, 0, 0, 0, 0, {0, 11}},
        {"PgUp", kbPgUp, 0, 0, 0, 0, 0, {0, 2}},
        {"Ctrl-PgDn", kbCtrlPgDn, 0, 0, 0, 0, 0, {0, 40}},
        {"Down at the end", kbDown, 0, 0, 0, 0, 0, {0, 40}},
        {"Ctrl-PgUp", kbCtrlPgUp, 0, 0, 0, 0, 0, {0, 0}},
        {"Up at the start", kbUp, 0, 0, 0, 0, 0, {0, 0}},
        {"Right", kbRight, 0, 0, 0, 0, 0, {1, 0}},
        {"Ctrl-Right", kbCtrlRight, 0, 0, 0, 0, 0, {38, 0}},
        {"Ctrl-Left", kbCtrlLeft, 0, 0, 0, 0, 0, {1, 0}},
        {"End", kbEnd, 0, 0, 0, 0, 0, {62, 0}},
        {"Home", kbHome, 0, 0, 0, 0, 0, {0, 0}},
        {"Ctrl-D", kbCtrlD, 0, 0, 0, 0, 0, {1, 0}},
        {"Ctrl-S", kbCtrlS, 0, 0, 0, 0, 0, {0, 0}},
        {"click down arrow", 0, 1, 39, 11, 0, 0, {0, 1}},
        {"click page below the thumb", 0, 1, 39, 9, 0, 0, {0, 10}},
        {"click up arrow", 0, 1, 39, 2, 0, 0, {0, 9}},
        {"click right arrow", 0, 1, 37, 12, 0, 0, {1, 9}},
        {"drag the thumb to the bottom", 0, 2, 39, 5, 39, 10, {1, 40}},
        {"drag the thumb to the top", 0, 2, 39, 10, 39, 3, {1, 0}},
        {"hold the down arrow", 0, 3, 39, 11, 0, 0, {1, 3}},
    };
    for (const Step& s : steps) {
        if (s.key != 0) {
            driver.pushKey(s.key);
        } else if (s.mouseKind == 1) {
            driver.pushClick(s.x, s.y);
        } else if (s.mouseKind == 3) {
            // The press moves the bar by 1 and each of the two repeats by 1 more, so value 0
            // becomes 3.
            driver.pushMouse(evMouseDown, s.x, s.y);
            driver.pushMouse(evMouseAuto, s.x, s.y);
            driver.pushMouse(evMouseAuto, s.x, s.y);
            driver.pushMouse(evMouseUp, s.x, s.y, 0);
        } else {
            driver.pushMouse(evMouseDown, s.x, s.y);
            // The drag stops half way, for instance at row (5 + 10) / 2 = 7, so the thumb has to
            // follow two moves before the release.
            driver.pushMouse(evMouseMove, s.x2, (s.y + s.y2) / 2);
            driver.pushMouse(evMouseMove, s.x2, s.y2);
            driver.pushMouse(evMouseUp, s.x2, s.y2, 0);
        }
        // Runs inside app->run(), after this loop has ended, and so keeps its own copy of s.
        // Checking the bar as well as the scroller shows that the two agree, also at the ends of
        // the range.
        driver.pushStep([&, s] {
            EXPECT_EQ(scroller->delta, s.delta) << s.what;
            EXPECT_EQ(vBar->value, s.delta.y) << s.what;
        });
    }
    app->run();
    // An entry left in the queue would mean that some step, and the check in it, was not reached.
    EXPECT_EQ(driver.pendingCount(), 0u);
}

TEST_F(ScrollBars, ChangesAreBroadcastWithTheBarAndRedrawOnlyWhenMoved) {
    // Emptying the list and taking the current draw count keeps anything that happened in SetUp
    // out of the numbers below.
    scroller->changedBy.clear();
    int draws = scroller->draws;
    vBar->setValue(5);
    hBar->setValue(3);
    vBar->setValue(5);     // no change: no broadcast
    vBar->setValue(1000);  // clamped to the range
    // Four calls make three changes: vBar from 0 to 5, hBar from 0 to 3, and vBar from 5 to 40,
    // where 1000 is cut to maxVal. Each change costs one broadcast and one draw.
    ASSERT_EQ(scroller->changedBy.size(), 3u);
    EXPECT_EQ(scroller->changedBy[0], vBar);
    EXPECT_EQ(scroller->changedBy[1], hBar);
    EXPECT_EQ(vBar->value, 40);
    EXPECT_EQ(scroller->delta, (TPoint{3, 40}));
    EXPECT_EQ(scroller->draws, draws + 3);

    scroller->scrollTo(0, 0);
    EXPECT_EQ(scroller->delta, (TPoint{0, 0}));
    // A limit smaller than the view leaves a bar without range.
    scroller->setLimit(10, 5);
    // 5 - 10 and 10 - 38 are negative, and the maximum stops at 0 instead of following them.
    EXPECT_EQ(vBar->maxVal, 0);
    EXPECT_EQ(hBar->maxVal, 0);
}

TEST_F(ScrollBars, BarsShowOnlyWhileTheirWindowIsActive) {
    EXPECT_TRUE(vBar->getState(sfVisible));
    EXPECT_TRUE(hBar->getState(sfVisible));
    auto* other = new TWindow(TRect(40, 0, 80, 12), "Andere", 2);
    TProgram::deskTop->insert(other);  // becomes the active window
    EXPECT_FALSE(vBar->getState(sfVisible));
    EXPECT_FALSE(hBar->getState(sfVisible));
    // The keys of a hidden bar do nothing.
    driver.pushKey(kbDown);
    app->run();
    EXPECT_EQ(scroller->delta.y, 0);
    window->select();
    EXPECT_TRUE(vBar->getState(sfVisible));
}

// A dialog of the usual parts, as the options dialog has them.
class DialogParts : public ControlsTest {
  protected:
    // Insertion order decides the Tab order: radio, input, OK, Cancel. The label is inserted too
    // but is no stop on that way; it is given the input line so that its hot key can focus it.
    void SetUp() override {
        ControlsTest::SetUp();
        dialog = new TDialog(TRect(0, 0, 40, 14), "Probe");
        radio = new TRadioButtons(
            TRect(3, 2, 30, 5),
            new TSItem("Erstes", new TSItem("~Z~weites", new TSItem("Drittes", nullptr))));
        dialog->insert(radio);
        // The 10 includes the terminating zero, so 9 bytes can be typed, although the line is 12
        // columns wide.
        input = new TInputLine(TRect(9, 6, 21, 7), 10);
        dialog->insert(input);
        label = new TLabel(TRect(2, 6, 8, 7), "~v~on:", input);
        dialog->insert(label);
        okButton = new TButton(TRect(5, 10, 15, 12), "~O~K", cmOK, bfDefault);
        dialog->insert(okButton);
        cancelButton = new TButton(TRect(18, 10, 28, 12), "~C~ancel", cmCancel, bfNormal);
        dialog->insert(cancelButton);
        // Makes radio the current view, which is where the focus test expects its walk to begin.
        dialog->selectNext(false);
        dialog->options |= ofCentered;
    }
    // The dialog has an owner only while execView runs, so the fixture must destroy it itself, and
    // does so before the base fixture is taken down. Tests leave the views they insert to the
    // dialog.
    void TearDown() override {
        TView::destroy(dialog);
        ControlsTest::TearDown();
    }
    // Returns the command that closed the dialog. The same dialog can be run again, but its texts,
    // values and focus carry over, so a test with several cases must reset what it depends on.
    ushort run() { return TProgram::deskTop->execView(dialog); }

    TDialog* dialog = nullptr;
    TRadioButtons* radio = nullptr;
    TInputLine* input = nullptr;
    TLabel* label = nullptr;
    TButton* okButton = nullptr;
    TButton* cancelButton = nullptr;
};

TEST_F(DialogParts, TabOrderDefaultButtonAndEsc) {
    struct Case {
        const char* what;
        std::vector<ushort> keys;
        ushort expected;
    };
    // A bare c is a hot key only where the focused view has no use for letters. On the radio
    // buttons it presses Cancel; in the input line it becomes text, and the Enter after it presses
    // OK.
    const Case cases[] = {
        {"Enter presses the default button", {kbEnter}, cmOK},
        {"Esc cancels", {kbEsc}, cmCancel},
        {"Tab to Cancel, Enter presses the focused button",
         {kbTab, kbTab, kbTab, kbEnter},
         cmCancel},
        {"back with Shift-Tab to OK", {kbTab, kbTab, kbTab, kbShiftTab, kbEnter}, cmOK},
        {"Space on the focused button", {kbTab, kbTab, kbTab, ' '}, cmCancel},
        {"Alt-C from the input line", {kbTab, kbAltC}, cmCancel},
        {"a bare letter goes into the input line", {kbTab, 'c', kbEnter}, cmOK},
        {"the bare letter outside the input line", {'c'}, cmCancel},
    };
    for (const Case& c : cases) {
        // The last case may have left the focus elsewhere. Starting at radio makes three Tabs lead
        // to Cancel by way of input and OK.
        radio->focus();
        for (ushort k : c.keys)
            driver.pushKey(k);
        EXPECT_EQ(run(), c.expected) << c.what;
        // A dialog that closed too early would leave keys behind, and the next case would receive
        // them.
        EXPECT_EQ(driver.pendingCount(), 0u) << c.what;
    }
}

TEST_F(DialogParts, FocusMovesInInsertionOrderAndTheLabelShowsIt) {
    std::vector<std::string> order;
    auto name = [&](TView* v) {
        return v == radio          ? "radio"
               : v == input        ? "input"
               : v == okButton     ? "ok"
               : v == cancelButton ? "cancel"
                                   : "?";
    };
    driver.pushStep([&] { order.push_back(name(dialog->current)); });
    // Four Tabs visit input, OK and Cancel and then wrap round to radio.
    for (int i = 0; i < 4; ++i) {
        driver.pushKey(kbTab);
        driver.pushStep([&] { order.push_back(name(dialog->current)); });
    }
    driver.pushKey(kbAltV);  // the label's hot key focuses its input line
    driver.pushStep([&] {
        order.push_back(name(dialog->current));
        // The label's text starts after one blank, so {1, 0} is the v and the next cell an
        // ordinary letter. The position is asked for inside the step because the dialog is centred
        // only once it is on the desktop.
        TPoint at = label->makeGlobal({1, 0});
        EXPECT_EQ(driver.attr(at.x, at.y), 0x7E);      // marked letter
        EXPECT_EQ(driver.attr(at.x + 1, at.y), 0x7F);  // highlighted while the line has the focus
    });
    driver.pushKey(kbTab);
    driver.pushStep([&] {
        TPoint at = label->makeGlobal({2, 0});
        EXPECT_EQ(driver.attr(at.x, at.y), 0x70);
    });
    driver.pushKey(kbEsc);
    run();
    EXPECT_EQ(order,
              (std::vector<std::string>{"radio", "input", "ok", "cancel", "radio", "input"}));
}

TEST_F(DialogParts, ButtonsByMouseOnlyWhenReleasedInside) {
    // Press on Cancel, move off and release: nothing; then a click on OK.
    driver.pushStep([&] {
        // Positions are worked out while the dialog is on screen, and the events pushed here join
        // the running script. If the release outside counted, run() would return cmCancel before
        // the click on OK was read.
        TPoint c = cancelButton->makeGlobal({2, 0});
        driver.pushMouse(evMouseDown, c.x, c.y);
        driver.pushMouse(evMouseMove, c.x + 20, c.y + 3);
        driver.pushMouse(evMouseUp, c.x + 20, c.y + 3, 0);
        TPoint o = okButton->makeGlobal({3, 0});
        driver.pushClick(o.x, o.y);
    });
    EXPECT_EQ(run(), cmOK);
}

TEST_F(DialogParts, ButtonColoursAndShadow) {
    driver.pushStep([&] {
        TPoint ok = okButton->makeGlobal({0, 0});
        TPoint cancel = cancelButton->makeGlobal({0, 0});
        EXPECT_EQ(driver.attr(ok.x, ok.y), 0x2B);          // the default button
        EXPECT_EQ(driver.attr(cancel.x, cancel.y), 0x20);  // a normal one
        // Of the 10 x 2 cells the face takes 9 columns of the upper row; the last column and the
        // lower row hold the shadow.
        EXPECT_EQ(driver.regionText(ok.x, ok.y, ok.x + 10, ok.y + 1), "   OK    ▄");
        EXPECT_EQ(driver.regionText(ok.x, ok.y + 1, ok.x + 10, ok.y + 2), " ▀▀▀▀▀▀▀▀▀");
        EXPECT_EQ(driver.attr(ok.x + 3, ok.y), 0x2E);  // its marked letter
    });
    driver.pushKey(kbTab);
    driver.pushKey(kbTab);
    driver.pushKey(kbTab);  // Cancel takes the focus and the default role
    driver.pushStep([&] {
        TPoint ok = okButton->makeGlobal({0, 0});
        TPoint cancel = cancelButton->makeGlobal({0, 0});
        EXPECT_EQ(driver.attr(cancel.x, cancel.y), 0x2F);
        // OK falls from 0x2B to the normal 0x20, because Enter now belongs to the focused Cancel.
        EXPECT_EQ(driver.attr(ok.x, ok.y), 0x20);
    });
    driver.pushKey(kbEsc);
    run();
}

TEST_F(DialogParts, ButtonsOfDisabledCommandsAreDimmedAndDead) {
    // Commands are switched for TView as a whole, not for one dialog. Disabling cmYes before the
    // button is made means that it starts out dimmed.
    TView::disableCommand(cmYes);
    auto* yes = new TButton(TRect(29, 10, 39, 12), "~J~a", cmYes, bfNormal);
    dialog->insert(yes);
    radio->focus();
    driver.pushStep([&] {
        TPoint at = yes->makeGlobal({0, 0});
        EXPECT_EQ(driver.attr(at.x, at.y), 0x78);
        driver.pushClick(at.x + 3, at.y);
        driver.pushKey(kbAltJ);
        driver.pushStep([&] { TView::enableCommand(cmYes); });
        driver.pushIdle();  // the loop tells the buttons that the commands changed
        // The variable at belongs to the enclosing step, which has returned by the time this one
        // runs. It is copied because a reference would dangle.
        driver.pushStep([this, at] { EXPECT_EQ(driver.attr(at.x, at.y), 0x20); });
        driver.pushKey(kbAltJ);
    });
    EXPECT_EQ(run(), cmYes);
}

TEST_F(DialogParts, BroadcastingButtonTellsTheDialogInsteadOfEndingIt) {
    auto* b = new TButton(TRect(29, 10, 39, 12), "~Q~uer", cmRevert, bfBroadcast);
    dialog->insert(b);
    // Takes up no cells and just listens. evBroadcast has to be added to eventMask, or the
    // broadcast would not be delivered here.
    struct TWatch : TView {
        TWatch() : TView(TRect(0, 0, 0, 0)) { eventMask |= evBroadcast; }
        void handleEvent(TEvent& e) override {
            if (e.what == evBroadcast && e.message.command == cmRevert)
                from = e.message.infoPtr;
        }
        void* from = nullptr;
    };
    auto* watch = new TWatch;
    dialog->insert(watch);
    driver.pushKey(kbAltQ);
    driver.pushKey(kbEsc);
    // cmCancel comes from the Esc, so cmRevert did not end the modal loop; it arrived as a
    // broadcast with the button as infoPtr.
    EXPECT_EQ(run(), cmCancel);
    EXPECT_EQ(watch->from, b);
}

TEST_F(DialogParts, RadioButtonsByKeysMouseAndData) {
    struct Case {
        const char* what;
        std::vector<ushort> keys;
        ushort expected;
    };
    const Case cases[] = {
        {"Down", {kbDown}, 1},
        {"Down Down", {kbDown, kbDown}, 2},
        {"Down wraps", {kbDown, kbDown, kbDown}, 0},
        {"Up wraps", {kbUp}, 2},
        {"Right", {kbRight}, 1},
        {"Alt-Z", {kbAltZ}, 1},
        {"the bare hot key from the input line goes into the line", {kbTab, 'z'}, 0},
    };
    for (const Case& c : cases) {
        ushort zero = 0;
        // The chosen entry survives closing, even with Esc, so each case has to start again from
        // entry 0.
        radio->setData(&zero);
        radio->focus();
        for (ushort k : c.keys)
            driver.pushKey(k);
        driver.pushKey(kbEsc);
        run();
        // 99 is no entry of the group, so it would show up if getData wrote nothing.
        ushort value = 99;
        radio->getData(&value);
        EXPECT_EQ(value, c.expected) << c.what;
    }
    EXPECT_EQ(radio->dataSize(), sizeof(ushort));

    ushort two = 2;
    radio->setData(&two);
    driver.pushStep([&] {
        TPoint at = radio->makeGlobal({0, 0});
        EXPECT_EQ(driver.regionText(at.x, at.y, at.x + 11, at.y + 1), " ( ) Erstes");
        EXPECT_EQ(driver.regionText(at.x, at.y + 2, at.x + 12, at.y + 3), " (•) Drittes");
        // Entries count from 0 and take one row each, so a click in the second row changes the
        // value from 2 to 1.
        driver.pushClick(at.x + 7, at.y + 1);
        driver.pushKey(kbEsc);
    });
    run();
    EXPECT_EQ(radio->value, 1);
}

struct EditCase {
    const char* what;
    const char* start;
    std::vector<ushort> keys;  // printable keys are characters; 0xF000 + n: the n-th of `typed`
    const char* expected;
    int cursor;  // byte offset after the keys
};

TEST_F(DialogParts, InputLineEditing) {
    // The cursor counts bytes but moves by characters. In the case of two umlauts, typing takes it
    // to 2 and 4, Left goes back to 2, Backspace removes the first umlaut and leaves 0, and the a
    // brings it to 1.
    const EditCase cases[] = {
        {"typing replaces the selected text", "alt", {'n', 'e', 'u'}, "neu", 3},
        {"Home, then typing inserts", "alt", {kbHome, 'x'}, "xalt", 1},
        {"End, Backspace", "alt", {kbEnd, kbBack}, "al", 2},
        {"Backspace on the selection empties", "alt", {kbBack}, "", 0},
        {"Left, Del", "alt", {kbEnd, kbLeft, kbLeft, kbDel}, "at", 1},
        {"Right moves one", "alt", {kbHome, kbRight, 'x'}, "axlt", 2},
        {"Ins: overwrite", "alt", {kbHome, kbIns, 'x', 'y'}, "xyt", 2},
        {"Ctrl-A, Ctrl-F: Home, End", "alt", {kbCtrlA, 'x', kbCtrlF, 'y'}, "xalty", 5},
        {"at most 9 bytes", "", {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0'}, "123456789", 9},
        {"an umlaut is two bytes, one step", "", {0xF000, 0xF000, kbLeft, kbBack, 'a'}, "aä", 1},
        {"Del of an umlaut", "", {0xF000, 'b', kbHome, kbDel}, "b", 0},
    };
    for (const EditCase& c : cases) {
        input->setText(c.start);
        radio->focus();
        driver.pushKey(kbTab);  // entering the line selects all of it
        for (ushort k : c.keys) {
            // One entry of the key list cannot hold a two-byte character, so 0xF000 stands for it.
            // Other values below 0x100 are sent as text and the rest as key codes.
            if (k == 0xF000)
                driver.pushText("ä");
            else if (k < 0x100)
                driver.pushText(std::string(1, static_cast<char>(k)).c_str());
            else
                driver.pushKey(k);
        }
        driver.pushKey(kbEsc);
        run();
        EXPECT_STREQ(input->text(), c.expected) << c.what;
        EXPECT_EQ(input->curPos, c.cursor) << c.what;
        // Ins changes a state of the line that outlasts the run. Left on, it would make the next
        // case overwrite: "alt" would end as "xlty" instead of "xalty".
        input->setState(sfCursorIns, false);
    }
}

TEST_F(DialogParts, InputLineShowsSelectionArrowsAndKeepsLongerTextsGiven) {
    // Room for 11 characters and the terminating zero. This raises what setText may store, not
    // what may be typed.
    input->setCapacity(12);
    input->setText("1023.999 KB");  // 11 characters in a line of 10 bytes
    EXPECT_STREQ(input->text(), "1023.999 KB");
    radio->focus();
    driver.pushKey(kbTab);
    driver.pushStep([&] {
        // Entered: all selected, the cursor after the end, the start scrolled away.
        TPoint at = input->makeGlobal({0, 0});
        // Ten text columns lie between two margin columns that hold the arrows. With the cursor at
        // 11 the text is scrolled by 1, which puts the caret in column 11 - 1 + 1 = 11.
        EXPECT_EQ(driver.regionText(at.x, at.y, at.x + 12, at.y + 1), "◄023.999 KB ");
        EXPECT_EQ(driver.attr(at.x, at.y), 0x1A);      // arrow
        EXPECT_EQ(driver.attr(at.x + 1, at.y), 0x2F);  // selected
        EXPECT_EQ(driver.caret(), (TPoint{at.x + 11, at.y}));
    });
    driver.pushKey(kbHome);
    driver.pushStep([&] {
        TPoint at = input->makeGlobal({0, 0});
        EXPECT_EQ(driver.regionText(at.x, at.y, at.x + 12, at.y + 1), " 1023.999 K►");
        EXPECT_EQ(driver.attr(at.x + 1, at.y), 0x1F);
        EXPECT_EQ(driver.attr(at.x + 11, at.y), 0x1A);
        EXPECT_EQ(driver.caret(), (TPoint{at.x + 1, at.y}));
    });
    driver.pushKey(kbEnd);
    driver.pushText("x");  // typing stays limited to the line's own 9 bytes
    driver.pushKey(kbBack);
    driver.pushKey(kbBack);
    driver.pushKey(kbBack);
    // The x was refused because 11 bytes are already over the limit. Three Backspaces leave the 8
    // bytes "1023.999", the a makes 9, and the b is refused again.
    driver.pushText("ab");
    driver.pushKey(kbEsc);
    run();
    EXPECT_STREQ(input->text(), "1023.999a");
    char buffer[12];
    input->getData(buffer);
    EXPECT_STREQ(buffer, "1023.999a");
    // The data size follows the capacity, not the length of the text, so buffer needs 12 bytes
    // even for a shorter string.
    EXPECT_EQ(input->dataSize(), 12);
}

// A text as long as the line is wide (a date in the options dialog) shows whole when the line
// is entered, and so does the shorter text typed over it.
TEST_F(DialogParts, InputLineShowsATextThatFitsFromItsStart) {
    // Ten characters fill the ten text columns exactly. The cursor behind them falls on the right
    // margin, so nothing has to scroll.
    input->setCapacity(11);
    input->setText("22.12.2026");
    std::vector<std::string> seen;
    TPoint caret;
    auto snapshot = [&] {
        driver.pushStep([&] {
            TPoint at = input->makeGlobal({0, 0});
            seen.push_back(driver.regionText(at.x, at.y, at.x + 12, at.y + 1));
            caret = driver.caret() - at;
        });
    };
    radio->focus();
    driver.pushKey(kbTab);
    snapshot();
    driver.pushText("1.1.2020");
    snapshot();
    driver.pushKey(kbEsc);
    run();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], " 22.12.2026 ");
    EXPECT_EQ(seen[1], " 1.1.2020   ");
    // The second snapshot has overwritten the first caret: 8 characters typed plus the left margin
    // give column 9.
    EXPECT_EQ(caret, (TPoint{9, 0}));
}

TEST_F(DialogParts, HistoryListOffersEarlierInputsAndRecordsOnOk) {
    // The lists are reached through free functions and a number, not through a dialog, so entries
    // from elsewhere must go first. The 7 joins this history view to the entries added below.
    clearHistory();
    auto* history = new THistory(TRect(21, 6, 24, 7), input, 7);
    dialog->insert(history);
    historyAdd(7, "eins");
    historyAdd(7, "zwei");
    historyAdd(7, "eins");  // again: moves to the front, no duplicate
    EXPECT_EQ(historyCount(7), 2);
    EXPECT_EQ(historyStr(7, 0), "eins");

    struct Case {
        const char* what;
        bool byMouse;
        std::vector<ushort> keys;  // inside the list
        const char* expected;
    };
    const Case cases[] = {
        {"Down opens, Enter takes the newest", false, {kbEnter}, "eins"},
        {"the next one", false, {kbDown, kbEnter}, "zwei"},
        {"Esc keeps the text", false, {kbDown, kbEsc}, "neu"},
        {"a click on the arrow opens it", true, {kbDown, kbEnter}, "zwei"},
    };
    // Opening the list, picking from it and leaving the dialog with Esc must not record anything:
    // the last case still finds "zwei" second, although "neu" was in the line each time.
    for (const Case& c : cases) {
        input->setText("neu");
        input->focus();
        std::string listRow;
        if (c.byMouse) {
            driver.pushStep([&] {
                TPoint at = history->makeGlobal({1, 0});
                EXPECT_EQ(driver.regionText(at.x - 1, at.y, at.x + 2, at.y + 1), "▐↓▌");
                driver.pushClick(at.x, at.y);
                for (ushort k : c.keys)
                    driver.pushKey(k);
                driver.pushKey(kbEsc);
            });
        } else {
            driver.pushKey(kbDown);
            driver.pushStep([&] {
                TPoint at = input->makeGlobal({0, 1});
                listRow = driver.rowText(at.y);
            });
            for (ushort k : c.keys)
                driver.pushKey(k);
            // This Esc closes the dialog. In the case whose own keys end with Esc, that earlier
            // one closes just the list.
            driver.pushKey(kbEsc);
        }
        run();
        EXPECT_STREQ(input->text(), c.expected) << c.what;
        if (!c.byMouse) {
            EXPECT_NE(listRow.find("eins"), std::string::npos) << c.what << ": " << listRow;
        }
    }
    // Closing with OK records what was typed.
    input->setText("drei");
    input->focus();
    driver.pushKey(kbEnter);
    EXPECT_EQ(run(), cmOK);
    EXPECT_EQ(historyStr(7, 0), "drei");
}

TEST_F(ControlsTest, ScrollerStreamsItsStateAndItsBars) {
    std::stringstream buffer;
    {
        // The inner block destroys the original and the writer before anything is read, so the
        // copy can rest on nothing but the buffer.
        TScroller s(TRect(1, 2, 31, 12), nullptr, nullptr);
        s.setLimit(200, 80);
        s.delta = {5, 7};
        s.growMode = gfGrowHiX | gfGrowHiY;
        opstream os(buffer);
        os << s;
    }
    ipstream is(buffer);
    TScroller* back = nullptr;
    is >> back;
    // Reading through a pointer creates the object. It gets its owner before the ASSERT, which may
    // leave the test early.
    std::unique_ptr<TScroller> owner(back);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getBounds(), TRect(1, 2, 31, 12));
    EXPECT_EQ(back->limit, (TPoint{200, 80}));
    EXPECT_EQ(back->delta, (TPoint{5, 7}));
    EXPECT_EQ(back->growMode, gfGrowHiX | gfGrowHiY);
    EXPECT_EQ(back->hScrollBar, nullptr);
    EXPECT_TRUE(is.good());
}

// The \x03 centres its own line only: (20 - 5) / 2 = 7 blanks before "Mitte". In the long line
// "Satz" would bring 18 columns to 23, more than the 20 available, so the break falls at the blank
// before it.
TEST_F(ControlsTest, StaticTextBreaksWrapsAndCentres) {
    auto* w = new TDialog(TRect(0, 0, 24, 9), nullptr);
    w->insert(new TStaticText(TRect(1, 1, 21, 7),
                              "Erste\n\x03Mitte\nein etwas längerer Satz zum Umbrechen\nx"));
    TProgram::deskTop->insert(w);
    app->flushScreen();
    EXPECT_EQ(driver.regionText(1, 2, 21, 8),
              "Erste               \n"
              "       Mitte        \n"
              "ein etwas längerer  \n"
              "Satz zum Umbrechen  \n"
              "x                   \n"
              "                    ");
    EXPECT_EQ(driver.attr(1, 2), 0x70);
}

}  // namespace
