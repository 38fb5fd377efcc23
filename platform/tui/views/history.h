#pragma once
// Lists of earlier inputs, one per history number, kept while the program runs, and the
// down-arrow button beside an input line that offers them.
#include <string>

#include "platform/tui/views/list_viewer.h"
#include "platform/tui/views/window.h"

class TInputLine;

// At most this many texts per list; the newest comes first.
constexpr int maxHistoryEntries = 20;

void historyAdd(ushort id, const std::string& text);
int historyCount(ushort id);
// The index-th text (0: the newest), empty when there is none.
std::string historyStr(ushort id, int index);
void clearHistory();

class THistoryViewer : public TListViewer {
  public:
    THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                   ushort aHistoryId);

    TPalette& getPalette() const override;
    std::string getText(int item, int maxLen) override;
    void handleEvent(TEvent& event) override;

    ushort historyId;
};

class THistoryWindow : public TWindow {
  public:
    THistoryWindow(const TRect& bounds, ushort historyId);

    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    std::string getSelection() const;

    THistoryViewer* viewer;
};

class THistory : public TView {
  public:
    THistory(const TRect& bounds, TInputLine* aLink, ushort aHistoryId);

    void draw() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void shutDown() override;
    void recordHistory();

    TInputLine* link;
    ushort historyId;

  private:
    void openList();
};
