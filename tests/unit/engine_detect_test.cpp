// Content comparison at block boundaries, and detection by digests giving exactly the pairs
// and the order that testing every candidate pair would give.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/dos/memory_block.h"
#include "src/app/globals.h"
#include "src/engine/compare_files.h"
#include "src/engine/find_duplicates.h"
#include "src/engine/scan_trees.h"
#include "src/options/search_options.h"
#include "tests/unit/support/engine_fixtures.h"
#include "tests/unit/support/text_copy.h"

namespace {

using engine_test::ScriptedEnginePrompts;
using engine_test::TempTree;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The sizes below are built from the engine's own constant, so the boundary cases move with it
// when it changes.
constexpr std::size_t block = firstBlockBytes;

// Gives the same lower-case pattern for the same size, so two calls make equal files. It steps
// through the alphabet by 7: the first five bytes are a, h, o, v, c, and it repeats after 26.
std::string bytes(std::size_t size, char fill = 'a') {
    std::string text(size, fill);
    for (std::size_t i = 0; i < size; ++i) {
        text[i] = static_cast<char>('a' + (i * 7) % 26);
    }
    return text;
}

// Changes one byte and keeps the length, so size alone cannot tell the two files apart. On the
// letters of bytes() the flipped bit turns 'a' into 'A'. The text is taken by value and the
// caller's copy stays as it was; `at` must lie inside it.
std::string flipped(std::string text, std::size_t at) {
    text[at] = static_cast<char>(text[at] ^ 0x20);
    return text;
}

TEST(CompareFiles, BlockBoundariesFirstLastAndSpecialFiles) {
    TempTree tree;
    // The results are 0 for equal contents, 1 for different ones, and further down -1 for a file
    // that cannot be compared at all.
    struct Case {
        const char* what;
        std::string a, b;
        short expected;
    } cases[] = {
        {"both empty", "", "", 0},
        {"one block equal", bytes(block), bytes(block), 0},
        {"block - 1 equal", bytes(block - 1), bytes(block - 1), 0},
        {"block + 1 equal", bytes(block + 1), bytes(block + 1), 0},
        {"first byte", bytes(block + 1), flipped(bytes(block + 1), 0), 1},
        {"last byte of a block", bytes(block), flipped(bytes(block), block - 1), 1},
        {"byte behind the boundary", bytes(2 * block), flipped(bytes(2 * block), block), 1},
        {"byte before the boundary", bytes(2 * block), flipped(bytes(2 * block), block - 1), 1},
        {"last byte of block + 1", bytes(block + 1), flipped(bytes(block + 1), block), 1},
        {"other length", bytes(10), bytes(11), 1},
        {"longer second file", bytes(10), bytes(10) + "x", 1},
    };
    for (const Case& c : cases) {
        std::string a = tree.file("a", c.a);
        std::string b = tree.file("b", c.b);
        EXPECT_EQ(compareFiles(a.c_str(), b.c_str()), c.expected) << c.what;
    }

    std::string file = tree.file("file", "abc");
    std::string fifo = tree.path("fifo");
    // Nothing ever writes to this fifo, so a compare that opened it and waited would hang here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string link = tree.path("link");
    // The link leads to the very file it is compared with. If it were followed, the result would
    // be 0 and not -1.
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
    struct Special {
        const char* what;
        std::string other;
    } specials[] = {{"fifo", fifo},
                    {"folder", tree.root()},
                    {"symbolic link", link},
                    {"missing", tree.path("missing")}};
    for (const Special& s : specials) {
        // Both orders are tried, since each argument is opened on its own and either one can be
        // the special file.
        EXPECT_EQ(compareFiles(file.c_str(), s.other.c_str()), -1) << s.what;
        EXPECT_EQ(compareFiles(s.other.c_str(), file.c_str()), -1) << s.what;
    }
}

// Files of a few sizes with identical, near-identical and unrelated contents; some groups are
// large enough for the digest split, some fill the first block, some reach past it.
void makeGroups(const TempTree& tree, const std::string& dir, int variant) {
    auto put = [&](const std::string& name, const std::string& text) {
        tree.file(dir + "/" + name, text);
    };
    std::string small = bytes(100);
    for (int i = 0; i < 4; ++i) {
        put("s-same" + std::to_string(i), small);
    }
    // These two have the size of the four equal files, so they land in the same size group and
    // only their contents can part them.
    put("s-first", flipped(small, 0));
    put("s-last", flipped(small, 99));
    std::string over = bytes(block + 1);
    for (int i = 0; i < 3; ++i) {
        put("o-same" + std::to_string(i), over);
    }
    // This file and its twin differ from the equal ones only in the byte right after the first
    // block. A digest of the first block alone would put all of them together, yet only the twins
    // may pair with each other.
    put("o-last", flipped(over, block));
    put("o-first", flipped(over, 0));
    put("o-last-twin", flipped(over, block));
    std::string exact = bytes(block);
    put("x-same0", exact);
    put("x-same1", exact);
    put("x-end", flipped(exact, block - 1));
    for (int i = 0; i < 3; ++i) {
        put("empty" + std::to_string(i), "");
    }
    std::string two = bytes(2 * block);
    put("t-same0", two);
    put("t-same1", two);
    put("t-boundary", flipped(two, block - 1));
    // The second tree gets one more copy of two groups, so the two trees do not hold the same
    // number of equal files.
    if (variant > 0) {
        put("v-extra", small);
        put("o-extra", over);
    }
}

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra brackets around the first iterator keep the same form from being read as a
    // function declaration when it names a variable. A file that cannot be opened gives an empty
    // string.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Folds the ASCII letters only and asks no locale; bytes of UTF-8 sequences pass through
// unchanged.
unsigned char foldCase(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
}

// Orders paths without regard to ASCII case, a prefix before the longer path. Paths that differ
// only in case are equal here, so the sorts that use this must be stable to keep a defined order.
bool pathBefore(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return foldCase(static_cast<unsigned char>(x)) < foldCase(static_cast<unsigned char>(y));
    });
}

