/*
 * Lets the user choose a directory by typing a path or by walking a tree, and changes the current
 * directory when OK is accepted. The tree reports to the dialog through broadcasts: moving the bar
 * copies the focused entry's path into the input line, and opening an entry rebuilds the tree
 * around it. The input line is what counts in the end, since both the change button and OK read it
 * through typedPath(). Rebuilding the tree leaves the current directory alone; the change itself
 * happens in valid().
 */
#include "platform/tui/dialogs/ch_dir_dialog.h"

#include "platform/dos/directory_list.h"
#include "platform/tui/dialogs/message_box.h"
#include "platform/tui/dialogs/standard_texts.h"
#include "platform/tui/views/button.h"
#include "platform/tui/views/history.h"
#include "platform/tui/views/input_line.h"
#include "platform/tui/views/label.h"
#include "platform/tui/views/scroll_bar.h"

namespace {

// Paths are as long as the host allows.
constexpr int maxPathInput = 4096;

constexpr const char* branchDown = "\u2514\u2500\u252C";  // a level on the way down
constexpr const char* branchLast = "\u2514\u2500\u2500";  // the last entry of a level
constexpr const char* branchMid = "\u251C\u2500\u2500";   // an entry with more below

// Splits at slashes and drops empty pieces, so "/usr//lib/" gives "usr" and "lib", and "/" gives
// an empty list.
std::vector<std::string> componentsOf(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t p = 0;
    while (p < path.size()) {
        std::size_t q = path.find('/', p);
        if (q == std::string::npos)
            q = path.size();
        if (q > p)
            parts.push_back(path.substr(p, q - p));
        p = q + 1;
    }
    return parts;
}

}  // namespace

TDirListBox::TDirListBox(const TRect& bounds, TScrollBar* aScrollBar)
    : TListViewer(bounds, 1, nullptr, aScrollBar) {}

// An index outside the entries gives an empty string, which also covers a list that has not been
// filled yet.
std::string TDirListBox::getText(int item, int) {
    if (item < 0 || item >= static_cast<int>(entries.size()))
        return std::string();
    return entries[static_cast<std::size_t>(item)].text;
}

std::string TDirListBox::pathOf(int item) const {
    if (item < 0 || item >= static_cast<int>(entries.size()))
        return std::string();
    return entries[static_cast<std::size_t>(item)].path;
}

// Marks the directory the tree was built for, which stays marked while the bar moves over other
// entries.
bool TDirListBox::isSelected(int item) {
    return item == cur;
}

// The base class moves the bar before the broadcast goes out, because the dialog answers by
// reading `focused`.
void TDirListBox::focusItem(int item) {
    TListViewer::focusItem(item);
    message(owner, evBroadcast, cmDirSelection, this);
}

// The item number travels in the pointer field and must not be dereferenced. The dialog ignores
// the number and opens the focused entry.
void TDirListBox::selectItem(int item) {
    message(owner, evBroadcast, cmChangeDir, reinterpret_cast<void*>(static_cast<intptr_t>(item)));
}

// Rebuilds all entries: the root, one line per level down to the directory, then its
// subdirectories. For "/usr/share" with children "doc" and "man", "usr" is indented by 0, "share"
// by 2 and both children by 4; "doc" gets the middle branch and "man" the last one.
void TDirListBox::newDirectory(const std::string& aDir) {
    dir = aDir.empty() ? "/" : aDir;
    entries.clear();
    entries.push_back({"/", "/"});
    std::vector<std::string> parts = componentsOf(dir);
    std::vector<std::string> children = listSubdirectories(dir);
    std::string path;
    int indent = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        path += '/';
        path += parts[i];
        bool isDir = i + 1 == parts.size();
        // A directory without subdirectories ends the drawing, so its branch has no arm leading
        // further down.
        const char* branch = (isDir && children.empty()) ? branchLast : branchDown;
        std::string text(static_cast<std::size_t>(indent), ' ');
        text += branch;
        text += parts[i];
        entries.push_back({text, path});
        indent += 2;
    }
    // Taken before the children are appended, so it points at the directory itself: 2 for
    // "/usr/share" and 0 for "/".
    cur = static_cast<int>(entries.size()) - 1;
    // The root contributes no prefix, since the loop adds a slash of its own; otherwise a child
    // would become "//etc".
    std::string base = dir == "/" ? std::string() : dir;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const char* branch = i + 1 == children.size() ? branchLast : branchMid;
        std::string text(static_cast<std::size_t>(indent), ' ');
        text += branch;
        text += children[i];
        std::string childPath = base;
        childPath += '/';
        childPath += children[i];
        entries.push_back({text, childPath});
    }
    // The viewer has to learn the new entry count before the bar moves; under the old range `cur`
    // could lie outside it.
    setRange(static_cast<int>(entries.size()));
    focusItemNum(cur);
}

