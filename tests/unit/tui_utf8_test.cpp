/*
 * Encodes a table of characters as UTF-8, compares the bytes and decodes them again, so writer and
 * reader are held to the same values.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/tui/core/utf8.h"

namespace {

// Each length's first and last character, written and read back.
TEST(Utf8, WritesEachLengthAndReadsItBack) {
    struct Case {
        char32_t c;
        const char* bytes;
    } cases[] = {
        {U'A', "A"},
        {0x80, "\xC2\x80"},
        {U'ä', "\xC3\xA4"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {U'\u25BA', "\xE2\x96\xBA"},
        {0xFFFD, "\xEF\xBF\xBD"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.c));
        // The leading x shows that appendUtf8 adds to the string, and it makes decoding start at
        // offset 1.
        std::string out = "x";
        appendUtf8(out, c.c);
        EXPECT_EQ(out, std::string("x") + c.bytes);
        EXPECT_EQ(utf8Of(c.c), c.bytes);
        std::size_t pos = 1;
        EXPECT_EQ(nextChar(out, pos), c.c);
        // For 0x800, pos must go from 1 to 4.
        EXPECT_EQ(pos, out.size());
    }
}

}  // namespace
