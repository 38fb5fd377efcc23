#pragma once
// A one-line text editor. The buffer size given includes the terminator; UTF-8 characters
// take several bytes but one cell. The whole text is selected when the line is entered, so
// typing replaces it; it scrolls sideways, with arrows, when the text is wider than the line.
#include <string>
#include <vector>

#include "platform/tui/core/view.h"

class TInputLine : public TView {
  public:
    TInputLine(const TRect& bounds, int aMaxLen);

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void setState(ushort aState, bool enable) override;
    ushort dataSize() override;
    void getData(void* rec) override;
    void setData(void* rec) override;
    void selectAll(bool enable);

    // The text; at most capacity - 1 bytes.
    const char* text() const { return data.data(); }
    void setText(const char* s);
    // Copies the text into dest (size bytes, terminator included).
    void getText(char* dest, int size) const;

    // Typing stops at maxLen - 1 bytes. A program that puts longer texts in (the options
    // dialog shows sizes of up to 11 characters in lines of 10 bytes) widens the buffer with
    // setCapacity; typing stays limited by maxLen, deleting and editing work on all of it.
    void setCapacity(int bytes);
    int capacity() const { return static_cast<int>(data.size()); }
    int getMaxLen() const { return maxLen; }

    int curPos = 0;  // byte offsets, always at character boundaries
    int firstPos = 0;
    int selStart = 0;
    int selEnd = 0;

  protected:
    int maxLen;
    std::vector<char> data;

  private:
    int length() const;
    int nextPos(int pos) const;
    int prevPos(int pos) const;
    int cellsBetween(int from, int to) const;
    int posAtCell(int cell) const;
    void deleteRange(int from, int to);
    bool insertText(const std::string& s);
    void makeVisible();
};
