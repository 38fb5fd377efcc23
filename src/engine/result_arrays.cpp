/*
 * Holds the found pairs in two parallel arrays; pairCount bounds what a release frees, so it is
 * zeroed last.
 */
#include "src/engine/result_arrays.h"

ResultItem leftItems[resultSlots];
ResultItem rightItems[resultSlots];
std::uint16_t pairCount = 0;
std::uint16_t scannedCount = 0;
std::uint16_t entryCapacity = 0;

void releaseResults() {
    for (int i = 0; i < pairCount && i < resultSlots; ++i) {
        leftItems[i].path.reset();
        rightItems[i].path.reset();
    }
    pairCount = 0;
}
