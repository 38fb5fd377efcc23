/*
 * Orders the result pairs by path, size, date or extension of the active panel's items. sortPairs
 * picks a comparator, sorts a list of indices instead of the items, and then applies that one
 * order to both arrays, which keeps item i of both the same pair. Paths are compared through
 * compareFolded, with a missing path counting as empty.
 */
#include "src/engine/sort_pairs.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

#include "src/app/commands.h"
#include "src/app/globals.h"

namespace {

unsigned char foldCase(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// Bytes compare as unsigned, so those above 0x7F come after all ASCII. A path that is the
// beginning of another comes first, because its terminating 0 is the lowest value.
int compareFolded(const char* a, const char* b) {
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    for (;; ++x, ++y) {
        unsigned char cx = foldCase(*x);
        unsigned char cy = foldCase(*y);
        if (cx != cy) {
            return cx < cy ? -1 : 1;
        }
        if (cx == 0) {
            return 0;
        }
    }
}

const char* pathOf(const ResultItem& item) {
    return item.path ? item.path.get() : "";
}

using Comparator = int (*)(const ResultItem&, const ResultItem&);

Comparator comparatorFor(unsigned short command) {
    switch (command) {
        case cmSortByDirectory:
            return compareByPath;
        case cmSortBySize:
            return compareBySize;
        case cmSortByDate:
            return compareByDate;
        case cmSortByExtension:
            return compareByExtension;
        default:
            return nullptr;
    }
}

// Puts the items of `items` into the order given by `order` (order[i] = old index).
void permute(ResultItem* items, const std::array<std::uint16_t, resultSlots>& order, int count) {
    // Items own their paths and can only be moved, and a direct move would overwrite items still
    // needed, hence the second array. Order {2, 0, 1} turns A, B, C into C, A, B. An index
    // occurring twice would find its path already moved away.
    std::array<ResultItem, resultSlots> moved;
    for (int i = 0; i < count; ++i) {
        moved[i] = std::move(items[order[i]]);
    }
    for (int i = 0; i < count; ++i) {
        items[i] = std::move(moved[i]);
    }
}

}  // namespace

int compareByPath(const ResultItem& a, const ResultItem& b) {
    return compareFolded(pathOf(a), pathOf(b));
}

int compareBySize(const ResultItem& a, const ResultItem& b) {
    // Compared rather than subtracted: the difference of two 32-bit unsigned sizes, such as 0 and
    // 3000000000, does not fit an int.
    return a.size < b.size ? -1 : (a.size > b.size ? 1 : 0);
}

int compareByDate(const ResultItem& a, const ResultItem& b) {
    return a.dateTime < b.dateTime ? -1 : (a.dateTime > b.dateTime ? 1 : 0);
}

// Paths without any dot come first and are ordered among themselves by the full path. Equal
// extensions give 0, which leaves their present order to the stable sort.
int compareByExtension(const ResultItem& a, const ResultItem& b) {
    const char* extA = std::strrchr(pathOf(a), '.');
    const char* extB = std::strrchr(pathOf(b), '.');
    if (extA == nullptr && extB == nullptr) {
        return compareFolded(pathOf(a), pathOf(b));
    }
    if (extA == nullptr) {
        return -1;
    }
    if (extB == nullptr) {
        return 1;
    }
    return compareFolded(extA, extB);
}

int compareByPairIndex(const ResultItem& a, const ResultItem& b) {
    return static_cast<int>(a.pairIndex) - static_cast<int>(b.pairIndex);
}

void sortPairs(unsigned short command) {
    Comparator compare = comparatorFor(command);
    int count = std::min<int>(pairCount, maxPairs);
    if (compare == nullptr || count < 2) {
        return;
    }
    ResultItem* leading = leftPanelActive != 0 ? leftItems : rightItems;
    ResultItem* following = leftPanelActive != 0 ? rightItems : leftItems;

    // Holds old positions. Leading sizes 30, 10, 20 give the order {1, 2, 0}: the smallest comes
    // from index 1. Neither array moves while the sort runs, so the indices stay valid.
    std::array<std::uint16_t, resultSlots> order{};
    std::iota(order.begin(), order.begin() + count, std::uint16_t{0});
    std::stable_sort(order.begin(), order.begin() + count, [&](std::uint16_t x, std::uint16_t y) {
        return compare(leading[x], leading[y]) < 0;
    });
    permute(leading, order, count);
    permute(following, order, count);
    // As the classic two-pass sort leaves the scratch field: the leading items hold their old
    // index, the following items their new one.
    for (int i = 0; i < count; ++i) {
        // In the same example the leading items get 1, 2, 0 and the following items 0, 1, 2.
        leading[i].pairIndex = order[i];
        following[i].pairIndex = static_cast<std::uint16_t>(i);
    }
}
