/*
 * Turns sizes and packed dates into text and text back into numbers, keeping no state between
 * calls. Both parsers answer unusable text with a value outside the valid range, -1 for a size and
 * invalidDosDate for a date, so a caller has to test for it before storing the result. The size
 * text holds three decimals, so a round trip can change the number: 1500000 becomes '1.431 MB',
 * which reads back as 1500512.
 */
#include "src/options/size_date_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr double kilo = 1024.0, mega = 1048576.0, giga = 1073741824.0;

std::string fixed3(double value, const char* unit) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    return std::string(buffer, result.ptr) + unit;
}

// One unsigned decimal number as scanf's %u reads it: leading white space, an optional sign,
// digits. Too large or negative numbers become the largest value, which no check accepts.
bool scanUnsigned(const char*& p, unsigned& value) {
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = false;
    const char* start = p;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    if (*p < '0' || *p > '9') {
        p = start;
        return false;
    }
    unsigned long long number = 0;
    // Once past 32 bits the number stops growing, so it cannot overflow, while the remaining
    // digits are still consumed.
    for (; *p >= '0' && *p <= '9'; ++p)
        number = number > 0xFFFFFFFFull ? number : number * 10 + static_cast<unsigned>(*p - '0');
    value = number > 0xFFFFFFFFull || (negative && number != 0) ? 0xFFFFFFFFu
                                                                : static_cast<unsigned>(number);
    return true;
}

}  // namespace

std::string formatSize(std::int32_t size) {
    if (size >= 1073741824)
        return fixed3(size / giga, " GB");
    if (size >= 1048576)
        return fixed3(size / mega, " MB");
    if (size >= 1024)
        return fixed3(size / kilo, " KB");
    return std::to_string(size);
}

std::int32_t parseSize(const char* text) {
    std::size_t length = std::strlen(text);
    // A 'b' in either case ends the number and the letter before it picks the unit; 'B' alone or
    // '5 B' has none and is refused.
    const char* marker = std::strchr(text, 'b');
    if (marker == nullptr)
        marker = std::strchr(text, 'B');
    double unit = 1.0;
    if (marker != nullptr) {
        if (marker == text)
            return -1;
        switch (marker[-1]) {
            case 'k':
            case 'K':
                unit = kilo;
                break;
            case 'm':
            case 'M':
                unit = mega;
                break;
            case 'g':
            case 'G':
                unit = giga;
                break;
            default:
                return -1;
        }
        length = static_cast<std::size_t>(marker - 1 - text);
    }
    // Letters and signs are refused here because from_chars would also read a minus, an exponent
    // or 'inf'.
    for (std::size_t i = 0; i < length; ++i) {
        char c = text[i];
        if (c != ' ' && c != '.' && (c < '0' || c > '9'))
            return -1;
    }
    const char* p = text;
    const char* end = text + length;
    while (p < end && *p == ' ')
        ++p;
    double number = 0.0;
    std::from_chars_result read = std::from_chars(p, end, number);
    if (read.ec == std::errc::result_out_of_range) {
        // Too large for a double, or so small that it is 0.
        const char* point = std::find(p, end, '.');
        if (std::find_if(p, point, [](char c) { return c >= '1' && c <= '9'; }) != point)
            return -1;
        number = 0.0;
    } else if (read.ec != std::errc()) {
        // No number at all, such as an empty text or a single point, counts as 0.
        number = 0.0;
    }
    double product = number * unit;
    if (product > 2147483648.0)
        return -1;
    // '2.000 GB', the text for 2147483647, gives exactly 2^31, one more than the type holds, and
    // is brought back to the maximum.
    if (product == 2147483648.0)
        return 0x7FFFFFFF;
    return static_cast<std::int32_t>(std::trunc(product));
}

std::string formatDate(std::uint16_t dosDate) {
    unsigned day = dosDate & 0x1F, month = (dosDate >> 5) & 0x0F, year = (dosDate >> 9) + 1980;
    return std::to_string(day) + "." + std::to_string(month) + "." + std::to_string(year);
}

std::uint16_t parseDate(const char* text) {
    unsigned day = 0, month = 0, year = 0;
    const char* p = text;
    // "%u%c%u%c%u": each separator is exactly one character of any kind.
    if (scanUnsigned(p, day) && *p != '\0' && (++p, scanUnsigned(p, month)) && *p != '\0') {
        ++p;
        // A missing year stays 0 and so becomes 2000: '2.1' is read as 2.1.2000.
        scanUnsigned(p, year);
    }
    if (day < 1 || day > 31 || month < 1 || month > 12)
        return invalidDosDate;
    if (year < 80)
        year += 2000;
    else if (year < 100)
        year += 1900;
    if (year < 1980 || year > 2100)
        return invalidDosDate;
    // The year starts at bit 9 and the month at bit 5: 2.1.1980 gives 0 + 32 + 2 = 0x0022. With
    // 2100 as the last year the result stays below invalidDosDate.
    return static_cast<std::uint16_t>((year - 1980) << 9 | month << 5 | day);
}
