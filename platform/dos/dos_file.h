#pragma once
// A file of the program's own (the swap file): created exclusively and never through a link,
// written in large pieces, read back at given positions.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>

class DosFile {
  public:
    DosFile() = default;
    ~DosFile();
    DosFile(const DosFile&) = delete;
    DosFile& operator=(const DosFile&) = delete;

    // Fails when anything (a file, a folder, a link) already has the name.
    bool createNew(const char* path, unsigned mode);
    bool openForReading(const char* path);
    // False when close reports that written data did not reach the disk.
    bool close();
    bool isOpen() const { return fd_ >= 0; }
    std::uint64_t device() const { return device_; }
    std::uint64_t inode() const { return inode_; }

    // The number of bytes written: less than `count` when the disk took no more.
    std::size_t write(const void* data, std::size_t count);
    // Up to `count` bytes from `offset`; fewer at the end of the file; -1 on an error.
    ssize_t readAt(void* buffer, std::size_t count, std::int64_t offset);

  private:
    bool adopt(int fd, const struct stat& info);

    int fd_ = -1;
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
    const char* path_ = nullptr;  // for the critical-error handler only
};

// Deletes a name (a link itself, never what it points to); false when nothing was deleted.
bool removeName(const char* path);
