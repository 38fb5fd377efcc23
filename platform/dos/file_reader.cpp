/*
 * Reads a regular file front to back through one descriptor and keeps the identity, size and time
 * taken at the open. A new open closes the old file first, and the destructor closes the last one.
 */
#include "platform/dos/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/critical_error_hook.h"
#include "platform/dos/regular_file.h"

namespace {

constexpr int criticalReadFault = 0x0B;

}  // namespace

DosFileReader::~DosFileReader() {
    close();
}

bool DosFileReader::open(const char* path) {
    close();
    struct stat info {};
    // Without O_NONBLOCK, opening a named pipe that has no writer would wait.
    int fd = openRegularFile(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, info);
    if (fd < 0) {
        return false;
    }
    fd_ = fd;
    device_ = static_cast<std::uint64_t>(info.st_dev);
    inode_ = static_cast<std::uint64_t>(info.st_ino);
    size_ = static_cast<std::uint64_t>(info.st_size);
    modified_ = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    // Set only on success and not copied: the string must outlive the open file.
    path_ = path;
    return true;
}

void DosFileReader::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    path_ = nullptr;
}

// Collects short reads until count is reached, so a smaller result means end of file. On an error
// -1 is returned even if some bytes were already read, and the buffer content is then not to be
// used.
ssize_t DosFileReader::read(void* buffer, std::size_t count) {
    if (fd_ < 0) {
        return -1;
    }
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t got = ::read(fd_, out + done, count - done);
        if (got > 0) {
            done += static_cast<std::size_t>(got);
        } else if (got == 0) {
            break;
        } else if (errno == EINTR) {
            continue;
        } else if (errno == EIO && reportCriticalError(criticalReadFault, path_)) {
            continue;
        } else {
            return -1;
        }
    }
    return static_cast<ssize_t>(done);
}

void DosFileReader::adviseSequential() {
    if (fd_ >= 0) {
        // Only a hint to the kernel's read-ahead; its result does not matter for correctness.
        posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
}
