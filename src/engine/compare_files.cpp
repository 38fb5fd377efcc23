/*
 * Compares two files byte by byte, or computes a 128-bit XXH3 digest of a file's start or whole
 * content. The public functions are thin entries to two workers, one for comparing and one for
 * digests. Both open the file first and check the open file against what the caller expects, then
 * read it in blocks through buffers belonging to the thread. A file that cannot be opened, is not
 * the expected one or ends early gives no verdict: -1 from a comparison, false from a digest.
 */
#include "src/engine/compare_files.h"

#include <xxhash.h>

#include <cstring>
#include <memory>

#include "platform/dos/file_reader.h"

namespace {

// Large enough for few system calls, small enough that both blocks stay in the cache for the
// memcmp that follows their reads.
constexpr std::size_t compareBlock = 64 * 1024;

struct BlockBuffers {
    std::unique_ptr<char[]> a{new char[compareBlock]};
    std::unique_ptr<char[]> b{new char[compareBlock]};
};

// One pair of blocks per thread, allocated on first use and kept until the thread ends, so threads
// do not disturb each other. Comparing and digesting share block a, so its content lasts only
// until the next call on the same thread.
BlockBuffers& buffers() {
    thread_local BlockBuffers blocks;
    return blocks;
}

FileIdentity identityOf(const DosFileReader& file) {
    return FileIdentity{file.device(), file.inode(), file.modified(), file.size()};
}

// Null accepts any file, which is how compareFiles skips the check. The modification time is not
// compared here; callers get it through the seen identity.
bool isExpected(const DosFileReader& file, const ExpectedFile* expected) {
    return expected == nullptr ||
           (file.device() == expected->device && file.inode() == expected->inode &&
            file.size() == expected->size);
}

// Gives 0 for equal, 1 for different and -1 for no verdict. Different sizes settle it without
// reading, and two empty files are equal without entering the loop.
short compareOpen(DosFileReader& a, DosFileReader& b) {
    if (a.size() != b.size()) {
        return 1;
    }
    a.adviseSequential();
    b.adviseSequential();
    BlockBuffers& blocks = buffers();
    std::uint64_t remaining = a.size();
    while (remaining > 0) {
        // Full blocks, then the rest: 150000 bytes are read as 65536, 65536 and 18928.
        std::size_t want =
            remaining < compareBlock ? static_cast<std::size_t>(remaining) : compareBlock;
        ssize_t gotA = a.read(blocks.a.get(), want);
        ssize_t gotB = b.read(blocks.b.get(), want);
        // A file that ends early was changed while being read: no verdict on it.
        if (gotA != static_cast<ssize_t>(want) || gotB != static_cast<ssize_t>(want)) {
            return -1;
        }
        if (std::memcmp(blocks.a.get(), blocks.b.get(), want) != 0) {
            return 1;
        }
        remaining -= want;
    }
    return 0;
}

short compareWithExpectations(const char* pathA, const ExpectedFile* expectedA, const char* pathB,
                              const ExpectedFile* expectedB, FileIdentity* seenA,
                              FileIdentity* seenB) {
    DosFileReader a;
    if (!a.open(pathA) || !isExpected(a, expectedA)) {
        return -1;
    }
    DosFileReader b;
    if (!b.open(pathB) || !isExpected(b, expectedB)) {
        return -1;
    }
    // Filled only once both files have passed, and before the reading, so they are set even when
    // the comparison then ends in -1. They describe the open files, whose bytes are the ones
    // compared, even if a path is renamed meanwhile.
    if (seenA != nullptr) {
        *seenA = identityOf(a);
    }
    if (seenB != nullptr) {
        *seenB = identityOf(b);
    }
    return compareOpen(a, b);
}

// Hashes at most limit bytes from the start. digest is written only on success, whereas seen is
// already set when a later read fails.
bool digestFile(const char* path, const ExpectedFile& expected, std::uint64_t limit,
                FileDigest& digest, FileIdentity& seen) {
    DosFileReader file;
    if (!file.open(path) || !isExpected(file, &expected)) {
        return false;
    }
    seen = identityOf(file);
    std::uint64_t length = file.size() < limit ? file.size() : limit;
    char* block = buffers().a.get();
    // Up to one block a single read and a one-shot hash are enough. XXH3 gives the same value for
    // the same bytes in one go or in pieces, so digests from both branches can be compared.
    if (length <= compareBlock) {
        auto want = static_cast<std::size_t>(length);
        if (file.read(block, want) != static_cast<ssize_t>(want)) {
            return false;
        }
        XXH128_hash_t hash = XXH3_128bits(block, want);
        digest = FileDigest{hash.low64, hash.high64};
        return true;
    }
    file.adviseSequential();
    // The owner frees the state on every return below; it is null when the allocation failed.
    std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> state(XXH3_createState(),
                                                                   &XXH3_freeState);
    if (!state || XXH3_128bits_reset(state.get()) != XXH_OK) {
        return false;
    }
    std::uint64_t remaining = length;
    while (remaining > 0) {
        std::size_t want =
            remaining < compareBlock ? static_cast<std::size_t>(remaining) : compareBlock;
        if (file.read(block, want) != static_cast<ssize_t>(want)) {
            return false;
        }
        XXH3_128bits_update(state.get(), block, want);
        remaining -= want;
    }
    XXH128_hash_t hash = XXH3_128bits_digest(state.get());
    digest = FileDigest{hash.low64, hash.high64};
    return true;
}

}  // namespace

short compareFiles(const char* pathA, const char* pathB) {
    return compareWithExpectations(pathA, nullptr, pathB, nullptr, nullptr, nullptr);
}

short compareRecordedFiles(const char* pathA, const ExpectedFile& expectedA, const char* pathB,
                           const ExpectedFile& expectedB, FileIdentity& seenA,
                           FileIdentity& seenB) {
    return compareWithExpectations(pathA, &expectedA, pathB, &expectedB, &seenA, &seenB);
}

bool digestFirstBlock(const char* path, const ExpectedFile& expected, FileDigest& digest,
                      FileIdentity& seen) {
    return digestFile(path, expected, firstBlockBytes, digest, seen);
}

// No size exceeds UINT64_MAX, so the limit never shortens the file.
bool digestWholeFile(const char* path, const ExpectedFile& expected, FileDigest& digest,
                     FileIdentity& seen) {
    return digestFile(path, expected, UINT64_MAX, digest, seen);
}
