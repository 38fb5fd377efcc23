// The framework core: draw buffer, clipping, palettes, focus, event routing, modal loops.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/tui/core/application.h"
#include "platform/tui/core/cp437.h"
#include "platform/tui/dialogs/critical_error.h"
#include "platform/tui/screen/memory_driver.h"
#include "platform/tui/views/desk_top.h"
#include "platform/tui/views/window.h"

namespace {

// Turns the first n cells into a string that can be compared. The second half of a wide character
// has no character of its own and appears as '#'.
std::u32string cellsOf(const TDrawBuffer& b, int n) {
    std::u32string s;
    for (int i = 0; i < n; ++i)
        s += b[i].wide ? U'#' : b[i].ch;
    return s;
}

TEST(DrawBuffer, DecodesUtf8OneCellPerCharacterAndBadBytesThroughCp437) {
    struct Case {
        // One literal is written in two pieces because a hex escape takes in all hex digits that
        // follow: "\x01b" would be the single byte 0x1B.
        const char* text;
        // Bytes that do not form valid UTF-8 are shown one by one. A lone 0xC3 gives one cell; an
        // overlong form, a surrogate and a value above 0x10FFFF give a cell for each of their
        // bytes.
        std::u32string cells;  // '#' marks the second half of a wide character
    } cases[] = {
        {"Größe", U"Größe"},
        {"\x81", U"ü"},
        {"a\x01"
         "b\x7F",
         U"a☺b⌂"},
        {"日本", U"日#本#"},
        {"\xC3", U"├"},
        {"\xE0\x80\x80", U"αÇÇ"},
        {"\xED\xA0\x80", U"φáÇ"},
        {"\xF4\x90\x80\x80", U"⌠ÉÇÇ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TDrawBuffer b;
        ushort n = b.moveStr(0, c.text, 0x1E);
        EXPECT_EQ(n, c.cells.size());
        EXPECT_EQ(cellsOf(b, n), c.cells);
        EXPECT_EQ(b[0].attr, 0x1E);
        // strWidth must agree with what moveStr writes, in cells rather than bytes or characters:
        // the two wide characters give 4.
        EXPECT_EQ(strWidth(c.text), static_cast<int>(c.cells.size()));
    }
}

TEST(DrawBuffer, MarksLettersCutsAtTheWidthAndKeepsCellsForAttributeOnlyWrites) {
    TDrawBuffer b;
    // The low byte 0x70 colours ordinary text and the high byte 0x74 the part between tildes. The
    // tildes take no cell, so nine bytes of text give 7.
    EXPECT_EQ(b.moveCStr(0, "~A~lt-X B", 0x7470), 7);
    EXPECT_EQ(cellsOf(b, 7), U"Alt-X B");
    EXPECT_EQ(b[0].attr, 0x74);
    EXPECT_EQ(b[1].attr, 0x70);
    EXPECT_EQ(cstrLen("~A~lt-X B"), 7);

    TDrawBuffer c;
    // The last argument limits the cells written, here to columns 2 to 4. The columns around them
    // keep the blanks of a fresh buffer.
    EXPECT_EQ(c.moveStr(2, "abcdef", 0x07, 3), 3);
    EXPECT_EQ(cellsOf(c, 6), U"  abc ");
    // A wide character without room for its second half leaves a blank.
    EXPECT_EQ(c.moveStr(0, "a日", 0x07, 2), 2);
    EXPECT_EQ(cellsOf(c, 2), U"a ");

    TDrawBuffer d;
    d.moveChar(0, '\xC4', 0x1B, 3);
    // Character 0 means that the cell keeps its character and takes just the new attribute.
    d.moveChar(1, 0, 0x4F, 1);
    EXPECT_EQ(cellsOf(d, 3), U"───");
    EXPECT_EQ(d[1].attr, 0x4F);
    EXPECT_EQ(d[2].attr, 0x1B);
    EXPECT_EQ(cp437ToUnicode(0xB0), U'░');
    EXPECT_EQ(unicodeToCp437(U'ß'), 0xE1);
    // 0 is the answer for a character that the code page does not have.
    EXPECT_EQ(unicodeToCp437(U'€'), 0);
}

// A view that fills itself with one character; its palette maps entry 1 as given.
class TFill : public TView {
  public:
    TFill(const TRect& r, char32_t c, const char* palette = "")
        : TView(r), c_(c), palette_(palette, static_cast<ushort>(std::string(palette).size())) {}
    // Builds one row and has writeLine repeat it over the full height, so the cost of filling the
    // buffer does not grow with size.y.
    void draw() override {
        TDrawBuffer b;
        b.moveChar(0, c_, getColor(1), static_cast<ushort>(size.x));
        writeLine(0, 0, size.x, size.y, b);
    }
    TPalette& getPalette() const override { return palette_; }

  private:
    char32_t c_;
    // Mutable because getPalette is const but has to return a reference that is not.
    mutable TPalette palette_;
};

// The least that views need for drawing without an application. The root has no owner to expose
// it, so sfExposed is set by hand. The member order matters: the buffer is built on the driver,
// and root, which points to the buffer, is destroyed first.
struct Screen {
    TMemoryDriver d{12, 4};
    TScreenBuffer screen{d};
    TGroup root{TRect(0, 0, 12, 4)};
    Screen() {
        root.setScreen(&screen);
        root.setState(sfExposed, true);
    }
    std::string text() {
        screen.flush();
        return d.screenText();
    }
};

TEST(Clipping, WritesShowOnlyWhereAViewIsExposed) {
    Screen s;
    auto* back = new TFill(TRect(0, 0, 12, 4), U'.', "\x17");
    auto* front = new TFill(TRect(3, 1, 7, 3), U'F', "\x70");
    auto* group = new TGroup(TRect(8, 0, 11, 2));
    // In root coordinates this view runs from column 7 to 13, but its group ends at columns 8 and
    // 11, so three cells remain.
    auto* inner = new TFill(TRect(-1, 0, 5, 1), U'i', "\x1E");
    s.root.insert(back);
    s.root.insert(front);
    s.root.insert(group);
    group->insert(inner);
    EXPECT_EQ(s.text(),
              "........iii.\n"
              "...FFFF.....\n"
              "...FFFF.....\n"
              "............");
    // Written outside draw(), so the letters last only until back draws those cells again. That
    // makes them a marker for what later calls redraw.
    back->writeStr(0, 1, "abcdefghijkl", 1);
    EXPECT_EQ(s.d.rowText(1), "...FFFF.....");
    // Each row takes 12 characters and a line break, so row 1 starts at 13. Columns 8 to 10 keep
    // their dots: the group covers them although it draws nothing there.
    EXPECT_EQ(s.text().substr(13, 12), "abcFFFFh...l");
    EXPECT_EQ(s.d.attr(0, 1), 0x17);
    EXPECT_EQ(s.d.attr(3, 1), 0x70);
    EXPECT_FALSE(back->isVisibleAt({4, 2}));
    EXPECT_TRUE(back->isVisibleAt({2, 2}));

    // A view covered by another is not exposed and draws nothing.
    auto* cover = new TFill(TRect(3, 1, 7, 3), U'C', "\x4F");
    s.root.insert(cover);
    EXPECT_FALSE(front->exposed());
    EXPECT_TRUE(back->exposed());

    // Hiding draws again what lies under (only there); a shadow darkens two columns right
    // and one row below.
    cover->hide();
    front->setState(sfShadow, true);
    // The h in column 7 is a dot again because back has redrawn that cell, while abc and l outside
    // the redrawn area remain.
    EXPECT_EQ(s.text(),
              "........iii.\n"
              "abcFFFF....l\n"
              "...FFFF.....\n"
              "............");
    EXPECT_EQ(s.d.attr(7, 1), 0x17);
    // The shadow is the view's rectangle moved by (2, 1), so it covers columns 5 to 8 and rows 2
    // to 3 where the view itself does not. Cells (7, 1) and (4, 3) lie just outside. Only
    // attributes change; the characters stay.
    EXPECT_EQ(s.d.attr(7, 2), shadowAttr);
    EXPECT_EQ(s.d.attr(8, 3), shadowAttr);
    EXPECT_EQ(s.d.attr(5, 3), shadowAttr);
    EXPECT_EQ(s.d.attr(4, 3), 0x17);
    EXPECT_EQ(s.d.regionText(5, 3, 9, 4), "....");
}

TEST(Palette, MapsEntriesThroughEveryOwner) {
    Screen s;
    auto* mid = new TGroup(TRect(0, 0, 12, 4));
    // Entry 1 leads to 2 and entry 2 to 5. getColor maps both bytes of its argument separately, so
    // 0x0201 becomes 0x0502.
    auto* leaf = new TFill(TRect(0, 0, 2, 1), U'x', "\x02\x05");
    s.root.insert(mid);
    mid->insert(leaf);
    // No palette in the chain below the root: the entry is the attribute.
    EXPECT_EQ(leaf->getColor(0x0201), 0x0502);
    // The palette has two entries, counted from 1, so both 3 and 0 are out of range and give
    // errorAttr.
    EXPECT_EQ(leaf->mapColor(3), errorAttr);
    EXPECT_EQ(leaf->mapColor(0), errorAttr);

    TMemoryDriver d(10, 3);
    // The memory driver is passed twice because it serves both as the display and as the source of
    // input.
    TApplication app(d, d);
    auto* w = new TWindow(TRect(0, 0, 10, 1), "w", 1);
    TProgram::deskTop->insert(w);
    // The palette is looked up at each call, so a change takes effect at once on a window that is
    // already inserted.
    w->palette = wpGrayWindow;
    EXPECT_EQ(w->getColor(6), 0x70);
    w->palette = wpBlueWindow;
    EXPECT_EQ(w->getColor(0x0706), 0x711E);
    EXPECT_EQ(w->getColor(9), errorAttr);
}

// Notes focus changes, keys and clicks.
class TRecorder : public TView {
  public:
    TRecorder(const TRect& r, const char* name, std::vector<std::string>& log,
              ushort extraOptions = 0)
        : TView(r), name_(name), log_(log) {
        options |= ofSelectable | extraOptions;
        eventMask |= evBroadcast;
    }
    // The base class goes first because it handles selection by mouse. A click that it uses up no
    // longer arrives as evMouseDown and is not logged. Focus broadcasts about other views also
    // come by here, hence the comparison with this.
    void handleEvent(TEvent& event) override {
        TView::handleEvent(event);
        if (event.what == evBroadcast && event.message.infoPtr == this) {
            if (event.message.command == cmReceivedFocus)
                log_.push_back(name_ + " gets");
            else if (event.message.command == cmReleasedFocus)
                log_.push_back(name_ + " loses");
        } else if (event.what == evKeyDown && event.keyDown.charCode() > ' ') {
            log_.push_back(name_ + " key");
            // A view consumes just the key that matches the first letter of its name; other keys
            // are logged and passed on. The routing test uses this to stop a key at a chosen view.
            if (event.keyDown.charCode() == name_[0])
                clearEvent(event);
        } else if (event.what == evMouseDown) {
            log_.push_back(name_ + " click");
            clearEvent(event);
        }
    }

  private:
    std::string name_;
    std::vector<std::string>& log_;
};

TEST(Focus, MovesInInsertionOrderReleasingBeforeReceiving) {
    using V = std::vector<std::string>;
    TMemoryDriver d(40, 12);
    TApplication app(d, d);
    V log;
    auto* w = new TWindow(TRect(0, 0, 40, 10), "w", 1);
    auto* a = new TRecorder(TRect(1, 1, 10, 2), "A", log);
    auto* b = new TRecorder(TRect(1, 2, 10, 3), "B", log);
    auto* c = new TRecorder(TRect(1, 3, 10, 4), "C", log, ofFirstClick);
    w->insert(a);
    w->insert(b);
    w->insert(c);
    TProgram::deskTop->insert(w);
    w->selectNext(false);
    EXPECT_EQ(w->current, a);
    EXPECT_TRUE(a->getState(sfFocused | sfSelected));
    // Drops what inserting and selecting the views has logged.
    log.clear();

    // The steps continue from one another, so each expected loss names the view that the step
    // before left focused. Clicks use screen rows: B is in row 2 of the window, which is row 3 on
    // the screen.
    struct Step {
        const char* name;
        std::function<void()> push;
        V expected;
    } steps[] = {
        {"Tab", [&] { d.pushKey(kbTab); }, V{"A loses", "B gets"}},
        {"Shift-Tab", [&] { d.pushKey(kbShiftTab); }, V{"B loses", "A gets"}},
        {"Tab skips a disabled view",
         [&] { d.pushStep([&] { b->setState(sfDisabled, true); }), d.pushKey(kbTab); },
         V{"A loses", "C gets"}},
        {"a click selects and is used up", [&] { d.pushClick(2, 3); }, V{"C loses", "B gets"}},
        {"with ofFirstClick the click goes on", [&] { d.pushClick(2, 4); },
         V{"B loses", "C gets", "C click"}},
        {"a click on the focused view", [&] { d.pushClick(2, 4); }, V{"C click"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // B is still disabled from the Tab step and could not take the click.
        if (std::string(s.name) == "a click selects and is used up")
            b->setState(sfDisabled, false);
        log.clear();
        s.push();
        d.pushStep([] {});
        app.run();
        EXPECT_EQ(log, s.expected) << ::testing::PrintToString(log);
    }
}

TEST(Routing, KeysPassPreProcessFocusedAndPostProcessViewsInThatOrder) {
    using V = std::vector<std::string>;
    TMemoryDriver d(40, 12);
    TApplication app(d, d);
    V log;
    auto* w = new TWindow(TRect(0, 0, 40, 10), "w", 1);
    // The views are inserted in the reverse of the expected order, so insertion order alone cannot
    // produce the result.
    w->insert(new TRecorder(TRect(1, 1, 9, 2), "Post", log, ofPostProcess));
    auto* focused = new TRecorder(TRect(1, 2, 9, 3), "Focused", log);
    w->insert(focused);
    w->insert(new TRecorder(TRect(1, 3, 9, 4), "Pre", log, ofPreProcess));
    TProgram::deskTop->insert(w);
    focused->select();
    log.clear();
    d.pushText("x");
    d.pushText("F");
    d.pushText("P");
    app.run();
    EXPECT_EQ(log, (V{"Pre key", "Focused key", "Post key",  // x goes everywhere
                      "Pre key", "Focused key",              // F stops at Focused
                      "Pre key"}));                          // P stops at Pre
}

class TCommandApp : public TApplication {
  public:
    // TProgInit is a virtual base, so the most derived class has to initialise it; the choice made
    // here counts, not one made in TApplication. The middle part is left out with a null pointer.
    explicit TCommandApp(TMemoryDriver& d)
        : TProgInit(&TProgram::initStatusLine, nullptr, &TProgram::initDeskTop),
          TApplication(d, d) {}
    void handleEvent(TEvent& event) override {
        // Recorded before the base class can consume the command. cmQuit is left out so that the
        // list holds just what a test has sent.
        if (event.what == evCommand && event.message.command != cmQuit)
            commands.push_back(event.message.command);
        TApplication::handleEvent(event);
    }
    void outOfMemory() override { ++outOfMemoryCalls; }
    std::vector<ushort> commands;
    int outOfMemoryCalls = 0;
};

TEST(Commands, DisabledCommandsAreNeverDelivered) {
    TMemoryDriver d;
    TCommandApp app(d);
    TView::disableCommand(300);
    d.pushCommand(300);
    // Runs between the two pushes of 300, so the first is dropped and the second arrives. 301 was
    // never disabled.
    d.pushStep([] { TView::enableCommand(300); });
    d.pushCommand(300);
    d.pushCommand(301);
    app.run();
    EXPECT_EQ(app.commands, (std::vector<ushort>{300, 301}));
    // Windows enable the commands they have while they are selected.
    TView::resetCommands();
    EXPECT_FALSE(TView::commandEnabled(cmZoom));
    auto* w = new TWindow(TRect(0, 0, 20, 8), "w", 1);
    // Set before the insertion, because inserting selects the window and that is when its flags
    // decide which commands are enabled. With wfZoom alone, cmClose stays off.
    w->flags = wfZoom;
    TProgram::deskTop->insert(w);
    EXPECT_TRUE(TView::commandEnabled(cmZoom));
    EXPECT_TRUE(TView::commandEnabled(cmNext));
    EXPECT_FALSE(TView::commandEnabled(cmClose));
    TView::destroy(w);
    EXPECT_FALSE(TView::commandEnabled(cmZoom));
}

// Answers j with cmYes and n with cmNo, as a question box does.
class TAnswer : public TWindow {
  public:
    TAnswer() : TWindow(TRect(10, 5, 40, 12), "Frage", wnNoNumber) {}
    // Ends the modal loop on an answer key and clears other keys as well, so nothing typed at the
    // question reaches the views behind it.
    void handleEvent(TEvent& event) override {
        TWindow::handleEvent(event);
        if (event.what == evKeyDown) {
            if (event.keyDown.charCode() == 'j')
                endModal(cmYes);
            else if (event.keyDown.charCode() == 'n')
                endModal(cmNo);
            else if (event.keyDown.charCode() == 'o')
                endModal(cmOK);
            else if (event.keyDown.charCode() == 'q') {
                // A question inside the question.
                TAnswer inner;
                // The inner box can live on the stack because execView takes it off the desktop
                // again before returning.
                nested = TProgram::deskTop->execView(&inner);
            }
            clearEvent(event);
        }
    }
    // OK is refused, as a dialog with a bad entry refuses it.
    bool valid(ushort command) override { return command != cmOK; }
    ushort nested = 0;
};

TEST(Modal, ExecViewReturnsTheScriptedAnswer) {
    TMemoryDriver d;
    TCommandApp app(d);
    TAnswer box;
    bool shown = false;
    d.pushStep([&] {
        // The box starts at desktop row 5, so its title is in screen row 6.
        shown = d.rowText(6).find(" Frage ") != std::string::npos;
        EXPECT_TRUE(box.getState(sfModal | sfFocused));
    });
    // The x is ignored and the n answers. Input was never found empty, which is why inputEnded()
    // is still false at the end.
    d.pushText("xn");
    EXPECT_EQ(TProgram::deskTop->execView(&box), cmNo);
    EXPECT_TRUE(shown);
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_FALSE(box.getState(sfModal));
    app.flushScreen();
    EXPECT_EQ(d.rowText(6).find(" Frage "), std::string::npos);
    EXPECT_FALSE(app.inputEnded());
}

TEST(Modal, EndOfInputClosesEveryOpenLoopAndEndsTheProgram) {
    TMemoryDriver d;
    TCommandApp app(d);
    TAnswer box;
    d.pushText("q");
    // The q opens the inner box and then the script is empty. The inner loop gives up with
    // cmCancel, and the outer one follows in the same way.
    EXPECT_EQ(TProgram::deskTop->execView(&box), cmCancel);
    EXPECT_EQ(box.nested, cmCancel);
    EXPECT_TRUE(app.inputEnded());
    app.run();  // returns at once
}

TEST(Modal, ARefusedCloseThatTheInputCannotMendEndsAsCancelled) {
    TMemoryDriver d;
    TCommandApp app(d);
    TAnswer box;
    d.pushText("o");
    // valid() refuses cmOK and keeps the box open. With no input left that could change the
    // answer, the loop must end with cmCancel instead of waiting for ever.
    EXPECT_EQ(TProgram::deskTop->execView(&box), cmCancel);
}

class TRefused : public TView {
  public:
    // Reports its own destruction through gone, so a test can see who deleted it without touching
    // the dead object.
    TRefused(bool* gone, bool acceptable)
        : TView(TRect(0, 0, 5, 1)), gone_(gone), ok_(acceptable) {}
    ~TRefused() override { *gone_ = true; }
    bool valid(ushort command) override { return command != cmValid || ok_; }

  private:
    bool* gone_;
    bool ok_;
};

TEST(Program, ValidViewRefusesInvalidViewsAndViewsWithoutMemory) {
    TMemoryDriver d;
    TCommandApp app(d);
    EXPECT_EQ(app.validView(nullptr), nullptr);

    bool gone = false;
    // validView takes over a view that it refuses and destroys it. An accepted view comes back
    // unharmed and still belongs to the caller, who destroys it below.
    EXPECT_EQ(app.validView(new TRefused(&gone, false)), nullptr);
    EXPECT_TRUE(gone);
    EXPECT_EQ(app.outOfMemoryCalls, 0);

    gone = false;
    auto* fine = new TRefused(&gone, true);
    EXPECT_EQ(app.validView(fine), fine);
    EXPECT_FALSE(gone);
    TView::destroy(fine);

    // Without the safety pool even an acceptable view is refused and destroyed, and outOfMemory()
    // is called. A view that is merely invalid does not cause that call.
    TProgram::releaseSafetyPool();
    gone = false;
    EXPECT_EQ(app.validView(new TRefused(&gone, true)), nullptr);
    EXPECT_TRUE(gone);
    EXPECT_EQ(app.outOfMemoryCalls, 1);
}

TEST(Program, DrawsReachTheDisplayOnlyWhenFlushed) {
    TMemoryDriver d(20, 5);
    TApplication app(d, d);
    app.flushScreen();
    auto* w = new TWindow(TRect(0, 0, 20, 3), "Neu", 1);
    TProgram::deskTop->insert(w);
    EXPECT_EQ(d.rowText(1).find("Neu"), std::string::npos);
    // The screen was flushed a moment ago, so the interval given here has not passed; the call
    // returns false and the window stays in the buffer.
    EXPECT_FALSE(app.flushScreenIfDue(60000));
    app.flushScreen();
    EXPECT_NE(d.rowText(1).find("Neu"), std::string::npos);
}

// Counts the repeats it sees while its button is held.
class TRepeater : public TView {
  public:
    explicit TRepeater(const TRect& r) : TView(r) {}
    void handleEvent(TEvent& event) override {
        if (event.what == evMouseDown) {
            // Fetches events itself until the button is released, so this handler does not return
            // while the button is held.
            while (mouseEvent(event, evMouseAuto))
                ++repeats;
            clearEvent(event);
        }
    }
    int repeats = 0;
};

TEST(Program, AHeldButtonRepeatsAsMouseAuto) {
    TMemoryDriver d(20, 5);
    TApplication app(d, d);
    auto* r = new TRepeater(TRect(0, 0, 20, 3));
    TProgram::deskTop->insert(r);
    d.pushMouse(evMouseDown, 2, 2);
    // No evMouseAuto is scripted here: the program makes it from the time that the button has been
    // down. The pause is long enough for one repeat at the next idle pass.
    d.pushStep([] { std::this_thread::sleep_for(std::chrono::milliseconds(450)); });
    d.pushIdle();
    d.pushMouse(evMouseUp, 2, 2);
    d.pushIdle();  // released: no repeat any more
    app.run();
    EXPECT_EQ(r->repeats, 1);
}

}  // namespace

namespace {

TEST(Program, SuspendHandsTheScreenBackAndResumeDrawsItAgain) {
    TMemoryDriver d(20, 5);
    TApplication app(d, d);
    app.flushScreen();
    EXPECT_TRUE(criticalErrorHandlerActive());
    app.suspend();
    EXPECT_EQ(d.suspendCount(), 1);
    EXPECT_FALSE(criticalErrorHandlerActive());
    // Whatever the shell left on the screen is drawn over.
    TScreenCell junk{U'x', 0x07, false};
    // Goes straight to the driver, past the screen buffer, which therefore still holds the old
    // picture. resume() has to send all cells, not just those that changed in the buffer.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 20; ++x)
            d.writeCells(x, y, &junk, 1);
    app.resume();
    EXPECT_EQ(d.resumeCount(), 1);
    EXPECT_TRUE(criticalErrorHandlerActive());
    EXPECT_EQ(d.regionText(0, 1, 3, 2), "░░░");
    EXPECT_EQ(d.rowText(4).substr(0, 11), " Alt-X Exit");
}

}  // namespace

namespace {

// Two bytes of data; refuses cmOK while it holds 0.
class TWord : public TView {
  public:
    TWord() : TView(TRect(0, 0, 1, 1)) {}
    ushort dataSize() override { return sizeof(ushort); }
    void getData(void* rec) override { std::memcpy(rec, &value, sizeof value); }
    void setData(void* rec) override { std::memcpy(&value, rec, sizeof value); }
    // The value decides only about cmOK, so a group holding a 0 can still be cancelled.
    bool valid(ushort command) override { return command != cmOK || value != 0; }
    ushort value = 0;
};

TEST(Group, MovesDataInInsertionOrderAndIsValidOnlyWhenAllAre) {
    TGroup g(TRect(0, 0, 10, 3));
    auto* first = new TWord;
    auto* second = new TWord;
    g.insert(first);
    g.insert(second);
    // Two bytes from each of the two views. The record is the views' data one after the other, so
    // in[0] belongs to first and in[1] to second.
    EXPECT_EQ(g.dataSize(), 4);
    ushort in[2] = {7, 9};
    g.setData(in);
    EXPECT_EQ(first->value, 7);
    EXPECT_EQ(second->value, 9);
    second->value = 0;
    EXPECT_FALSE(g.valid(cmOK));
    EXPECT_TRUE(g.valid(cmCancel));
    second->value = 11;
    ushort out[2] = {};
    g.getData(out);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[1], 11);
    EXPECT_TRUE(g.valid(cmOK));
    // Indexes run from front to back, the opposite of the order in which data is moved.
    EXPECT_EQ(g.at(0), second);  // the front-most, inserted last
    EXPECT_EQ(g.indexOf(first), 1);
}

}  // namespace

namespace {

TEST(Cursor, TheCaretShowsAtTheFocusedViewsCursorOnly) {
    TMemoryDriver d(40, 12);
    TApplication app(d, d);
    std::vector<std::string> log;
    auto* w = new TWindow(TRect(2, 1, 30, 8), "w", 1);
    auto* edit = new TRecorder(TRect(3, 2, 20, 3), "E", log);
    auto* other = new TRecorder(TRect(3, 4, 20, 5), "O", log);
    w->insert(edit);
    w->insert(other);
    TProgram::deskTop->insert(w);
    edit->showCursor();
    edit->setCursor(4, 0);
    edit->select();
    d.pushStep([&] {
        // Window at desktop (2, 1), desktop at screen row 1, view at (3, 2) in the window.
        EXPECT_TRUE(d.caretVisible());
        EXPECT_EQ(d.caret(), (TPoint{2 + 3 + 4, 1 + 1 + 2}));
    });
    d.pushKey(kbTab);
    // The other view has not called showCursor, so the caret goes out while it has the focus.
    d.pushStep([&] { EXPECT_FALSE(d.caretVisible()); });
    d.pushKey(kbTab);
    d.pushStep([&] { EXPECT_TRUE(d.caretVisible()); });
    // A window in front that covers the cell hides the caret.
    d.pushStep([&] {
        auto* cover = new TWindow(TRect(5, 2, 20, 6), "c", 2);
        // The cover must not take the focus, or the caret would vanish for that reason instead. It
        // spans screen columns 5 to 19 and rows 3 to 6, which includes the caret at (9, 4).
        cover->options &= ~ofSelectable;
        TProgram::deskTop->insert(cover);
    });
    // Gives the loop a pass in which to place the caret anew before the next step looks at it.
    d.pushIdle();
    d.pushStep([&] { EXPECT_FALSE(d.caretVisible()); });
    app.run();
}

}  // namespace
