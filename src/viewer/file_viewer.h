#pragma once
// A read-only, scrolling view of a text file, read completely into memory when it is made.
#include <memory>

#include "platform/tui/views/scroller.h"
#include "src/viewer/viewer_lines.h"

class TFileViewer : public TScroller {
  public:
    TFileViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                const char* aFileName);
    ~TFileViewer() override;

    // Reads the file again; a file that cannot be opened shows "Invalid drive or directory".
    void loadFile(const char* fileName);
    // Whether the file could be opened, whatever the command.
    bool valid(ushort command) override;
    void draw() override;
    // Esc ends the modal window; the scroll bars take the other keys.
    void handleEvent(TEvent& event) override;
    void setState(ushort aState, bool enable) override;
    void scrollDraw() override;

    const char* streamableName() const override { return name; }
    // The scroller's data, then the path; reading loads the file again.
    void write(opstream& os) const override;
    void* read(ipstream& is) override;
    static TStreamable* build();
    static constexpr const char* name = "TFileViewer";

    std::unique_ptr<char[]> path;
    std::unique_ptr<TViewerLines> lines;
    bool fileOpened = true;

  private:
    // The empty viewer that the stream fills.
    TFileViewer();
};
