#pragma once
// Ordering of the result pairs. Only the selected panel's array is ordered by the key; the
// other array follows pair by pair, so item i of both stays pair i and marks travel along.
#include "src/engine/result_arrays.h"

// The comparators: negative, 0 or positive. Paths compare by bytes with A-Z folded to a-z.
int compareByPath(const ResultItem& a, const ResultItem& b);
int compareBySize(const ResultItem& a, const ResultItem& b);
int compareByDate(const ResultItem& a, const ResultItem& b);
int compareByExtension(const ResultItem& a, const ResultItem& b);
int compareByPairIndex(const ResultItem& a, const ResultItem& b);

// command: cmSortByDirectory, cmSortBySize, cmSortByDate or cmSortByExtension; others are
// ignored. Sorts the pairCount pairs in place; equal keys keep their present order.
void sortPairs(unsigned short command);
