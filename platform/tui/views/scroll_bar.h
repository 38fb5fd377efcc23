#pragma once
// A scroll bar: two arrows, the track and the thumb. Changing its value broadcasts
// cmScrollBarChanged to the owner with the bar as info; with sbHandleKeyboard it also takes
// the scrolling keys after the other views.
#include "platform/tui/core/view.h"

// TWindow::standardScrollBar is defined in scroll_bar.cpp.
constexpr ushort sbHorizontal = 0x0000, sbVertical = 0x0001, sbHandleKeyboard = 0x0002;

// Parts of a bar, as getPartCode names them.
constexpr int sbLeftArrow = 0, sbRightArrow = 1, sbPageLeft = 2, sbPageRight = 3;
constexpr int sbUpArrow = 4, sbDownArrow = 5, sbPageUp = 6, sbPageDown = 7, sbIndicator = 8;

class TScrollBar : public TView {
  public:
    explicit TScrollBar(const TRect& bounds);

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    virtual void scrollDraw();
    virtual int scrollStep(int part);
    void setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep);
    void setRange(int aMin, int aMax);
    void setStep(int aPgStep, int aArStep);
    void setValue(int aValue);

    bool vertical() const { return size.x == 1; }
    // Position of the thumb along the bar (1 .. length - 2).
    int getPos() const;
    int getSize() const;

    int value = 0;
    int minVal = 0;
    int maxVal = 0;
    int pgStep = 1;
    int arStep = 1;

  private:
    void drawPos(int pos);
    int getPartCode(TPoint local) const;
    bool handleKey(TEvent& event);
};