// Every candidate pair of the sorted table tested one by one, as the pairwise pass does.
Pairs pairwiseReference(const TempTree& tree, bool twoTrees, bool dateMatters) {
    struct Entry {
        char letter;
        std::string path;
        std::uint64_t size;
        std::int64_t modified;
    };
    std::vector<Entry> entries;
    for (const std::string& line : tree.swapLines()) {
        // A swap line is the letter of the tree, 'l' or 'r', followed directly by the path.
        std::string path = line.substr(1);
        struct stat info {};
        stat(path.c_str(), &info);
        entries.push_back({line[0], path, static_cast<std::uint64_t>(info.st_size),
                           static_cast<std::int64_t>(info.st_mtime)});
    }
    // Entries of one size must keep the order of the walk. That order decides which file of a pair
    // comes first and which pairs fall under the limit of 300.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.size < b.size; });
    Pairs pairs;
    // Written as j + 1 < size because size - 1 would wrap around on an empty table.
    for (std::size_t j = 0; j + 1 < entries.size(); ++j) {
        for (std::size_t k = j + 1; k < entries.size() && entries[k].size == entries[j].size; ++k) {
            const Entry& a = entries[j];
            const Entry& b = entries[k];
            // Halving the seconds gives the two-second steps of DOS times: 10 and 11 both become 5
            // and count as equal, 12 becomes 6. The cheap tests stand first, so files are read
            // only when those pass.
            if ((dateMatters && a.modified / 2 != b.modified / 2) ||
                (twoTrees && a.letter == b.letter) || contentsOf(a.path) != contentsOf(b.path)) {
                continue;
            }
            // Across two trees the file of 'l' goes left; within one tree it is the earlier entry.
            // Depth needs no rule here, because the groups put all their files at the same depth.
            bool aLeft = !twoTrees || a.letter == 'l';
            pairs.emplace_back(tree.relative((aLeft ? a : b).path.c_str()),
                               tree.relative((aLeft ? b : a).path.c_str()));
            // This leaves only the inner loop, so the same test follows again behind it to end the
            // outer one.
            if (pairs.size() == 300) {
                break;
            }
        }
        if (pairs.size() == 300) {
            break;
        }
    }
    // Sorting comes after the cut, since the cut goes by table order. Pairs with the same left
    // path keep the order in which they were found.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& x, const auto& y) { return pathBefore(x.first, y.first); });
    return pairs;
}

