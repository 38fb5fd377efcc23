/*
 * Connects the marking and deleting routines to the panel views and to the framework's boxes. A
 * call takes the active panel's array, lets the routine work on it and writes the resulting totals
 * into the view. After marking, the totals carried along are stored; after deletion they are
 * counted afresh for both views, since pairs leave both arrays.
 */
#include <initializer_list>
#include <string>

#include "platform/tui/dialogs/message_box.h"
#include "src/app/globals.h"
#include "src/panels/mark_and_delete.h"
#include "src/panels/result_viewer.h"

namespace {

class TFrameworkPrompts : public TPanelPrompts {
  public:
    ushort message(ushort options, const std::string& text) override {
        return messageBox(text.c_str(), options);
    }
    ushort input(const char* title, const char* label, char* data, int limit) override {
        return inputBox(title, label, data, limit);
    }
};

// The selected panel's array: its list view's own, so that its totals always fit.
ResultItem* activeItems() {
    // leftPanelActive decides only while no view with items is active.
    if (activeViewer != nullptr && activeViewer->items != nullptr) {
        return activeViewer->items;
    }
    return leftPanelActive != 0 ? leftItems : rightItems;
}

}  // namespace

TPanelPrompts& frameworkPrompts() {
    // Made on the first call and kept to the program's end, so the reference stays valid.
    static TFrameworkPrompts prompts;
    return prompts;
}

void markByMask(int mark) {
    markByMask(mark, frameworkPrompts());
}

void markByMask(int mark, TPanelPrompts& prompts) {
    // The totals live in the view, so without one nothing is asked or marked.
    if (activeViewer == nullptr || activeViewer->items == nullptr) {
        return;
    }
    MarkTotals totals{activeViewer->markedBytes, activeViewer->markedCount};
    markItemsByMask(mark, activeItems(), totals, prompts);
    activeViewer->markedBytes = totals.bytes;
    activeViewer->markedCount = totals.count;
}

int deleteMarked() {
    return deleteMarked(frameworkPrompts());
}

int deleteMarked(TPanelPrompts& prompts) {
    ResultItem* active = activeItems();
    ResultItem* other = active == leftItems ? rightItems : leftItems;
    if (deleteMarkedPairs(active, other, prompts) == 0) {
        return 0;
    }
    TResultViewer* partner = activeViewer != nullptr ? activeViewer->partner : nullptr;
    for (TResultViewer* view : {activeViewer, partner}) {
        if (view == nullptr || view->items == nullptr) {
            continue;
        }
        // Dropped pairs may have been marked in the partner too, and the limit depends on the new
        // pairCount.
        MarkTotals totals = countMarked(view->items, pairCount);
        view->markedBytes = totals.bytes;
        view->markedCount = totals.count;
        view->setPairLimit();
    }
    // The current pair may have gone with its path; the next draw names the new one.
    currentFilePath = nullptr;
    return 1;
}
