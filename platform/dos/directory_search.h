#pragma once
// Directory search in the manner of find first / find next, relative to the open directory.
#include <dirent.h>

#include <cstdint>

// Attribute bits of a directory entry.
constexpr std::uint8_t faReadOnly = 0x01, faHidden = 0x02, faSysFile = 0x04;
constexpr std::uint8_t faDirec = 0x10, faArchive = 0x20;

struct DosFindData {
    const char* name = nullptr;  // valid until the next call on the same search
    std::uint8_t attrib = 0;
    std::uint64_t size = 0;
    std::uint16_t date = 0;
    std::uint16_t time = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t modified = 0;  // nanoseconds since the epoch
};

// One open directory. Entries come in the directory's own order; an entry is found when its
// hidden, system and directory bits are all among the search attributes. Hidden: the name
// begins with '.'. System: neither a regular file nor a directory, every symbolic link, and
// directories of the kernel's virtual file systems. Read-only is not computed here (it costs a
// system call per entry); ask isReadOnly for the entries that need it.
class DirectorySearch {
  public:
    DirectorySearch() = default;
    ~DirectorySearch();
    DirectorySearch(const DirectorySearch&) = delete;
    DirectorySearch& operator=(const DirectorySearch&) = delete;

    // Opens `path` (never through a final symbolic link) and finds its first entry.
    bool findFirst(const char* path, std::uint8_t attributes, DosFindData& found);
    // Opens the subdirectory `name` of the directory `parent` searches.
    bool findFirstIn(const DirectorySearch& parent, const char* name, std::uint8_t attributes,
                     DosFindData& found);
    bool findNext(DosFindData& found);
    bool isOpen() const { return directory_ != nullptr; }
    bool isReadOnly(const DosFindData& entry) const;

  private:
    bool openFd(int fd, std::uint8_t attributes);

    DIR* directory_ = nullptr;
    int fd_ = -1;
    std::uint64_t device_ = 0;
    std::uint8_t attributes_ = 0;
};

// True when the file system that holds the open directory `fd` is one of the kernel's virtual
// ones (proc, sysfs, devtmpfs, cgroup, debugfs and the like).
bool onVirtualFileSystem(int fd);
