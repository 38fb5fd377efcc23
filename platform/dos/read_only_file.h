#pragma once
// Opening a file to show it: only a regular file, and never a wait on a pipe or a device.
#include <cstdio>
#include <memory>

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

// Null when the path cannot be opened for reading or is no regular file.
FilePointer openRegularFileForReading(const char* path);
