#include "src/engine/swap_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr std::size_t writeChunk = 64 * 1024;
// Lines are read in the order of the sorted table, scattered over the file: a cache of aligned
// blocks serves most of them without a system call.
constexpr std::int64_t cacheBlockSize = 16 * 1024;
constexpr std::size_t cacheBlocks = 128;

void appendEscaped(std::string& out, std::string_view path) {
    for (char c : path) {
        switch (c) {
            case '\r':
                out += swapEscape;
                out += 'r';
                break;
            case '\n':
                out += swapEscape;
                out += 'n';
                break;
            case swapEscape:
                out += swapEscape;
                out += 'e';
                break;
            default:
                out += c;
        }
    }
}

}  // namespace

std::string encodeSwapLine(char letter, std::string_view path) {
    std::string out;
    out.reserve(path.size() + 1);
    out += letter;
    appendEscaped(out, path);
    return out;
}

std::string decodeSwapLine(std::string_view stored) {
    std::string out;
    out.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        char c = stored[i];
        if (c == swapEscape && i + 1 < stored.size()) {
            char code = stored[++i];
            out += code == 'r' ? '\r' : code == 'n' ? '\n' : swapEscape;
        } else {
            out += c;
        }
    }
    return out;
}

SwapFile::~SwapFile() {
    close();
}

void SwapFile::remove() {
    unlink(swapFileName);
}

bool SwapFile::create() {
    close();
    int fd = open(swapFileName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    device_ = static_cast<std::uint64_t>(info.st_dev);
    inode_ = static_cast<std::uint64_t>(info.st_ino);
    written_ = 0;
    failed_ = false;
    buffer_.clear();
    buffer_.reserve(writeChunk + 4096);
    return true;
}

bool SwapFile::flush() {
    if (failed_ || fd_ < 0) {
        return false;
    }
    std::size_t done = 0;
    while (done < buffer_.size()) {
        ssize_t n = write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            written_ += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            failed_ = true;
            buffer_.erase(0, done);
            return false;
        }
    }
    buffer_.clear();
    return true;
}

bool SwapFile::writeEmptyLine() {
    if (failed_ || fd_ < 0) {
        return false;
    }
    buffer_ += "\r\n";
    return buffer_.size() < writeChunk || flush();
}

bool SwapFile::writeLine(char letter, std::string_view path) {
    if (failed_ || fd_ < 0) {
        return false;
    }
    buffer_ += letter;
    appendEscaped(buffer_, path);
    buffer_ += "\r\n";
    return buffer_.size() < writeChunk || flush();
}

bool SwapFile::finishWriting() {
    bool ok = flush();
    if (fd_ >= 0 && ::close(fd_) != 0) {
        ok = false;
    }
    fd_ = -1;
    return ok;
}

bool SwapFile::reopenForReading() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = open(swapFileName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) {
        return false;
    }
    struct stat info {};
    if (fstat(fd_, &info) != 0 || static_cast<std::uint64_t>(info.st_dev) != device_ ||
        static_cast<std::uint64_t>(info.st_ino) != inode_) {
        close();
        return false;
    }
    cache_.clear();
    cache_.resize(cacheBlocks);
    useCount_ = 0;
    return true;
}

const SwapFile::CachedBlock* SwapFile::block(std::int64_t index) {
    CachedBlock* victim = &cache_.front();
    for (CachedBlock& cached : cache_) {
        if (cached.index == index) {
            cached.lastUse = ++useCount_;
            return &cached;
        }
        if (cached.lastUse < victim->lastUse) {
            victim = &cached;
        }
    }
    if (!victim->data) {
        victim->data = std::make_unique<char[]>(cacheBlockSize);
    }
    victim->index = -1;
    for (;;) {
        ssize_t n = pread(fd_, victim->data.get(), cacheBlockSize, index * cacheBlockSize);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return nullptr;
        }
        victim->index = index;
        victim->length = n;
        victim->lastUse = ++useCount_;
        return victim;
    }
}

bool SwapFile::readLine(std::int64_t position, std::string& line) {
    line.clear();
    if (fd_ < 0 || position < 0 || cache_.empty()) {
        return false;
    }
    std::string stored;
    std::int64_t at = position;
    for (;;) {
        const CachedBlock* cached = block(at / cacheBlockSize);
        std::int64_t offset = at % cacheBlockSize;
        if (cached == nullptr || offset >= cached->length) {
            break;  // the end of the file ends the last line
        }
        const char* begin = cached->data.get() + offset;
        auto available = static_cast<std::size_t>(cached->length - offset);
        const void* lf = std::memchr(begin, '\n', available);
        if (lf != nullptr) {
            stored.append(begin, static_cast<const char*>(lf));
            break;
        }
        stored.append(begin, available);
        if (cached->length < cacheBlockSize) {
            break;
        }
        at += static_cast<std::int64_t>(available);
    }
    if (!stored.empty() && stored.back() == '\r') {
        stored.pop_back();
    }
    line = decodeSwapLine(stored);
    return !line.empty();
}

void SwapFile::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    buffer_.clear();
    cache_.clear();
    cache_.shrink_to_fit();
}
