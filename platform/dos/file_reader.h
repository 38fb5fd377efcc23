#pragma once
// A regular file opened for reading, never through a symbolic link and never blocking on a
// special file: anything but a regular file is refused after the open.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>

class DosFileReader {
  public:
    DosFileReader() = default;
    ~DosFileReader();
    DosFileReader(const DosFileReader&) = delete;
    DosFileReader& operator=(const DosFileReader&) = delete;

    bool open(const char* path);
    void close();
    bool isOpen() const { return fd_ >= 0; }

    // As fstat gave them at the open.
    std::uint64_t device() const { return device_; }
    std::uint64_t inode() const { return inode_; }
    std::uint64_t size() const { return size_; }
    std::int64_t modified() const { return modified_; }

    // Reads up to `count` bytes, fewer only at the end of the file; -1 on a read error.
    ssize_t read(void* buffer, std::size_t count);
    // The file will be read once from start to end.
    void adviseSequential();

  private:
    int fd_ = -1;
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
    std::uint64_t size_ = 0;
    std::int64_t modified_ = 0;
    const char* path_ = nullptr;  // for the critical-error handler only
};
