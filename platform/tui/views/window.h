#pragma once
// TWindow: a framed group with title and number; zooms, moves and resizes by its flags.
#include <string>

#include "platform/tui/core/group.h"

class TFrame;
class TScrollBar;

constexpr uchar wfMove = 0x01, wfGrow = 0x02, wfClose = 0x04, wfZoom = 0x08;
constexpr short wnNoNumber = 0;
constexpr short wpBlueWindow = 0, wpCyanWindow = 1, wpGrayWindow = 2;
// The smallest window that dragging leaves.
constexpr int minWinSizeX = 16, minWinSizeY = 6;

class TWindow : public TGroup {
  public:
    // title may be null (no title); it is copied.
    TWindow(const TRect& bounds, const char* aTitle, short aNumber);
    ~TWindow() override;

    static TFrame* initFrame(TRect r);

    virtual void close();
    TPalette& getPalette() const override;
    // The frame shows this; maxSize is the room in cells.
    virtual const char* getTitle(short maxSize);
    void setTitle(const char* aTitle);
    void handleEvent(TEvent& event) override;
    void setState(ushort aState, bool enable) override;
    void sizeLimits(TPoint& min, TPoint& max) override;
    // A scroll bar on the right (sbVertical) or bottom (sbHorizontal) edge of the frame,
    // inserted into the window; with sbHandleKeyboard it takes keys after the other views.
    TScrollBar* standardScrollBar(ushort aOptions);
    virtual void zoom();
    void shutDown() override;

    uchar flags = wfMove | wfGrow | wfClose | wfZoom;
    TRect zoomRect;
    short number;
    short palette = wpBlueWindow;
    TFrame* frame = nullptr;
    const char* title = nullptr;

  private:
    std::string titleText_;
};
