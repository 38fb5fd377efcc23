/*
 * Stores the scanned paths as lines in a file and reads single lines back by offset. Writing goes
 * through a buffer that flush hands to the disk in large chunks; written_ counts the bytes that
 * arrived, so position() and durableSize() differ by what is still buffered. The order is create,
 * the write calls, finishWriting, reopenForReading, then readLine through a block cache. After a
 * failed write no further line is accepted until create starts anew.
 */
#include "src/engine/swap_file.h"

#include <cstring>

namespace {

constexpr std::size_t writeChunk = 64 * 1024;
// Lines are read in the order of the sorted table, scattered over the file: a cache of aligned
// blocks serves most of them without a system call.
constexpr std::int64_t cacheBlockSize = 16 * 1024;
// At most 128 blocks of 16 KiB, that is 2 MiB, since a block's memory is allocated on first use.
constexpr std::size_t cacheBlocks = 128;

// The escape byte is itself escaped, otherwise a name containing it followed by 'r' would decode
// to a CR.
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

// Reverses appendEscaped: ESC 'n' becomes LF, and ESC 'e' becomes ESC. An escape byte at the very
// end has no code after it and is kept as it is.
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
    removeName(swapFileName);
}

bool SwapFile::create() {
    close();
    created_ = false;
    if (!writer_.createNew(swapFileName, 0600)) {
        return false;
    }
    created_ = true;
    // Device and inode identify the file from here on, for the walk that must skip it and for the
    // check on reopening.
    device_ = writer_.device();
    inode_ = writer_.inode();
    written_ = 0;
    failed_ = false;
    buffer_.clear();
    buffer_.reserve(writeChunk + 4096);
    return true;
}

// After a short write the rest stays in the buffer, so position() does not change. If 40960 of
// 65600 bytes are taken, written_ grows by 40960 and 24640 remain.
bool SwapFile::flush() {
    if (failed_ || !writer_.isOpen()) {
        return false;
    }
    std::size_t done = writer_.write(buffer_.data(), buffer_.size());
    written_ += static_cast<std::int64_t>(done);
    if (done < buffer_.size()) {
        failed_ = true;
        buffer_.erase(0, done);
        return false;
    }
    buffer_.clear();
    return true;
}

bool SwapFile::writeEmptyLine() {
    if (failed_ || !writer_.isOpen()) {
        return false;
    }
    buffer_ += "\r\n";
    return buffer_.size() < writeChunk || flush();
}

bool SwapFile::writeLine(char letter, std::string_view path) {
    if (failed_ || !writer_.isOpen()) {
        return false;
    }
    buffer_ += letter;
    appendEscaped(buffer_, path);
    buffer_ += "\r\n";
    // True may just mean buffered; a full disk can show up several lines later or in
    // finishWriting.
    return buffer_.size() < writeChunk || flush();
}

bool SwapFile::finishWriting() {
    return flush();
}

bool SwapFile::reopenForReading() {
    // The written file stays open until the name is found to be it still: while it is open,
    // no other file can take its inode.
    bool same = created_ && file_.openForReading(swapFileName) && file_.device() == device_ &&
                file_.inode() == inode_;
    // The writer is closed whether or not the file matched, and a failing close counts as a
    // failure too.
    if (!writer_.close() || !same) {
        close();
        return false;
    }
    cache_.clear();
    cache_.resize(cacheBlocks);
    useCount_ = 0;
    return true;
}

// Returns the held block or replaces the least recently used one. Unused blocks have lastUse 0 and
// so are taken first. The content is valid only until the next call, which may reuse the block.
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
    // Invalid during the read, so that a failed read cannot leave the old index on overwritten
    // data.
    victim->index = -1;
    ssize_t n = file_.readAt(victim->data.get(), cacheBlockSize, index * cacheBlockSize);
    if (n < 0) {
        return nullptr;
    }
    victim->index = index;
    victim->length = n;
    victim->lastUse = ++useCount_;
    return victim;
}

// Position 40000 lies in block 2 at offset 7232. A line running over a block's end is collected
// piece by piece, and a block shorter than 16 KiB marks the end of the file. An empty line returns
// false, the same as an error.
bool SwapFile::readLine(std::int64_t position, std::string& line) {
    line.clear();
    if (!file_.isOpen() || position < 0 || cache_.empty()) {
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
    writer_.close();
    file_.close();
    buffer_.clear();
    cache_.clear();
    cache_.shrink_to_fit();
}
