/*
 * Walks one open directory entry by entry and turns each into a DOS-style record, filtered by
 * attribute bits. Both findFirst variants open a descriptor, hand it to openFd and go on into
 * findNext, which later calls repeat. Everything about an entry is asked relative to that
 * descriptor, so the walk does not depend on the current directory. Kernel file systems are
 * refused when opened directly and marked as system directories when met as mount points.
 */
#include "platform/dos/directory_search.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/dos/dos_date.h"

namespace {

// Matched against the f_type that fstatfs reports.
constexpr std::array<unsigned long, 20> virtualMagics = {
    0x9fa0,      // proc
    0x62656572,  // sysfs
    0x0027e0eb,  // cgroup
    0x63677270,  // cgroup2
    0x64626720,  // debugfs
    0x74726163,  // tracefs
    0x73636673,  // securityfs
    0x6165676c,  // pstore
    0xcafe4a11,  // bpf
    0x62656570,  // configfs
    0x00001cd1,  // devpts
    0x19800202,  // mqueue
    0xde5e81e4,  // efivarfs
    0x65735543,  // fusectl
    0x42494e4d,  // binfmt_misc
    0xf97cff8c,  // selinuxfs
    0x6e736673,  // nsfs
    0x50495045,  // pipefs
    0x534f434b,  // sockfs
    0x958458f6,  // hugetlbfs
};

// Kept out of the table because ordinary tmpfs mounts hold real user files; a match here only
// leads to the device check.
constexpr unsigned long tmpfsMagic = 0x01021994;

// devtmpfs reports the tmpfs magic; its mounts are told apart by their device numbers.
std::vector<std::uint64_t> devtmpfsDevices() {
    // In mountinfo the third field is major:minor. The number of optional fields after it varies,
    // so the file system type is found by the " - " separator and not by counting.
    std::vector<std::uint64_t> devices;
    std::FILE* mounts = std::fopen("/proc/self/mountinfo", "re");
    if (mounts == nullptr) {
        return devices;
    }
    char line[4096];
    while (std::fgets(line, sizeof line, mounts) != nullptr) {
        unsigned major = 0, minor = 0;
        if (std::sscanf(line, "%*u %*u %u:%u", &major, &minor) != 2) {
            continue;
        }
        const char* separator = std::strstr(line, " - ");
        if (separator != nullptr && std::strncmp(separator + 3, "devtmpfs ", 9) == 0) {
            devices.push_back(makedev(major, minor));
        }
    }
    std::fclose(mounts);
    return devices;
}

bool isDevtmpfs(std::uint64_t device) {
    static std::once_flag once;
    static std::vector<std::uint64_t> devices;
    // The mount table is read once, on first need; call_once lets several threads arrive here
    // together.
    std::call_once(once, [] { devices = devtmpfsDevices(); });
    for (std::uint64_t d : devices) {
        if (d == device) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool onVirtualFileSystem(int fd) {
    struct statfs fs {};
    // A file system that cannot be queried counts as an ordinary one.
    if (fstatfs(fd, &fs) != 0) {
        return false;
    }
    auto magic = static_cast<unsigned long>(fs.f_type);
    for (unsigned long virtualMagic : virtualMagics) {
        if (virtualMagic == magic) {
            return true;
        }
    }
    if (magic == tmpfsMagic) {
        struct stat info {};
        return fstat(fd, &info) == 0 && isDevtmpfs(info.st_dev);
    }
    return false;
}

DirectorySearch::~DirectorySearch() {
    if (directory_ != nullptr) {
        closedir(directory_);
    }
}

// Takes ownership of fd: on each failure path it is closed here, and after success it belongs to
// the DIR stream, so closedir releases it and fd_ must never be closed separately. Any earlier
// search on this object ends first, even if the new open failed.
bool DirectorySearch::openFd(int fd, std::uint8_t attributes) {
    if (directory_ != nullptr) {
        closedir(directory_);
        directory_ = nullptr;
        fd_ = -1;
    }
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode) || onVirtualFileSystem(fd)) {
        close(fd);
        return false;
    }
    directory_ = fdopendir(fd);
    if (directory_ == nullptr) {
        close(fd);
        return false;
    }
    fd_ = fd;
    // Remembered so that findNext can recognise a mount point by its differing device number.
    device_ = static_cast<std::uint64_t>(info.st_dev);
    attributes_ = attributes;
    return true;
}

bool DirectorySearch::findFirst(const char* path, std::uint8_t attributes, DosFindData& found) {
    int fd = open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return openFd(fd, attributes) && findNext(found);
}

bool DirectorySearch::findFirstIn(const DirectorySearch& parent, const char* name,
                                  std::uint8_t attributes, DosFindData& found) {
    if (parent.fd_ < 0) {
        return false;
    }
    // Opening by name from the parent's descriptor reaches the right directory even if a path
    // above it was renamed meanwhile.
    int fd = openat(parent.fd_, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return openFd(fd, attributes) && findNext(found);
}

bool DirectorySearch::findNext(DosFindData& found) {
    if (directory_ == nullptr) {
        return false;
    }
    // The bits the caller did not ask for. With attributes 0x10 this is 0xEF; a hidden directory
    // has 0x12, shares 0x02 with it and is skipped, while a plain directory with 0x10 passes.
    const std::uint8_t excluded = static_cast<std::uint8_t>(~attributes_);
    while (dirent* entry = readdir(directory_)) {
        std::uint8_t attrib = faArchive;
        if (entry->d_name[0] == '.') {
            attrib |= faHidden;
            // Neither recorded nor entered: no need to look at it further.
            if (excluded & faHidden) {
                continue;
            }
        }
        // Saves the status call for links that would be dropped anyway. Where the file system
        // gives no type, the link is caught below as not being a regular file.
        if (entry->d_type == DT_LNK && (excluded & faSysFile)) {
            continue;
        }
        struct stat info {};
        if (fstatat(fd_, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            attrib = static_cast<std::uint8_t>((attrib & ~faArchive) | faDirec);
            // Only a directory on another device can start a different file system, so the extra
            // open and query are spent on mount points alone.
            if (static_cast<std::uint64_t>(info.st_dev) != device_) {
                int sub =
                    openat(fd_, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                // A mount point that cannot be opened keeps its plain directory attribute and is
                // still reported.
                if (sub >= 0) {
                    if (onVirtualFileSystem(sub)) {
                        attrib |= faSysFile;
                    }
                    close(sub);
                }
            }
        } else if (!S_ISREG(info.st_mode)) {
            attrib |= faSysFile;
        }
        // The archive bit is masked out, so it never excludes an entry.
        if ((attrib & (faHidden | faSysFile | faDirec) & excluded) != 0) {
            continue;
        }
        // Points into the stream's own entry, which the next readdir may overwrite; callers that
        // keep the name must copy it.
        found.name = entry->d_name;
        found.attrib = attrib;
        found.size = static_cast<std::uint64_t>(info.st_size);
        toDosDateTime(info.st_mtim.tv_sec, found.date, found.time);
        found.device = static_cast<std::uint64_t>(info.st_dev);
        found.inode = static_cast<std::uint64_t>(info.st_ino);
        found.modified =
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        return true;
    }
    return false;
}

bool DirectorySearch::isReadOnly(const DosFindData& entry) const {
    if (fd_ < 0 || entry.name == nullptr) {
        return false;
    }
    struct stat info {};
    if (fstatat(fd_, entry.name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return false;
    }
    // Tested before asking for access, because the superuser is granted writing even when no write
    // bit is set.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return true;
    }
    return faccessat(fd_, entry.name, W_OK, 0) != 0;
}
