#pragma once
// The change-directory dialog: a directory name with its history, the directory tree from
// "/" through the tree's directory to its subdirectories, and the buttons OK, change and
// revert. On OK the chosen directory has become the current one.
#include <string>
#include <vector>

#include "platform/tui/views/dialog.h"
#include "platform/tui/views/list_viewer.h"

constexpr ushort cdNormal = 0x0000, cdNoLoadDir = 0x0001, cdHelpButton = 0x0002;

class TInputLine;
class TButton;

class TDirListBox : public TListViewer {
  public:
    TDirListBox(const TRect& bounds, TScrollBar* aScrollBar);

    std::string getText(int item, int maxLen) override;
    bool isSelected(int item) override;
    void focusItem(int item) override;
    void selectItem(int item) override;
    // Shows the tree through `dir` (an absolute path) with its subdirectories.
    void newDirectory(const std::string& dir);

    const std::string& directory() const { return dir; }
    // The full path of an entry.
    std::string pathOf(int item) const;
    int currentEntry() const { return cur; }

  private:
    struct Entry {
        std::string text;
        std::string path;
    };
    std::vector<Entry> entries;
    std::string dir;
    int cur = 0;
};

class TChDirDialog : public TDialog {
  public:
    TChDirDialog(ushort aOptions, ushort histId);

    ushort dataSize() override { return 0; }
    void getData(void*) override {}
    void setData(void*) override {}
    void handleEvent(TEvent& event) override;
    bool valid(ushort command) override;
    void shutDown() override;

    TInputLine* dirInput;
    TDirListBox* dirList;
    TButton* okButton;
    TButton* chDirButton;

  private:
    void setUpDialog();
    // The typed text as a path, relative ones taken against the tree's directory.
    std::string typedPath() const;
    void changeTreeTo(const std::string& path);
};
