/*
 * Ties a uniquely named scratch folder to the life of an object: the constructor creates it,
 * file() writes below it, and the destructor restores access and deletes the tree. Failure to
 * create the folder throws, while errors during removal are ignored.
 */
#include "tests/unit/support/temp_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace test_support {

TempFolder::TempFolder(const std::string& prefix) {
    // An empty TMPDIR counts as unset.
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/" + prefix + "-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable, terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    }
    root_ = buffer.data();
}

TempFolder::~TempFolder() {
    // Folders a test made unreadable or read-only must be opened again to be emptied.
    std::error_code ignored;
    // The root comes first, since the walk below cannot start in an unreadable folder.
    chmod(root_.c_str(), 0700);
    for (auto it = std::filesystem::recursive_directory_iterator(
             root_, std::filesystem::directory_options::skip_permission_denied, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // Links are skipped because chmod would follow them and change a folder outside the tree.
        // The others are opened before the iterator steps into them.
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
            chmod(it->path().c_str(), 0700);
        }
    }
    std::filesystem::remove_all(root_, ignored);
}

std::string TempFolder::file(const std::string& relative, const std::string& contents) const {
    return writeFile(root_ + "/" + relative, contents);
}

std::string writeFile(const std::string& path, const std::string& contents) {
    std::filesystem::path full = path;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << contents;
    return full.string();
}

bool setLocalTime(const std::string& path, int year, int month, int day, int hour, int minute,
                  int second) {
    std::tm local{};
    // tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving time applies.
    local.tm_isdst = -1;
    std::time_t moment = std::mktime(&local);
    timespec times[2] = {{moment, 0}, {moment, 0}};
    return utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace test_support
