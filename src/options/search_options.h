#pragma once
// The search options: a 16-byte little-endian record, stored in the program file's trailer.
#include <cstdint>

constexpr std::uint16_t modeContentAndDate = 0, modeContent = 1, modeName = 2;

struct SearchOptions {
    std::uint16_t compareMode = 0;
    std::uint16_t reserved = 0;
    std::int32_t minSize = 0;
    std::int32_t maxSize = 0x7FFFFFFF;
    std::uint16_t minDate = 0x0022;
    std::uint16_t maxDate = 0;
};

extern SearchOptions searchOptions;
