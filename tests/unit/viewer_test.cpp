#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "src/viewer/viewer_lines.h"

namespace {

std::vector<std::string> linesOf(const std::string& content, int* longest = nullptr) {
    std::FILE* file = fmemopen(const_cast<char*>(content.data()), content.size(), "rb");
    if (content.empty())
        file = std::fopen("/dev/null", "rb");
    TViewerLines lines;
    int width = readViewerLines(file, lines);
    std::fclose(file);
    if (longest)
        *longest = width;
    std::vector<std::string> result;
    for (ccIndex i = 0; i < lines.getCount(); ++i)
        result.push_back(lines.line(i));
    return result;
}

using Lines = std::vector<std::string>;

TEST(ViewerLinesTest, ReadsTextLikeDos) {
    const std::string a256(256, 'a'), a300(300, 'b');
    const struct {
        const char* name;
        std::string content;
        Lines lines;
    } cases[] = {
        {"empty file", "", {}},
        {"last line without line end", "one\ntwo", {"one", "two"}},
        {"line end at the end adds no line", "one\ntwo\n", {"one", "two"}},
        {"empty lines stay", "\n\nx\n\n", {"", "", "x", ""}},
        {"CR before LF dropped, lone CR kept", "a\r\nb\rc\r\n", {"a", "b\rc"}},
        {"Ctrl-Z ends the text",
         "a\nb\x1a"
         "c\nd\n",
         {"a", "b"}},
        {"300 characters: 256 and 44",
         a300 + "\nz",
         {std::string(256, 'b'), std::string(44, 'b'), "z"}},
        {"256 characters and LF: one row", a256 + "\nz", {a256, "z"}},
        {"256 characters and CR LF: one row", a256 + "\r\n", {a256}},
        {"tab kept as it is", "a\tb", {"a\tb"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linesOf(c.content), c.lines) << c.name;

    int longest = 0;
    linesOf("ab\n" + a300, &longest);
    EXPECT_EQ(longest, 256);
}

// A cut inside a UTF-8 character moves the whole character to the next row.
TEST(ViewerLinesTest, CutKeepsUtf8CharactersWhole) {
    const std::string euro = "\xE2\x82\xAC";
    Lines lines = linesOf(std::string(254, 'x') + euro + "y");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(254, 'x'));
    EXPECT_EQ(lines[1], euro + "y");
    // Bytes that are no UTF-8 are cut where they fall.
    lines = linesOf(std::string(255, 'x') + "\xE2\x41");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 256u);
}

TEST(ViewerLinesTest, StopsAtTheCollectionLimit) {
    std::string content;
    for (int i = 0; i < maxCollectionSize + 10; ++i)
        content += "l\n";
    Lines lines = linesOf(content);
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(maxCollectionSize));
}

}  // namespace
