/*
 * Finds the path of the running executable, and reads, overwrites or extends a file at absolute
 * offsets even while that file is being executed. The path comes from the /proc link or, failing
 * that, from argv0 searched through PATH and made absolute. open() decides how writes go: straight
 * to the descriptor, or through replaceImage when the kernel answers ETXTBSY. A successful
 * replacement swaps the descriptor for the new image, so later writes are direct. Until open() has
 * succeeded, size and the read and write calls give -1.
 */
#include "platform/dos/program_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::string currentDirectory() {
    std::vector<char> buffer(PATH_MAX);
    // ERANGE means the buffer is too short, so it doubles and tries again. Another error, such as
    // a removed directory, gives an empty string, which makeAbsolute takes as "leave the path
    // relative".
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return std::string();
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

std::string readSelfLink() {
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return std::string();
        // readlink adds no terminator and does not report truncation. A result that fills the
        // buffer may have been cut, so only a shorter one is accepted; with 4096 bytes, a return
        // of 4096 leads to a retry with 8192.
        if (static_cast<std::size_t>(n) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

// A bare name was found through PATH by the shell that started us.
std::string searchPath(const char* name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr)
        return std::string();
    std::string list = path;
    std::string::size_type start = 0;
    // The test is <= so that a trailing colon still yields its empty entry. For "/bin:" the second
    // pass has start = 5 = size and tries "./name"; then start becomes 6 and the loop ends.
    while (start <= list.size()) {
        std::string::size_type end = list.find(':', start);
        if (end == std::string::npos)
            end = list.size();
        // An empty entry is the current directory.
        std::string candidate =
            end > start ? list.substr(start, end - start) + "/" + name : std::string("./") + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return std::string();
}

std::string makeAbsolute(const std::string& path) {
    if (path.empty() || path[0] == '/')
        return path;
    std::string cwd = currentDirectory();
    if (cwd.empty())
        return path;
    // The root directory already ends in a slash; joining it like the others would give "//name".
    return cwd == "/" ? "/" + path : cwd + "/" + path;
}

std::string resolved(const std::string& path) {
    // With a null buffer realpath allocates the result, hence the free below. A path that cannot
    // be resolved comes back unchanged, and opening it then reports the failure.
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr)
        return path;
    std::string result = real;
    std::free(real);
    return result;
}

std::string folderOf(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // "/prog" has its slash at 0, where the substring would be empty, so the root is named
    // outright; "/usr/bin/prog" gives "/usr/bin".
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, std::int64_t offset, const char* data, std::size_t count) {
    while (count > 0) {
        // pwrite may take fewer bytes than asked, so pointer, offset and count move on by what was
        // really written.
        ssize_t n = ::pwrite(fd, data, count, offset);
        if (n < 0 && errno == EINTR)
            continue;
        // A result of zero counts as failure too, or the loop could spin without progress.
        if (n <= 0)
            return false;
        data += n;
        offset += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string programFilePath(const char* argv0) {
    std::string self = readSelfLink();
    if (!self.empty()) {
        // The file we run from was replaced or removed after the start.
        static const std::string deleted = " (deleted)";
        struct stat st;
        // The suffix is cut only when nothing exists under the full name, so a program whose real
        // name ends in " (deleted)" keeps it.
        if (self.size() > deleted.size() &&
            self.compare(self.size() - deleted.size(), deleted.size(), deleted) == 0 &&
            ::lstat(self.c_str(), &st) != 0)
            self.resize(self.size() - deleted.size());
        return self;
    }
    if (argv0 == nullptr || *argv0 == '\0')
        return std::string();
    // A name with a slash is a path and skips the search. A bare name not found in PATH falls
    // through and is taken relative to the current directory.
    if (std::strchr(argv0, '/') == nullptr) {
        std::string found = searchPath(argv0);
        if (!found.empty())
            return resolved(makeAbsolute(found));
    }
    return resolved(makeAbsolute(argv0));
}

ProgramFile::~ProgramFile() {
    close();
}

bool ProgramFile::open(const std::string& path) {
    // Reopening must not leak the old descriptor or carry over its busy flag.
    close();
    filePath = resolved(path);
    fd = ::open(filePath.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == ETXTBSY) {
        // Writable by permission, only busy: a new image can replace it, if the folder lets us.
        int fileAccess = ::access(filePath.c_str(), W_OK);
        // access may itself answer ETXTBSY for a running executable. That is not a refusal by
        // permission, so it counts as writable.
        bool fileWritable = fileAccess == 0 || errno == ETXTBSY;
        // The temporary file and the rename need write and search permission on the folder.
        if (fileWritable && ::access(folderOf(filePath).c_str(), W_OK | X_OK) == 0) {
            fd = ::open(filePath.c_str(), O_RDONLY | O_CLOEXEC);
            busy = fd >= 0;
        }
    }
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)))
        close();
    return fd >= 0;
}

