/*
 * Lists, tests and resolves directories through plain POSIX calls and reports failure by an empty
 * list, an empty string or false, never by an exception of its own. An empty path means the
 * current directory when listing, but is refused when changing, testing or resolving.
 */
#include "platform/dos/directory_list.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

namespace {

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

char folded(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Strict order for std::sort. "a" comes before "B" because B is compared as b, and a name comes
// before a longer one that it begins.
bool foldedLess(const std::string& a, const std::string& b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(folded(a[i]));
        auto cb = static_cast<unsigned char>(folded(b[i]));
        if (ca != cb)
            return ca < cb;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    // Names equal after folding, such as "Doc" and "doc", still need a fixed order: by bytes,
    // "Doc" comes first.
    return a < b;
}

}  // namespace

std::vector<std::string> listSubdirectories(const std::string& path) {
    std::vector<std::string> names;
    std::unique_ptr<DIR, DirCloser> dir(opendir(path.empty() ? "." : path.c_str()));
    if (!dir)
        return names;
    int fd = dirfd(dir.get());
    while (dirent* entry = readdir(dir.get())) {
        std::string name = entry->d_name;
        // This also drops "." and "..", which would otherwise be listed as subdirectories.
        if (name.empty() || name[0] == '.')
            continue;
        struct stat st;
        // An entry that vanished since readdir is skipped. Without the no-follow flag a link to a
        // directory would pass the test below.
        if (fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), foldedLess);
    return names;
}

std::string currentDirectory() {
    std::string buffer(256, '\0');
    for (;;) {
        if (getcwd(buffer.data(), buffer.size()) != nullptr) {
            buffer.resize(buffer.find('\0'));
            return buffer;
        }
        if (errno != ERANGE)
            return std::string();
        // ERANGE means the path did not fit, so the buffer grows from 256 to 512 and so on; other
        // errors end the loop.
        buffer.resize(buffer.size() * 2);
    }
}

bool changeDirectory(const std::string& path) {
    return !path.empty() && chdir(path.c_str()) == 0;
}

bool isDirectory(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string canonicalDirectory(const std::string& path) {
    if (!isDirectory(path))
        return std::string();
    std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr),
                                                         &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}
