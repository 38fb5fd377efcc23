#include "platform/dos/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos/regular_file.h"

FilePointer openRegularFileForReading(const char* path) {
    // Non-blocking, so that a FIFO under the name cannot hold the program up.
    struct stat st;
    int fd = openRegularFile(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC, st);
    if (fd < 0)
        return nullptr;
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr)
        ::close(fd);
    return FilePointer(file);
}
