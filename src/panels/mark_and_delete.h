#pragma once
// Marking many files by mask (F6, F7) and deleting the marked files of a panel (F8).
#include <cstdint>

#include "src/engine/result_arrays.h"
#include "src/panels/panel_prompts.h"

// The marked totals of one panel: always the sum of `size` and the number of its marked items.
struct MarkTotals {
    std::uint32_t bytes = 0;
    std::uint16_t count = 0;
    friend bool operator==(const MarkTotals&, const MarkTotals&) = default;
};

MarkTotals countMarked(const ResultItem* items, std::uint16_t count);

// Asks for a mask (again after an invalid one) and marks (mark 1) or unmarks (mark 0) the
// matching items among the first pairCount of `items`, keeping `totals` true.
void markItemsByMask(int mark, ResultItem* items, MarkTotals& totals, TPanelPrompts& prompts);

// Deletes the marked files of `active` after asking, then drops from both arrays every pair
// whose file in `active` is gone and every pair that cannot stand any more. A file is deleted
// only when it and its partner are still the files that were compared. 1 when it ran, 0 when
// nothing was marked or the user declined. The totals are the caller's to rebuild.
int deleteMarkedPairs(ResultItem* active, ResultItem* other, TPanelPrompts& prompts);

// The same on the active panel (`activeViewer`) and its partner: totals rebuilt and both
// views' limits set from the new pairCount.
void markByMask(int mark);
void markByMask(int mark, TPanelPrompts& prompts);
int deleteMarked();
int deleteMarked(TPanelPrompts& prompts);
