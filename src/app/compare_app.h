#pragma once
// The application object: menu bar, status line, the two result panels and the commands.
#include "src/framework/tv.h"

class TResultWindow;

class TCompareApp : public TApplication {
  public:
    TCompareApp(TDisplay& display, TEventSource& events);

    static TMenuBar* initMenuBar(TRect r);
    static TStatusLine* initStatusLine(TRect r);

    void handleEvent(TEvent& event) override;
    void outOfMemory() override;

    // Start-up: the right panel first, then the left one, which ends up selected.
    void buildPanels();
    void addPanel(TRect r);

    void fileInfo(const char* path);
    void aboutBox();
    ushort optionsDialog();
    void searchDirectories();
    ushort chooseDirectory(short column);

    struct ScreenSize {
        short columns = 0;
        short rows = 0;
    } screenSize;
    TResultWindow* panelWindows[3] = {nullptr, nullptr, nullptr};  // by window number 1, 2
    TCommandSet resultCommands;

  private:
    void dosShell();
    void viewFile(const char* title, const char* path);
    void relayPanels();
};
