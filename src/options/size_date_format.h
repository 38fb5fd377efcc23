#pragma once
// The texts of the options dialog's size and date lines, and back. Independent of the locale:
// the decimal point is always '.'.
#include <cstdint>
#include <string>

// '0' .. '1023', then three decimals with KB, MB or GB ('2.000 GB' for 2147483647).
std::string formatSize(std::int32_t size);
// A number with an optional unit (KB, MB, GB in either case); -1 when the text is invalid.
std::int32_t parseSize(const char* text);
// Day.month.year without leading zeros ('2.1.1980').
std::string formatDate(std::uint16_t dosDate);
// Day, month and year separated by one character each; two-digit years below 80 are 20xx.
constexpr std::uint16_t invalidDosDate = 0xFFFF;
std::uint16_t parseDate(const char* text);
