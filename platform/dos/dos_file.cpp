/*
 * Wraps one descriptor for exclusive creation, complete writes and reads at given positions. Both
 * open functions close the previous file, then pass the new descriptor to adopt, which also
 * records device and inode. Interrupted calls are repeated silently; a device failure is repeated
 * only if the critical-error handler asks for it.
 */
#include "platform/dos/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/critical_error_hook.h"
#include "platform/dos/regular_file.h"

namespace {

constexpr int criticalWriteFault = 0x0A, criticalReadFault = 0x0B;

}  // namespace

DosFile::~DosFile() {
    close();
}

bool DosFile::adopt(int fd, const struct stat& info) {
    if (fd < 0) {
        return false;
    }
    fd_ = fd;
    device_ = static_cast<std::uint64_t>(info.st_dev);
    inode_ = static_cast<std::uint64_t>(info.st_ino);
    return true;
}

bool DosFile::createNew(const char* path, unsigned mode) {
    close();
    // Only the pointer is kept, so the caller's string must live as long as the file is in use.
    path_ = path;
    struct stat info {};
    // adopt takes info by reference, so it sees the values from the open whichever argument is
    // evaluated first.
    return adopt(
        openRegularFile(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, info, mode),
        info);
}

bool DosFile::openForReading(const char* path) {
    close();
    path_ = path;
    struct stat info {};
    return adopt(openRegularFile(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, info), info);
}

bool DosFile::close() {
    bool ok = true;
    if (fd_ >= 0) {
        ok = ::close(fd_) == 0;
        // Cleared even when close fails: the number may already be in use again, and a second
        // close could hit another file.
        fd_ = -1;
    }
    return ok;
}

std::size_t DosFile::write(const void* data, std::size_t count) {
    const auto* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (fd_ >= 0 && done < count) {
        // A write may take only part of the data; if 100 of 300 bytes went out, the next round
        // starts at byte 100 with 200 left.
        ssize_t n = ::write(fd_, bytes + done, count - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EIO && reportCriticalError(criticalWriteFault, path_)) {
            continue;
        } else {
            break;
        }
    }
    return done;
}

ssize_t DosFile::readAt(void* buffer, std::size_t count, std::int64_t offset) {
    for (;;) {
        if (fd_ < 0) {
            return -1;
        }
        // pread leaves the file position alone, so the order of reads does not matter. A short
        // count is returned as it is.
        ssize_t n = ::pread(fd_, buffer, count, offset);
        if (n >= 0) {
            return n;
        }
        if (errno == EINTR || (errno == EIO && reportCriticalError(criticalReadFault, path_))) {
            continue;
        }
        return -1;
    }
}

bool removeName(const char* path) {
    return path != nullptr && unlink(path) == 0;
}
