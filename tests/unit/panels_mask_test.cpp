#include <gtest/gtest.h>

#include <cstring>

#include "platform/tui/dialogs/message_box.h"
#include "src/panels/mark_and_delete.h"
#include "src/panels/mark_mask.h"
#include "support/panel_fixtures.h"

using panels_test::ScriptedPrompts;

TEST(MatchesMask, Table) {
    struct Case {
        const char* mask;
        const char* name;
        int expected;
    } cases[] = {
        {"*.txt", "readme.txt", 1},
        {"read*.t?t", "readme.txt", 1},
        {"r?adme.*", "readme.txt", 1},
        {"readme?txt", "readme.txt", 1},  // "?" meets the "."
        {"*.c", "x.com", 0},
        {"a*b.txt", "abc.txt", 1},  // works like a*.txt
        {"a*b.txt", "xbc.txt", 0},
        {"*", "readme", 1},
        {"*", "readme.txt", 0},  // "*" alone: names without an extension only
        {"*.", "readme", 0},     // a mask with "." never matches a name without one
        {"*.TXT", "README.txt", 1},
        {"readme.txt", "README.TXT", 1},
        {"read", "readme", 0},
        {"readme", "read", 0},
        {"", "", 1},
        {"", "a", 0},
        {"?", "", 1},  // past the end of a name a "?" matches nothing
        {"*.???", "a.c", 1},
        {"????????.???", "ab.c", 0},  // the "?"s eat the "." before the mask's "." comes
        {"ab?", "ab", 1},
        {"ab?x", "ab", 0},
        {"\xc3\xa4*.txt", "\xc3\xa4rger.txt", 1},  // UTF-8 bytes compare as they are
        {"\xc3\x84*.txt", "\xc3\xa4rger.txt", 0},  // no case folding beyond A-Z
        {"*.tar.gz", "a.tar.gz", 1},
        {"*.gz", "a.tar.gz", 0},  // "*" stops at the first "."
        {"a:b", "a:b", 1},        // a colon elsewhere is an ordinary character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchesMask(c.mask, c.name), c.expected) << c.mask << " vs " << c.name;
    }
}

TEST(MatchesMask, NeverReadsPastTheName) {
    // The name is a buffer without room behind its terminator; ASan would see a read past it.
    auto name = std::make_unique<char[]>(2);
    std::strcpy(name.get(), "a");
    EXPECT_EQ(matchesMask("a????????", name.get()), 1);
    EXPECT_EQ(matchesMask("?*.x", name.get()), 0);
}

class MarkByMask : public ::testing::Test {
  protected:
    void SetUp() override {
        std::strcpy(markMask, "*.*");
        const char* paths[] = {"/t/a/readme.txt", "/t/a/NOTES.TXT", "/t/b/makefile",
                               "/t/b.d/prog.c"};
        releaseResults();
        for (int i = 0; i < 4; ++i) {
            leftItems[i] = ResultItem{};
            leftItems[i].path = panels_test::copyText(paths[i]);
            leftItems[i].size = 100u << i;
            rightItems[i] = ResultItem{};
            rightItems[i].path = panels_test::copyText(paths[i]);
        }
        pairCount = 4;
    }
    void TearDown() override { releaseResults(); }

    int markedMask() const {
        int bits = 0;
        for (int i = 0; i < pairCount; ++i) {
            bits |= (leftItems[i].flags & itemMarked) << i;
        }
        return bits;
    }

    ScriptedPrompts prompts;
    MarkTotals totals;
};

TEST_F(MarkByMask, MasksChooseByFileNameOnly) {
    struct Case {
        const char* typed;
        int marked;  // bit i: item i marked
    } cases[] = {
        {"*.txt", 0b0011},  {"  *.TXT", 0b0011}, {"*", 0b0100},
        {"*.*", 0b1111},    {"   *.*", 0b1111},  {"*.d", 0b0000},  // the folder's dot is no part
        {"prog.?", 0b1000},
    };
    for (const Case& c : cases) {
        SetUp();
        totals = {};
        prompts = {};
        prompts.typing.push_back({c.typed, cmOK});
        markItemsByMask(1, leftItems, totals, prompts);
        EXPECT_EQ(markedMask(), c.marked) << c.typed;
        EXPECT_EQ(totals, countMarked(leftItems, pairCount)) << c.typed;
        ASSERT_EQ(prompts.asked.size(), c.marked == 0 ? 1u : 0u) << c.typed;
        if (c.marked == 0) {
            EXPECT_EQ(prompts.asked[0].text, "\x03Keinen zutreffenden Namen gefunden.");
            EXPECT_EQ(prompts.asked[0].options, mfInformation | mfOKButton);
        }
    }
    EXPECT_EQ(countMarked(rightItems, pairCount).count, 0);  // the other panel is untouched
}

TEST_F(MarkByMask, InvalidMasksAreRefusedAndShownAgainInLowerCase) {
    prompts.typing = {{"C:*.TXT", cmOK},
                      {"\\TMP\\*.TXT", cmOK},
                      {".txt", cmOK},
                      {"A/*.TXT", cmOK},
                      {"*.TXT", cmOK}};
    markItemsByMask(1, leftItems, totals, prompts);
    ASSERT_EQ(prompts.asked.size(), 4u);
    for (const auto& asked : prompts.asked) {
        EXPECT_EQ(asked.text, "\x03Unzulässige eingabe.");
        EXPECT_EQ(asked.options, mfError | mfOKButton);
    }
    EXPECT_EQ(prompts.shown,
              (std::vector<std::string>{"*.*", "c:*.txt", "\\tmp\\*.txt", ".txt", "a/*.txt"}));
    EXPECT_EQ(prompts.titles[0], "Datei Markieren|Datei Maske:");
    EXPECT_EQ(markedMask(), 0b0011);
    EXPECT_STREQ(markMask, "*.txt");  // kept for the next box, in lower case
}

TEST_F(MarkByMask, CancelChangesNothing) {
    prompts.typing.push_back({"*.txt", cmCancel});
    markItemsByMask(1, leftItems, totals, prompts);
    EXPECT_EQ(markedMask(), 0);
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(MarkByMask, RemarkingAndUnmarkingKeepTheTotals) {
    prompts.typing = {{"*.*", cmOK}, {"*.*", cmOK}};
    markItemsByMask(1, leftItems, totals, prompts);
    markItemsByMask(1, leftItems, totals, prompts);  // all found again, nothing changes
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(totals, (MarkTotals{1500, 4}));

    prompts.typing = {{"*.txt", cmOK}, {"*.txt", cmOK}};
    markItemsByMask(0, leftItems, totals, prompts);
    EXPECT_EQ(prompts.titles.back(), "Markierung rückgängig|Datei Maske:");
    EXPECT_EQ(totals, (MarkTotals{1200, 2}));
    markItemsByMask(0, leftItems, totals, prompts);  // only unmarked files match: no error
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(totals, (MarkTotals{1200, 2}));
    EXPECT_EQ(markedMask(), 0b1100);
}
