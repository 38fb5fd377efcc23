#pragma once
// File status with DOS date and time, existence and access tests, delete and change of mode.
#include <cstdint>

enum class DosError { none, fileNotFound, accessDenied, other };

struct DosFileStatus {
    std::uint64_t size = 0;
    std::uint16_t date = 0;  // DOS date of the last write, local time
    std::uint16_t time = 0;  // DOS time of the last write
    bool readOnly = false;   // the user may not write the file
    bool regular = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t modified = 0;  // nanoseconds since the epoch
};

// lstat-based; false when the path cannot be queried.
bool getFileStatus(const char* path, DosFileStatus& status);
bool fileExists(const char* path);  // access mode 0
bool canRead(const char* path);     // access mode 4
// DOS refuses to delete a read-only file: so does this (accessDenied).
DosError deleteFile(const char* path);
// Adds the owner's write permission, nothing else.
bool makeWritable(const char* path);
