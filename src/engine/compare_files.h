#pragma once
// Content comparison of files in large blocks, and the digests that split a key group.
#include <cstdint>

#include "src/engine/result_arrays.h"

// What the walk recorded of a file: an open file must still be this one to be compared.
struct ExpectedFile {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
};

// 0: equal contents; 1: they differ; -1: they cannot be compared (not a regular file, cannot
// be opened or read, or shorter than it claimed while being read).
short compareFiles(const char* pathA, const char* pathB);
// The same, and both files must still be the files the walk recorded (device, inode and size);
// `seenA` and `seenB` receive the files as they were compared.
short compareRecordedFiles(const char* pathA, const ExpectedFile& expectedA, const char* pathB,
                           const ExpectedFile& expectedB, FileIdentity& seenA, FileIdentity& seenB);

// Bytes of the first block that the first digest covers.
constexpr std::uint64_t firstBlockBytes = 64 * 1024;

struct FileDigest {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    friend bool operator==(const FileDigest&, const FileDigest&) = default;
};

// The digest of the first min(size, firstBlockBytes) bytes, or of the whole file; false when
// the file cannot be read as the recorded file. `seen` receives the file as it was read.
bool digestFirstBlock(const char* path, const ExpectedFile& expected, FileDigest& digest,
                      FileIdentity& seen);
bool digestWholeFile(const char* path, const ExpectedFile& expected, FileDigest& digest,
                     FileIdentity& seen);
