#pragma once
// TView: the base of everything on the screen.
#include <cstdint>
#include <string_view>

#include "platform/tui/core/command_set.h"
#include "platform/tui/core/commands.h"
#include "platform/tui/core/draw_buffer.h"
#include "platform/tui/core/event.h"
#include "platform/tui/core/geometry.h"
#include "platform/tui/core/keys.h"
#include "platform/tui/core/palette.h"
#include "platform/tui/core/types.h"

class TGroup;
class TScreenBuffer;

// State flags.
constexpr ushort sfVisible = 0x0001, sfCursorVis = 0x0002, sfCursorIns = 0x0004;
constexpr ushort sfShadow = 0x0008, sfActive = 0x0010, sfSelected = 0x0020;
constexpr ushort sfFocused = 0x0040, sfDragging = 0x0080, sfDisabled = 0x0100;
constexpr ushort sfModal = 0x0200, sfDefault = 0x0400, sfExposed = 0x0800;

// Options.
constexpr ushort ofSelectable = 0x0001, ofTopSelect = 0x0002, ofFirstClick = 0x0004;
constexpr ushort ofFramed = 0x0008, ofPreProcess = 0x0010, ofPostProcess = 0x0020;
constexpr ushort ofBuffered = 0x0040, ofTileable = 0x0080, ofCenterX = 0x0100;
constexpr ushort ofCenterY = 0x0200, ofCentered = 0x0300, ofValidate = 0x0400;

// Grow modes: which edges follow the owner's bottom-right corner when it changes size.
constexpr uchar gfGrowLoX = 0x01, gfGrowLoY = 0x02, gfGrowHiX = 0x04, gfGrowHiY = 0x08;
constexpr uchar gfGrowAll = 0x0F, gfGrowRel = 0x10;

// Drag modes.
constexpr uchar dmDragMove = 0x01, dmDragGrow = 0x02;
constexpr uchar dmLimitLoX = 0x10, dmLimitLoY = 0x20, dmLimitHiX = 0x40, dmLimitHiY = 0x80;
constexpr uchar dmLimitAll = 0xF0;

// Help contexts.
constexpr ushort hcNoContext = 0, hcDragging = 1;

// Event classes routed by focus and by position.
constexpr ushort focusedEvents = evKeyboard | evCommand;
constexpr ushort positionalEvents = evMouse;

// Shadow: 2 columns right, 1 row below; the cells under it get this attribute.
constexpr int shadowSizeX = 2, shadowSizeY = 1;
constexpr uchar shadowAttr = 0x08;

class TView {
  public:
    explicit TView(const TRect& bounds);
    virtual ~TView();
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // Removes the view from its owner and deletes it (a group first destroys its subviews).
    static void destroy(TView* p);
    virtual void shutDown();

    // Geometry.
    virtual void sizeLimits(TPoint& min, TPoint& max);
    TRect getBounds() const;
    TRect getExtent() const;
    TRect getClipRect() const;
    void setBounds(const TRect& bounds);
    virtual void changeBounds(const TRect& bounds);
    virtual void calcBounds(TRect& bounds, TPoint delta);
    void locate(TRect& bounds);
    void growTo(int x, int y);
    void moveTo(int x, int y);
    TPoint makeGlobal(TPoint source) const;
    TPoint makeLocal(TPoint source) const;
    bool mouseInView(TPoint mouse) const;
    bool containsMouse(const TEvent& event) const;
    virtual void dragView(TEvent& event, uchar mode, TRect& limits, TPoint minSize, TPoint maxSize);

    // Drawing. The write operations clip to the owners and to the views in front of this one.
    virtual void draw();
    void drawView();
    bool exposed() const;
    bool isVisibleAt(TPoint local) const;
    void writeBuf(int x, int y, int w, int h, const TDrawBuffer& b);
    void writeBuf(int x, int y, int w, int h, const TScreenCell* cells);
    // The same row of cells on each of h lines.
    void writeLine(int x, int y, int w, int h, const TDrawBuffer& b);
    // color is an entry of the view's palette (mapped with mapColor); text is UTF-8.
    void writeStr(int x, int y, std::string_view str, uchar color);
    // count times c: a char is a CP437 byte, a char32_t a Unicode character.
    void writeChar(int x, int y, char c, uchar color, int count);
    void writeChar(int x, int y, char32_t c, uchar color, int count);

    // Colours.
    virtual TPalette& getPalette() const;
    // Two entries (low and high byte) mapped to attributes.
    ushort getColor(ushort color);
    uchar mapColor(uchar index);

    // Cursor (the terminal's caret while this view has the focus).
    void setCursor(int x, int y);
    void showCursor();
    void hideCursor();
    void normalCursor();
    void blockCursor();
    void drawCursor();
    virtual void resetCursor();

    // Events.
    virtual void handleEvent(TEvent& event);
    void clearEvent(TEvent& event);
    virtual void getEvent(TEvent& event);
    virtual void putEvent(TEvent& event);
    // Reads events until one of mask comes; false once the buttons are released.
    bool mouseEvent(TEvent& event, ushort mask);
    // Reads events until a key comes.
    void keyEvent(TEvent& event);
    bool eventAvail();
    virtual void endModal(ushort command);
    virtual ushort execute();
    TView* topView();

    // State.
    virtual void setState(ushort aState, bool enable);
    bool getState(ushort aState) const { return (state & aState) == aState; }
    virtual bool valid(ushort command);
    void select();
    bool focus();
    void show();
    void hide();
    void makeFirst();
    void putInFrontOf(TView* target);
    TView* nextView() const;
    TView* prevView() const;
    TView* prev() const;
    virtual ushort getHelpCtx();

    // Commands (one set for the whole program).
    static bool commandEnabled(ushort command);
    static void disableCommands(const TCommandSet& commands);
    static void enableCommands(const TCommandSet& commands);
    static void disableCommand(ushort command);
    static void enableCommand(ushort command);
    static void getCommands(TCommandSet& commands);
    static void setCommands(const TCommandSet& commands);
    // All commands enabled except the window commands cmZoom, cmClose, cmResize, cmNext,
    // cmPrev (a selected window enables those it has).
    static void resetCommands();
    static TCommandSet curCommandSet;
    static bool commandSetChanged;

    // Data exchange (dialogs).
    virtual ushort dataSize();
    virtual void getData(void* rec);
    virtual void setData(void* rec);

    TGroup* owner = nullptr;
    TView* next = nullptr;
    TPoint origin;
    TPoint size;
    TPoint cursor;
    uchar growMode = 0;
    uchar dragMode = dmLimitLoY;
    ushort helpCtx = hcNoContext;
    ushort state = sfVisible;
    ushort options = 0;
    // Default: mouse presses, keys and commands; add evBroadcast to receive broadcasts.
    ushort eventMask = evMouseDown | evKeyDown | evCommand;

  protected:
    // Writes cells of one row in view coordinates through every owner to the screen.
    void writeCells(int x, int y, const TScreenCell* cells, int count);
    // Redraws what lies under the rectangle r (owner coordinates), shadows included.
    void drawUnderRect(const TRect& r);
    void drawShowHide();
    // Marks in vis (1 shown, 2 under a shadow, 0 hidden) which of count cells from (x, y) reach
    // the screen; gives the screen and the first cell's screen position, or null.
    TScreenBuffer* visibleCells(int x, int y, int count, uchar* vis, TPoint& where) const;
};

// Builds an event, hands it to receiver and returns the info pointer of the view that took it
// (clearEvent sets it), or null when nobody did.
void* message(TView* receiver, ushort what, ushort command, void* infoPtr);
