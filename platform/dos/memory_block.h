#pragma once
// Memory blocks counted in 16-byte paragraphs, with the largest-free-block query.
#include <cstdint>
#include <memory>
#include <optional>

constexpr std::uint32_t paragraphSize = 16;

// The memory the system has available now, in paragraphs; or the size a test has set.
std::uint32_t largestFreeParagraphs();
// Tests set the size the query reports (and allocation honours); nullopt gives the real one.
void setLargestFreeParagraphs(std::optional<std::uint32_t> paragraphs);

// One zero-filled block. allocate fails, as DOS does, when more is asked than is free.
class DosMemoryBlock {
  public:
    bool allocate(std::uint32_t paragraphs);
    void release();
    void* data() const { return memory_.get(); }
    std::uint32_t paragraphs() const { return paragraphs_; }
    bool allocated() const { return memory_ != nullptr; }

  private:
    struct FreeDeleter {
        void operator()(void* p) const;
    };
    std::unique_ptr<void, FreeDeleter> memory_;
    std::uint32_t paragraphs_ = 0;
};
