#pragma once
// The entry table: one block of 12-byte entries sized from the largest free memory block, and
// beside it what the walk learnt of each file's identity, in the order of recording.
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "platform/dos/memory_block.h"
#include "src/engine/engine_prompts.h"
#include "src/engine/file_entry.h"

// The entry being filled by the walk or looked at by detection. On this host the table is one
// flat block, so the cursor is a plain pointer; no segment stepping is needed.
extern FileEntry* entryCursor;

// floor(F * 16 / 12) - 1 in 16 bits: F = 0 wraps to 65535, F = 1 gives 0; more memory than
// 65535 entries need still gives 65535.
std::uint16_t computeEntryCapacity(std::uint32_t freeParagraphs);

// The file as the walk saw it, kept for the checks before a file is opened or reported.
struct RecordedFile {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t modified = 0;
    std::uint64_t size = 0;
};

class EntryTable {
  public:
    // The capacity rule: a heap reserve of 65,535 bytes is held while the block is measured
    // and taken, then given back. `beforeMeasure` runs while the reserve is held (the scan
    // deletes the swap file there). No memory: prompts.outOfMemory().
    template <class BeforeMeasure>
    void allocate(TEnginePrompts& prompts, BeforeMeasure beforeMeasure);
    void release();
    bool allocated() const { return block_.allocated(); }

    FileEntry* entries() const { return static_cast<FileEntry*>(block_.data()); }
    std::uint16_t capacity() const { return capacity_; }

    // Recording happens in ascending swap positions.
    void noteRecorded(std::int32_t swapPos, const RecordedFile& file) {
        positions_.push_back(swapPos);
        recorded_.push_back(file);
    }
    // Forgets all but the first `count` files recorded (their lines did not reach the disk).
    void keepRecorded(std::size_t count);
    // The walk's view of the file whose swap line starts at `swapPos`; null when unknown.
    // Valid whatever order the entries have been sorted into.
    const RecordedFile* recordedAt(std::int32_t swapPos) const;

  private:
    bool allocateBlock();

    DosMemoryBlock block_;
    std::uint16_t capacity_ = 0;
    std::vector<RecordedFile> recorded_;   // in the order of recording
    std::vector<std::int32_t> positions_;  // swap positions in that order, so ascending
};

template <class BeforeMeasure>
void EntryTable::allocate(TEnginePrompts& prompts, BeforeMeasure beforeMeasure) {
    release();
    std::unique_ptr<char[]> reserve(new (std::nothrow) char[65535]);
    if (!reserve) {
        prompts.outOfMemory();
    }
    beforeMeasure();
    bool ok = allocateBlock();
    reserve.reset();
    if (!ok) {
        prompts.outOfMemory();
    }
}
