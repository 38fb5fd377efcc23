/*
 * Sizes the entry block from free memory and keeps two parallel vectors, swap positions and file
 * identities, so an entry's swapPos still finds its file after sorting. entryCursor points into
 * the block, so it is set after allocation and cleared on release.
 */
#include "src/engine/entry_table.h"

#include <algorithm>

FileEntry* entryCursor = nullptr;

std::uint16_t computeEntryCapacity(std::uint32_t freeParagraphs) {
    std::uint64_t entries = static_cast<std::uint64_t>(freeParagraphs) * 16 / 12;
    if (entries == 0) {
        return 0xFFFF;  // the subtraction wraps, and the request for it fails
    }
    return static_cast<std::uint16_t>(std::min<std::uint64_t>(entries - 1, 0xFFFF));
}

bool EntryTable::allocateBlock() {
    capacity_ = computeEntryCapacity(largestFreeParagraphs());
    // Rounds up to whole 16-byte paragraphs: 3 free paragraphs give capacity 3, whose 36 bytes
    // need 3 paragraphs again.
    std::uint32_t paragraphs = (static_cast<std::uint32_t>(capacity_) * 12 + 15) / 16;
    if (!block_.allocate(paragraphs)) {
        capacity_ = 0;
        return false;
    }
    recorded_.clear();
    positions_.clear();
    recorded_.reserve(std::min<std::size_t>(capacity_, 4096));
    positions_.reserve(std::min<std::size_t>(capacity_, 4096));
    entryCursor = entries();
    return true;
}

void EntryTable::release() {
    block_.release();
    capacity_ = 0;
    recorded_.clear();
    recorded_.shrink_to_fit();
    positions_.clear();
    positions_.shrink_to_fit();
    entryCursor = nullptr;
}

const RecordedFile* EntryTable::recordedAt(std::int32_t swapPos) const {
    // Finds the first position not below swapPos, which needs positions_ ascending; a larger one
    // is no match.
    auto it = std::lower_bound(positions_.begin(), positions_.end(), swapPos);
    if (it == positions_.end() || *it != swapPos) {
        return nullptr;
    }
    auto index = static_cast<std::size_t>(it - positions_.begin());
    return index < recorded_.size() ? &recorded_[index] : nullptr;
}

void EntryTable::keepRecorded(std::size_t count) {
    if (recorded_.size() > count) {
        recorded_.resize(count);
        positions_.resize(count);
    }
}
