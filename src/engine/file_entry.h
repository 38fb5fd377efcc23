#pragma once
// One recorded file in the entry table.
#include <cstdint>

struct FileEntry {
    std::uint32_t dateTime = 0;  // DOS date high, DOS time low
    std::uint32_t key = 0;       // size in the content modes, first four name bytes in name mode
    std::int32_t swapPos = 0;    // byte offset of this file's panel letter in the swap file
};
static_assert(sizeof(FileEntry) == 12, "the capacity rule divides by 12");
