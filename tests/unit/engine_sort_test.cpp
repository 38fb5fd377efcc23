// Ordering the pairs: the selected panel's array by the key, the other one pair by pair.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/app/commands.h"
#include "src/app/globals.h"
#include "src/engine/result_arrays.h"
#include "src/engine/sort_pairs.h"
#include "tests/unit/support/text_copy.h"

namespace {

struct Item {
    const char* path;
    std::uint32_t size;
    std::uint32_t dateTime;
};

using test_support::copyText;

// Pair i: leading[i] and its partner "partner-of-<leading path>"; partners are marked when
// their index is odd, so marks can be followed.
void setPairs(const std::vector<Item>& leading, bool leftLeads) {
    // Start from released arrays, because the calls before this one have left their own pairs in
    // the globals.
    releaseResults();
    ResultItem* lead = leftLeads ? leftItems : rightItems;
    ResultItem* follow = leftLeads ? rightItems : leftItems;
    for (std::size_t i = 0; i < leading.size(); ++i) {
        lead[i] = ResultItem{};
        lead[i].path = copyText(leading[i].path);
        lead[i].size = leading[i].size;
        lead[i].dateTime = leading[i].dateTime;
        follow[i] = ResultItem{};
        follow[i].path = copyText((std::string("partner-of-") + leading[i].path).c_str());
        // The partner's size runs against the leading one, 30 giving 970, so a sort that took its
        // key from the wrong array would come out in reverse.
        follow[i].size = 1000 - leading[i].size;
        follow[i].flags = (i % 2 == 1) ? itemMarked : 0;
    }
    // sortPairs receives the command alone. The number of pairs and the leading side reach it
    // through these two globals, so both must be set before it is called.
    pairCount = static_cast<std::uint16_t>(leading.size());
    leftPanelActive = leftLeads ? 1 : 0;
}

// Copies the paths into strings, so the result stays usable after the arrays are released or
// filled again.
std::vector<std::string> leadingPaths(bool leftLeads) {
    std::vector<std::string> paths;
    for (int i = 0; i < pairCount; ++i) {
        paths.emplace_back((leftLeads ? leftItems : rightItems)[i].path.get());
    }
    return paths;
}

// Every partner still stands beside its own item and keeps its mark.
void expectPairsIntact(bool leftLeads, const std::vector<Item>& original) {
    ResultItem* lead = leftLeads ? leftItems : rightItems;
    ResultItem* follow = leftLeads ? rightItems : leftItems;
    for (int i = 0; i < pairCount; ++i) {
        EXPECT_EQ(std::string(follow[i].path.get()),
                  std::string("partner-of-") + lead[i].path.get());
        // Finds the item's index before the sort by its path. The loop has no end check: it relies
        // on every sorted path being in `original`, and on the paths being unique.
        std::size_t before = 0;
        while (std::strcmp(original[before].path, lead[i].path.get()) != 0) {
            ++before;
        }
        EXPECT_EQ(follow[i].flags, before % 2 == 1 ? itemMarked : 0) << lead[i].path.get();
        // After a sort the two indexes mean different things: the leading item keeps the position
        // it had before, its partner gets the position it has now. By size, "/B/upper.txt" moves
        // from 4 to 0, so its own pairIndex is 4 and its partner's is 0.
        EXPECT_EQ(lead[i].pairIndex, before);
        EXPECT_EQ(follow[i].pairIndex, i);
    }
}

TEST(SortPairs, EachKeyOrdersTheLeadingArrayWithEitherPanelSelected) {
    const std::vector<Item> items = {
        {"/x/a.bat", 30, 0x52A10800},        {"/x/readme", 10, 0x52A10400},
        {"/old.dir/readme", 20, 0x52A00000}, {"/y/z.bat", 40, 0x52A10401},
        {"/B/upper.txt", 5, 0x52A20000},
    };
    struct Case {
        ushort command;
        std::vector<std::string> order;
    } cases[] = {
        {cmSortByDirectory,
         {"/B/upper.txt", "/old.dir/readme", "/x/a.bat", "/x/readme", "/y/z.bat"}},
        {cmSortBySize, {"/B/upper.txt", "/x/readme", "/old.dir/readme", "/x/a.bat", "/y/z.bat"}},
        // Same day: the time of day decides.
        {cmSortByDate, {"/old.dir/readme", "/x/readme", "/y/z.bat", "/x/a.bat", "/B/upper.txt"}},
        // No dot first; ".dir/readme" after ".bat"; equal extensions keep their order.
        {cmSortByExtension,
         {"/x/readme", "/x/a.bat", "/y/z.bat", "/old.dir/readme", "/B/upper.txt"}},
    };
    for (bool leftLeads : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.command) + (leftLeads ? " left" : " right"));
            // The pairs are built anew for each command, since the sort works in place and
            // expectPairsIntact counts from the order in `items`.
            setPairs(items, leftLeads);
            sortPairs(c.command);
            EXPECT_EQ(leadingPaths(leftLeads), c.order);
            expectPairsIntact(leftLeads, items);
        }
    }
    releaseResults();
}

TEST(SortPairs, ExtensionCompareAndFewPairs) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {{"/x/readme", "/x/a.bat", -1},
                 {"/old.dir/readme", "/y/z.bat", 1},
                 {"/x/a.TXT", "/y/b.txt", 0},
                 {"/p/noext", "/p/other", -1},
                 {"/x/a.bat", "/x/readme", 1}};
    for (const Case& c : cases) {
        ResultItem a, b;
        a.path = copyText(c.a);
        b.path = copyText(c.b);
        int result = compareByExtension(a, b);
        // Reduces the result to -1, 0 or 1, so the size of the number does not matter. The rows
        // show that case is ignored (".TXT" equals ".txt") and that two paths without a dot need
        // not compare equal.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " " << c.b;
    }

    // One pair is filled in both rounds and the count is overwritten afterwards. With count 0 the
    // item still lies in the array and must be left untouched.
    for (std::size_t count : {0u, 1u}) {
        setPairs({{"/only", 1, 1}}, true);
        pairCount = static_cast<std::uint16_t>(count);
        sortPairs(cmSortBySize);
        EXPECT_STREQ(leftItems[0].path.get(), "/only");
    }
    releaseResults();
}

}  // namespace
