#pragma once
// The swap file "gemelox.swp" in the current directory: an empty line, then one line per
// recorded file, panel letter and full path, each line ending in CR LF. CR, LF and the escape
// byte inside a path are written escaped, so no name can split or shift a line.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_file.h"

constexpr const char* swapFileName = "gemelox.swp";
constexpr char swapEscape = '\x1B';

// The line as stored, without its line end; and back.
std::string encodeSwapLine(char letter, std::string_view path);
std::string decodeSwapLine(std::string_view stored);

class SwapFile {
  public:
    SwapFile() = default;
    ~SwapFile();
    SwapFile(const SwapFile&) = delete;
    SwapFile& operator=(const SwapFile&) = delete;

    // Deletes the file of the last scan (or a link planted under its name).
    static void remove();

    // Creates the file anew, exclusively, never through a link. False when it cannot.
    bool create();
    // Where the next line starts.
    std::int64_t position() const { return written_ + static_cast<std::int64_t>(buffer_.size()); }
    // The empty first line.
    bool writeEmptyLine();
    // False when the disk took less than it was given (disk full): durableSize() then tells
    // how much of the file is on disk.
    bool writeLine(char letter, std::string_view path);
    // Writes what is buffered; false as writeLine.
    bool finishWriting();
    std::int64_t durableSize() const { return written_; }
    // The file created, so that a walk through the current directory can pass it over.
    bool isThisFile(std::uint64_t device, std::uint64_t inode) const {
        return created_ && device == device_ && inode == inode_;
    }

    // Opens the written file again, for reading; false unless it is still the same file.
    bool reopenForReading();
    // The decoded line at `position` (panel letter and path), without its line end.
    bool readLine(std::int64_t position, std::string& line);
    void close();

  private:
    bool flush();
    struct CachedBlock {
        std::int64_t index = -1;
        std::int64_t length = 0;
        std::uint64_t lastUse = 0;
        std::unique_ptr<char[]> data;
    };
    // Block `index` of the file, read when it is not held; null on a read error.
    const CachedBlock* block(std::int64_t index);

    DosFile writer_;
    DosFile file_;  // the reader
    bool created_ = false;
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
    std::int64_t written_ = 0;
    bool failed_ = false;
    std::string buffer_;
    std::vector<CachedBlock> cache_;
    std::uint64_t useCount_ = 0;
};