TEST(Detection, DigestSplitGivesExactlyThePairwiseResult) {
    struct Case {
        const char* what;
        bool twoTrees;
        std::uint16_t mode;
    } cases[] = {{"one tree", false, modeContent},
                 {"two trees", true, modeContent},
                 {"one tree, dates count", false, modeContentAndDate}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree tree;
        ScriptedEnginePrompts prompts;
        // The options are global, so each case starts from fresh ones and then opens the date
        // range up to its highest value.
        searchOptions = SearchOptions{};
        searchOptions.compareMode = c.mode;
        searchOptions.maxDate = 0xFFFF;
        leftPanelActive = 1;
        makeGroups(tree, "one", 0);
        if (c.twoTrees) {
            makeGroups(tree, "two", 1);
        }
        if (c.mode == modeContentAndDate) {
            // One file of three equal groups gets an old date, so it drops out of its group's
            // pairs while the others stay. The reference reads the real times, so files created on
            // two sides of a two-second step do no harm.
            for (const char* name : {"s-same1", "o-same2", "empty0"}) {
                tree.touch(std::string("one/") + name, 2019, 1, 2, 3, 4, 6);
            }
        }
        std::string first = tree.path("one");
        std::string second = tree.path("two");
        ASSERT_GT(scanTrees(first.c_str(), c.twoTrees ? second.c_str() : nullptr, prompts), 0);
        // The reference starts from the swap file this scan has written. It therefore shares the
        // walk's order and tests the detection, not the walk.
        Pairs expected = pairwiseReference(tree, c.twoTrees, c.mode == modeContentAndDate);
        // Without this, a search and a reference that both found nothing would pass as equal.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(tree.pairs(), expected);
        // The items carry the file as it was compared.
        for (int i = 0; i < pairCount; ++i) {
            struct stat info {};
            ASSERT_EQ(stat(leftItems[i].path.get(), &info), 0);
            EXPECT_EQ(leftItems[i].identity.inode, static_cast<std::uint64_t>(info.st_ino));
            EXPECT_EQ(leftItems[i].identity.size, static_cast<std::uint64_t>(info.st_size));
            EXPECT_EQ(leftItems[i].size, static_cast<std::uint32_t>(info.st_size));
        }
        releaseResults();
    }
}

TEST(Detection, ProgressBarStepAndCut) {
    // The rows follow step = n / 30 + 1 and cells = n / step + 1 in whole numbers, which keeps the
    // bar at 30 cells or fewer. For 300 the step is 11, and 300 / 11 = 27 gives 28 cells; 29 is
    // the last count with step 1.
    struct Sizing {
        int n, step, cells;
    } sizings[] = {{2, 1, 3}, {29, 1, 30}, {30, 2, 16}, {300, 11, 28}, {65535, 2185, 30}};
    for (const Sizing& s : sizings) {
        EXPECT_EQ(progressStep(s.n), s.step) << s.n;
        EXPECT_EQ(progressCells(s.n), s.cells) << s.n;
    }
    struct Case {
        int cells, filled;
        const char* text;
    } cases[] = {{3, 1, "\u2588\u2592\u2592"}, {2, 0, "\u2592\u2592"}, {1, 1, "\u2588"}};
    for (const Case& c : cases) {
        EXPECT_EQ(progressBarText(c.cells, c.filled), c.text);
    }
}

TEST(Detection, CountCharAndOrientation) {
    EXPECT_EQ(countChar("/a/b/c", '/'), 3);
    EXPECT_EQ(countChar("", '/'), 0);
    EXPECT_EQ(countChar(nullptr, '/'), 0);

    // Depth is the number of slashes. The first pair has 3 on the left and 2 on the right, so it
    // is turned to put the shallower file left; at equal depth nothing moves, whatever the names.
    struct Case {
        const char* left;
        const char* right;
        bool swapped;
    } cases[] = {{"/a/b/x", "/a/x", true}, {"/a/x", "/a/b/x", false}, {"/a/y", "/b/x", false}};
    for (int i = 0; i < 3; ++i) {
        leftItems[i].path = test_support::copyText(cases[i].left);
        leftItems[i].size = 1;
        leftItems[i].flags = itemMarked;
        rightItems[i].path = test_support::copyText(cases[i].right);
        rightItems[i].size = 2;
    }
    pairCount = 3;
    orientPairs(3);
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        EXPECT_STREQ(leftItems[i].path.get(), c.swapped ? c.right : c.left);
        // The whole item moves: its size and flags with its path.
        EXPECT_EQ(leftItems[i].size, c.swapped ? 2u : 1u);
        // The right items' flags are not set above, so this counts on them being 0 when the test
        // begins.
        EXPECT_EQ(rightItems[i].flags, c.swapped ? itemMarked : 0);
    }
    releaseResults();
}

}  // namespace
