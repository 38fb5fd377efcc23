/*
 * Checks that formatText() returns the complete result for long text, empty text and a doubled
 * percent sign.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/tui/util/format_text.h"

namespace {

TEST(FormatText, TakesTheLengthTheTextNeeds) {
    std::string path(5000, 'x');
    EXPECT_EQ(formatText("Datei %s, %u Bytes", path.c_str(), 42u), "Datei " + path + ", 42 Bytes");
    EXPECT_EQ(formatText("%s", ""), "");
    EXPECT_EQ(formatText("%u%%", 7u), "7%");
}

}  // namespace
