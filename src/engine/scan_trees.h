#pragma once
// The scan driver: walks one or two trees with the size and date filters, then runs duplicate
// detection, and measures the time of the whole search.
#include <cstdint>

#include "src/engine/engine_prompts.h"

constexpr const char* diskFullText =
    "\x03"
    "Datenträger ist voll !\n\x03"
    "Abbruch mit ESC\n";
constexpr const char* swapCreateText =
    "\x03"
    "Auslagerungsdatei kann nicht angelegt werden.";
constexpr const char* swapReopenText =
    "\x03"
    "Auslagerungsdatei kann nicht gelesen werden.";

// 0 when the search was abandoned (the user cancelled after the disk was full, or the swap
// file could not be created or read back); otherwise 1 plus the elapsed time in tenths of a
// second. `secondRoot` is null for a search in one tree.
std::int32_t scanTrees(const char* firstRoot, const char* secondRoot);
std::int32_t scanTrees(const char* firstRoot, const char* secondRoot, TEnginePrompts& prompts);

// trunc((end - start - excluded) * 10 / 18.2 + 1), the tick arithmetic in 32 bits.
std::int32_t elapsedTenths(std::int32_t start, std::int32_t end, std::int32_t excluded);
// The name-mode key: the first four bytes of the name, zero behind its end; byte 0 lowest.
std::uint32_t nameKey(const char* name);
