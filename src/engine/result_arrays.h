#pragma once
// The two index-aligned result arrays: item i of both is pair i.
#include <cstdint>
#include <memory>

constexpr int maxPairs = 300;
constexpr int resultSlots = 301;

constexpr std::uint8_t itemMarked = 0x01;   // flags bit 0
constexpr std::uint8_t itemDropped = 0x02;  // flags bit 1, only inside a deletion

// Which file on disk an item is: a pair's partner must still be this file before the other
// one is deleted.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t modified = 0;  // modification time, nanoseconds since the epoch
    std::uint64_t size = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

struct ResultItem {
    std::uint32_t dateTime = 0;  // DOS date high, DOS time low
    std::uint32_t size = 0;
    std::uint16_t pairIndex = 0;  // scratch of the sort
    std::uint8_t flags = 0;
    std::unique_ptr<char[]> path;  // the file's full path, owned by the array
    FileIdentity identity;         // the file as it was compared
};

extern ResultItem leftItems[resultSlots];
extern ResultItem rightItems[resultSlots];
extern std::uint16_t pairCount;
extern std::uint16_t scannedCount;
extern std::uint16_t entryCapacity;

// Releases every path below pairCount and sets pairCount to 0.
void releaseResults();
