/*
 * Opens first and checks the descriptor afterwards, so the file tested is the one returned.
 */
#include "platform/dos/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

// mode matters only when flags let open create the file.
int openRegularFile(const char* path, int flags, struct stat& info, mode_t mode) {
    if (path == nullptr) {
        return -1;
    }
    int fd = ::open(path, flags, mode);
    if (fd < 0) {
        return -1;
    }
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}
