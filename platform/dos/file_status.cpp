/*
 * Answers questions about a path and deletes or unlocks the file, with errno values reduced to a
 * few DOS results. Status, existence, deletion and mode change look at the name itself through
 * lstat, so a link is treated as a link. Deletion applies the read-only rule itself before calling
 * unlink, and makeWritable is what lifts that rule for a file the user owns.
 */
#include "platform/dos/file_status.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/critical_error_hook.h"
#include "platform/dos/dos_date.h"

namespace {

// DOS's device-failure code for a read or write fault.
constexpr int criticalReadFault = 0x0B;

// Mode bits come first because access succeeds for the superuser even on a file with no write bit,
// such as mode 0444.
bool writeForbidden(const char* path, const struct stat& info) {
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return true;
    }
    return access(path, W_OK) != 0;
}

}  // namespace

bool getFileStatus(const char* path, DosFileStatus& status) {
    struct stat info {};
    if (path == nullptr || lstat(path, &info) != 0) {
        return false;
    }
    status.size = static_cast<std::uint64_t>(info.st_size);
    toDosDateTime(info.st_mtim.tv_sec, status.date, status.time);
    status.regular = S_ISREG(info.st_mode);
    // A symbolic link is never written through; its own mode bits say nothing.
    status.readOnly = S_ISLNK(info.st_mode) ? false : writeForbidden(path, info);
    status.device = static_cast<std::uint64_t>(info.st_dev);
    status.inode = static_cast<std::uint64_t>(info.st_ino);
    status.modified =
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

bool fileExists(const char* path) {
    struct stat info {};
    // A link whose target is gone still counts as existing.
    return path != nullptr && lstat(path, &info) == 0;
}

bool canRead(const char* path) {
    // Unlike fileExists this follows a link, so the answer concerns the target.
    return path != nullptr && access(path, R_OK) == 0;
}

DosError deleteFile(const char* path) {
    struct stat info {};
    if (path == nullptr) {
        return DosError::fileNotFound;
    }
    if (lstat(path, &info) != 0) {
        switch (errno) {
            case ENOENT:
            // A path component that is no directory, or a name that is too long, means no such
            // file can exist.
            case ENOTDIR:
            case ENAMETOOLONG:
                return DosError::fileNotFound;
            case EACCES:
                return DosError::accessDenied;
            default:
                return DosError::other;
        }
    }
    if (S_ISDIR(info.st_mode)) {
        return DosError::accessDenied;
    }
    // unlink asks only for rights on the directory and would remove a read-only file, so the
    // refusal must come from here. A link is exempt, since its target is not touched.
    if (!S_ISLNK(info.st_mode) && writeForbidden(path, info)) {
        return DosError::accessDenied;
    }
    for (;;) {
        if (unlink(path) == 0) {
            return DosError::none;
        }
        switch (errno) {
            // The file can still vanish after the lstat above, so a missing name is handled again.
            case ENOENT:
            case ENOTDIR:
                return DosError::fileNotFound;
            case EACCES:
            case EPERM:
            case EBUSY:
            case EROFS:
            case EISDIR:
                return DosError::accessDenied;
            case EIO:
                if (reportCriticalError(criticalReadFault, path)) {
                    // Goes back to the for loop and tries the unlink again, not to the next case.
                    continue;
                }
                return DosError::other;
            default:
                return DosError::other;
        }
    }
}

bool makeWritable(const char* path) {
    struct stat info {};
    if (path == nullptr || lstat(path, &info) != 0) {
        return false;
    }
    // chmod would follow a link and change the file it points to.
    if (S_ISLNK(info.st_mode)) {
        return false;
    }
    // Existing bits, including set-user-ID and sticky, are carried over: 0444 becomes 0644.
    return chmod(path, (info.st_mode & 07777) | S_IWUSR) == 0;
}
