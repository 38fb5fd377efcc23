#include "platform/dos/memory_block.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

std::optional<std::uint32_t> reportedParagraphs;

std::uint64_t availableBytes() {
    // MemAvailable counts the page cache that can be given back; free memory alone is often
    // only a small part of it.
    if (std::FILE* info = std::fopen("/proc/meminfo", "re")) {
        char line[256];
        unsigned long long kib = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, info) != nullptr) {
            found = std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1;
        }
        std::fclose(info);
        if (found) {
            return static_cast<std::uint64_t>(kib) * 1024;
        }
    }
    long pages = sysconf(_SC_AVPHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) {
        return 0;
    }
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

}  // namespace

std::uint32_t largestFreeParagraphs() {
    if (reportedParagraphs) {
        return *reportedParagraphs;
    }
    std::uint64_t paragraphs = availableBytes() / paragraphSize;
    return paragraphs > std::numeric_limits<std::uint32_t>::max()
               ? std::numeric_limits<std::uint32_t>::max()
               : static_cast<std::uint32_t>(paragraphs);
}

void setLargestFreeParagraphs(std::optional<std::uint32_t> paragraphs) {
    reportedParagraphs = paragraphs;
}

void DosMemoryBlock::FreeDeleter::operator()(void* p) const {
    std::free(p);
}

bool DosMemoryBlock::allocate(std::uint32_t paragraphs) {
    release();
    if (paragraphs > largestFreeParagraphs()) {
        return false;
    }
    // calloc of 0 bytes may give null or a unique pointer; a block of no paragraphs is still a
    // block, so ask for at least one byte.
    void* memory = std::calloc(paragraphs == 0 ? 1 : paragraphs, paragraphSize);
    if (memory == nullptr) {
        return false;
    }
    memory_.reset(memory);
    paragraphs_ = paragraphs;
    return true;
}

void DosMemoryBlock::release() {
    memory_.reset();
    paragraphs_ = 0;
}
