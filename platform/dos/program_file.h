#pragma once
// The program's own file: where it is, and reading and writing it while it may be running.
#include <cstddef>
#include <cstdint>
#include <string>

// The running executable's full path: /proc/self/exe, else argv0 made absolute.
std::string programFilePath(const char* argv0);

// A file opened for reading and writing with deny-none sharing (a plain open on POSIX).
// Linux refuses to open a running executable for writing (ETXTBSY); such a file is opened for
// reading, and each write then builds a complete new image beside it (same folder, same mode,
// a temporary name created exclusively), flushes it to disk and renames it over the file. The
// original stays untouched until the rename, and the temporary file is removed on failure.
// Without write permission on the file (or, when busy, on its folder) the open fails.
class ProgramFile {
  public:
    ProgramFile() = default;
    ProgramFile(const ProgramFile&) = delete;
    ProgramFile& operator=(const ProgramFile&) = delete;
    ~ProgramFile();

    bool open(const std::string& path);
    void close();
    bool isOpen() const { return fd >= 0; }
    // True while writes go through a new image (the file is a running executable).
    bool writesByReplacing() const { return busy; }

    // -1 when unknown.
    std::int64_t size() const;
    // Bytes read or written; -1 on failure. A write at size() appends.
    long readAt(std::int64_t offset, void* buffer, std::size_t count) const;
    long writeAt(std::int64_t offset, const void* data, std::size_t count);
    long append(const void* data, std::size_t count);

  private:
    long replaceImage(std::int64_t offset, const void* data, std::size_t count);

    int fd = -1;
    bool busy = false;
    std::string filePath;  // resolved path, so a rename replaces the file and not a link
};
