#pragma once
// Duplicate detection: group the recorded files by key, test the candidates, record up to 300
// pairs and turn them into the two result arrays.
#include <cstdint>
#include <string>

#include "src/engine/engine_prompts.h"
#include "src/engine/entry_table.h"
#include "src/engine/swap_file.h"

// Swap positions of the recorded pairs: 2p the left file of pair p, 2p + 1 the right one.
extern std::int32_t pairLines[2 * 300];

std::uint16_t countChar(const char* text, char ch);
// One-tree searches: the file with fewer '/' in its path goes to the left.
void orientPairs(std::uint16_t count);

// The bar for n entries: a cell is filled at every step-th entry; it is cut to that many cells.
int progressStep(int n);
int progressCells(int n);
// The progress bar of `cells` cells, the first `filled` of them filled, as UTF-8.
std::string progressBarText(int cells, int filled);

// kind 'S' compares contents (and with compareMode 0 the date and time), 'N' the names.
// Expects the table with pairCount entries and the swap file open for reading; releases the
// table, closes the swap file, leaves pairCount pairs oriented and sorted by directory.
void findDuplicates(const char* firstRoot, const char* secondRoot, EntryTable& table,
                    SwapFile& swap, char kind, TEnginePrompts& prompts);
