/*
 * Checks the conversions between numbers and texts for sizes and dates, mostly with tables of
 * inputs and expected results. The rows do not depend on each other. One test switches the number
 * locale of the whole process and has to put it back.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>

#include "platform/dos/dos_date.h"
#include "src/options/size_date_format.h"

namespace {

// formatSize, and parseSize of that very text: what OK stores for an unchanged line.
TEST(SizeTextTest, FormatsAndReadsBack) {
    // The unit is chosen before rounding: 1073741823 is still below 1 GB, so it becomes "1024.000
    // MB" and not "1.000 GB". A negative size is written as it is, but its text is refused when
    // read.
    const struct {
        std::int32_t size;
        const char* text;
        std::int32_t readBack;
    } cases[] = {
        {0, "0", 0},
        {1000, "1000", 1000},
        {1023, "1023", 1023},
        {-5, "-5", -1},
        {1024, "1.000 KB", 1024},
        {2000, "1.953 KB", 1999},
        {1048575, "1023.999 KB", 1048574},
        {1048576, "1.000 MB", 1048576},
        {1073741823, "1024.000 MB", 1073741824},
        {1073741824, "1.000 GB", 1073741824},
        {2147483647, "2.000 GB", 2147483647},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatSize(c.size), c.text) << c.size;
        EXPECT_EQ(parseSize(c.text), c.readBack) << c.text;
    }
}

TEST(SizeTextTest, ParsesTypedTexts) {
    // -1 marks a refused text, which keeps it apart from the 0 of an empty one. The number ends at
    // the first character that does not fit, so "1.5.3 kB" is 1.5 * 1024 = 1536, and fractions of
    // a byte are cut off. Exactly 2 GB is lowered to 2147483647, anything above is refused. The
    // rows with 400 zeros go beyond the range of a double at either end.
    const struct {
        std::int32_t size;
        std::string text;
    } cases[] = {
        {1572864, "1.5 mb"},
        {-1, "1,5 MB"},
        {-1, "5 B"},
        {-1, "5b"},
        {-1, "-5"},
        {-1, "3 GB"},
        {-1, "2.0001 GB"},
        {2147483647, "2 GB"},
        {0, ""},
        {0, "."},
        {7, "  7"},
        {1, "1 5"},
        {1536, "1.5.3 kB"},
        {10240, "10 Kb"},
        {12288, "12 kbytes"},  // the first lowercase b is the marker; the rest is ignored
        {-1, "B"},
        {-1, "1 xB"},
        {-1, "12abc"},
        {1, "1.9"},
        {5, "5."},
        {-1, "1" + std::string(400, '0')},
        {0, "0." + std::string(400, '0') + "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseSize(c.text.c_str()), c.size) << '"' << c.text << '"';
}

// A German number locale must not turn the decimal point into a comma.
TEST(SizeTextTest, IgnoresTheLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because later setlocale calls may overwrite the text behind the returned
    // pointer.
    std::string saved = old ? old : "C";
    // The name of the locale differs between systems. If both calls fail the locale is unchanged,
    // so skipping needs no restore.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_NUMERIC, "de_DE.utf8") == nullptr)
        GTEST_SKIP() << "no German locale installed";
    EXPECT_EQ(formatSize(2000), "1.953 KB");
    EXPECT_EQ(parseSize("1.5 MB"), 1572864);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(DateTextTest, FormatsAndParses) {
    // A DOS date holds the years since 1980 from bit 9, the month from bit 5 and the day below:
    // 0x0022 is year 0, month 1, day 2.
    EXPECT_EQ(formatDate(0x0022), "2.1.1980");
    EXPECT_EQ(formatDate(packDosDate(2024, 12, 31)), "31.12.2024");
    EXPECT_EQ(formatDate(packDosDate(2100, 1, 9)), "9.1.2100");

    // Years 80 to 99 belong to 19xx, smaller ones to 20xx, and a date without a year gets 2000.
    // The day is checked against 31 whatever the month, so "31.2.1990" passes. 4294967297 is 2^32
    // + 1: wrapped to 32 bits it would be 1 and pass as 2001.
    const struct {
        const char* text;
        std::uint16_t date;
    } cases[] = {
        {"2.1.1980", 0x0022},
        {"1.1.80", packDosDate(1980, 1, 1)},
        {"1.1.99", packDosDate(1999, 1, 1)},
        {"1.1.79", packDosDate(2079, 1, 1)},
        {"1.1.1979", invalidDosDate},
        {"1.1", packDosDate(2000, 1, 1)},
        {"31.2.1990", packDosDate(1990, 2, 31)},
        {"0.1.1990", invalidDosDate},
        {"32.1.1990", invalidDosDate},
        {"1.0.1990", invalidDosDate},
        {"1.13.1990", invalidDosDate},
        {"1/1/90", packDosDate(1990, 1, 1)},
        {" 5-6-07", packDosDate(2007, 6, 5)},
        {"31.12.2100", packDosDate(2100, 12, 31)},
        {"1.1.2101", invalidDosDate},
        {"1..1990", invalidDosDate},  // one separator only: the month is missing
        {"-1.1.1990", invalidDosDate},
        {"1.1.4294967297", invalidDosDate},
        {"", invalidDosDate},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseDate(c.text), c.date) << '"' << c.text << '"';
}

}  // namespace