void ProgramFile::close() {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    busy = false;
}

std::int64_t ProgramFile::size() const {
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return -1;
    return st.st_size;
}

long ProgramFile::readAt(std::int64_t offset, void* buffer, std::size_t count) const {
    if (fd < 0 || offset < 0)
        return -1;
    char* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    // Short reads are continued until count is reached or the file ends, so a result below count
    // means end of file.
    while (done < count) {
        ssize_t n = ::pread(fd, out + done, count - done, offset + static_cast<std::int64_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long>(done);
}

long ProgramFile::writeAt(std::int64_t offset, const void* data, std::size_t count) {
    if (fd < 0 || offset < 0)
        return -1;
    if (busy)
        return replaceImage(offset, data, count);
    const char* in = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < count) {
        ssize_t n = ::pwrite(fd, in + done, count - done, offset + static_cast<std::int64_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    // Bytes already written are reported even if a later step fails; -1 means that nothing was
    // written. A count of 0 returns 0.
    if (done == 0 && count > 0)
        return -1;
    return static_cast<long>(done);
}

long ProgramFile::append(const void* data, std::size_t count) {
    // The end is measured anew on each call, and -1 from size() passes through as the failure.
    std::int64_t end = size();
    return end < 0 ? -1 : writeAt(end, data, count);
}

// Succeeds as a whole or returns -1 with fd and busy unchanged, so the caller can go on reading
// the old image.
long ProgramFile::replaceImage(std::int64_t offset, const void* data, std::size_t count) {
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return -1;
    std::string::size_type slash = filePath.rfind('/');
    std::string name = slash == std::string::npos ? filePath : filePath.substr(slash + 1);
    // The temporary file shares the folder because rename cannot cross file systems. mkostemp
    // writes the chosen name back into temp, which the rename and the unlink use.
    std::string temp = folderOf(filePath) + "/." + name + ".XXXXXX";
    int out = ::mkostemp(temp.data(), O_CLOEXEC);
    if (out < 0)
        return -1;

    bool ok = true;
    std::vector<char> block(1 << 16);
    for (std::int64_t pos = 0; ok && pos < st.st_size;) {
        long n = readAt(pos, block.data(), block.size());
        // Reading nothing before st_size is reached means the file shrank, and the copy is given
        // up.
        ok = n > 0 && writeAll(out, pos, block.data(), static_cast<std::size_t>(n));
        pos += n;
    }
    // The new bytes go in after the copy, so they win where the two overlap; an offset at the old
    // end extends the image.
    ok = ok && writeAll(out, offset, static_cast<const char*>(data), count);
    if (ok) {
        // Keep the owner where we may (root), then the mode: chown clears set-id bits.
        if (::fchown(out, st.st_uid, st.st_gid) != 0) {
            // An ordinary user cannot give the file away; it stays ours.
        }
        // mkostemp creates the file for its owner alone, so without this step the program would
        // lose its execute bits.
        ok = ::fchmod(out, st.st_mode & 07777) == 0;
    }
    // The data must reach the disk before the rename, or a crash could leave the name on an
    // incomplete image.
    ok = ok && ::fsync(out) == 0;
    ok = ok && ::rename(temp.c_str(), filePath.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        ::close(out);
        return -1;
    }
    // Syncing the folder makes the rename itself durable. A failure here is ignored, since the
    // file has already been replaced.
    int folder = ::open(folderOf(filePath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    // The new image is the file now, and nobody runs it: write it directly from here on.
    ::close(fd);
    // The descriptor follows the file and not its name, so it stays valid across the rename.
    fd = out;
    busy = false;
    return static_cast<long>(count);
}