TChDirDialog::TChDirDialog(ushort aOptions, ushort histId)
    : TDialog(TRect(16, 2, 64, 20), standardTexts().chDirTitle) {
    const TStandardTexts& texts = standardTexts();
    options |= ofCentered;

    // The input line comes first because its label and its history button are both given a pointer
    // to it.
    dirInput = new TInputLine(TRect(3, 3, 42, 4), maxPathInput);
    insert(dirInput);
    insert(new TLabel(TRect(2, 2, 3 + cstrLen(texts.chDirNameLabel), 3), texts.chDirNameLabel,
                      dirInput));
    insert(new THistory(TRect(42, 3, 45, 4), dirInput, histId));

    auto* bar = new TScrollBar(TRect(32, 6, 33, 16));
    insert(bar);
    dirList = new TDirListBox(TRect(3, 6, 32, 16), bar);
    insert(dirList);
    insert(new TLabel(TRect(2, 5, 3 + cstrLen(texts.chDirTreeLabel), 6), texts.chDirTreeLabel,
                      dirList));

    okButton = new TButton(TRect(35, 6, 45, 8), texts.chDirOkText, cmOK, bfDefault);
    insert(okButton);
    chDirButton = new TButton(TRect(35, 9, 45, 11), texts.chDirChangeText, cmChangeDir, bfNormal);
    insert(chDirButton);
    insert(new TButton(TRect(35, 12, 45, 14), texts.chDirRevertText, cmRevert, bfNormal));
    if (aOptions & cdHelpButton)
        insert(new TButton(TRect(35, 15, 45, 17), texts.chDirHelpText, cmHelp, bfNormal));
    // Filling needs both the input line and the tree, so it waits until they exist. With
    // cdNoLoadDir the tree stays empty until the revert or change command fills it.
    if (!(aOptions & cdNoLoadDir))
        setUpDialog();
    selectNext(false);
}

// The pointers are cleared before the base class tears down, so none of them is left pointing at a
// view that is gone.
void TChDirDialog::shutDown() {
    dirInput = nullptr;
    dirList = nullptr;
    okButton = nullptr;
    chDirButton = nullptr;
    TDialog::shutDown();
}

// Serves both the first filling and the revert button. An unknown current directory falls back to
// "/".
void TChDirDialog::setUpDialog() {
    std::string cwd = currentDirectory();
    if (cwd.empty())
        cwd.push_back('/');
    dirList->newDirectory(cwd);
    dirInput->setText(cwd.c_str());
    dirInput->drawView();
}

// With the tree at "/usr", "lib" becomes "/usr/lib"; at "/" it becomes "/lib", without a doubled
// slash. An empty or absolute text is returned unchanged. The base is the directory the tree was
// built for, not the focused entry.
std::string TChDirDialog::typedPath() const {
    std::string typed = dirInput->text();
    if (typed.empty() || typed[0] == '/')
        return typed;
    std::string path = dirList->directory();
    if (path != "/")
        path += '/';
    path += typed;
    return path;
}

// The path is resolved before anything is touched, so a bad one leaves the tree and the typed text
// as they were.
void TChDirDialog::changeTreeTo(const std::string& path) {
    std::string dir = canonicalDirectory(path);
    if (dir.empty()) {
        messageBox(standardTexts().invalidDirectory, mfError | mfOKButton);
        return;
    }
    dirList->newDirectory(dir);
    dirInput->setText(dir.c_str());
    dirInput->drawView();
    dirList->drawView();
}

void TChDirDialog::handleEvent(TEvent& event) {
    TDialog::handleEvent(event);
    if (event.what == evCommand) {
        switch (event.message.command) {
            case cmRevert:
                setUpDialog();
                break;
            case cmChangeDir:
                // The button: the typed (or, after walking the tree, the chosen) directory.
                changeTreeTo(typedPath());
                break;
            default:
                // Other commands leave here without clearEvent, so they remain available to
                // whoever handles them next.
                return;
        }
        clearEvent(event);
    } else if (event.what == evBroadcast) {
        // Only a focused tree may write to the input line; otherwise rebuilding the tree could
        // overwrite what the user is typing.
        if (event.message.command == cmDirSelection && event.message.infoPtr == dirList &&
            (dirList->state & sfFocused)) {
            std::string path = dirList->pathOf(dirList->focused);
            dirInput->setText(path.c_str());
            dirInput->drawView();
        } else if (event.message.command == cmChangeDir && event.message.infoPtr != chDirButton) {
            // A double click (or Space) in the tree opens that entry.
            changeTreeTo(dirList->pathOf(dirList->focused));
            clearEvent(event);
        }
    }
}

// For cmOK this check also does the work: it changes the directory, and a failure returns false,
// which keeps the dialog open with the input line focused. Other commands, such as cancelling,
// never touch the path.
bool TChDirDialog::valid(ushort command) {
    if (command != cmOK)
        return TDialog::valid(command);
    std::string path = typedPath();
    if (!changeDirectory(path)) {
        messageBox(standardTexts().invalidDirectory, mfError | mfOKButton);
        dirInput->focus();
        return false;
    }
    return true;
}
