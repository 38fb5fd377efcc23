/*
 * Walks one or two directory trees, records the files that pass the size and date bounds, and
 * hands them to duplicate detection. An accepted file gets one line in the swap file and one entry
 * in the table; the entry's swapPos links the two, so both must grow in step. The globals
 * entryCursor and scannedCount are reset by scanTrees and advanced by TreeWalk. The swap file has
 * to be created, written, finished and reopened in that order before findDuplicates runs. A write
 * failure stops the walk, and the user may then go on with the files whose lines are completely on
 * disk.
 */
#include "src/engine/scan_trees.h"

#include <climits>
#include <cstdio>
#include <string>

#include "platform/dos/directory_search.h"
#include "platform/dos/tick_clock.h"
#include "platform/tui/core/commands.h"
#include "platform/tui/dialogs/message_box.h"
#include "src/app/globals.h"
#include "src/engine/entry_table.h"
#include "src/engine/find_duplicates.h"
#include "src/engine/progress_box.h"
#include "src/engine/result_arrays.h"
#include "src/engine/swap_file.h"
#include "src/options/search_options.h"

namespace {

// Directories and archive files; hidden and system entries are neither recorded nor entered.
constexpr std::uint8_t searchAttributes = faDirec | faArchive;

class TreeWalk {
  public:
    TreeWalk(EntryTable& table, SwapFile& swap) : table_(table), swap_(swap) {}

    void walkDirectory(const char* root, const char* otherRoot, char letter) {
        walkLevel(nullptr, nullptr, root, otherRoot, letter);
    }
    bool diskFull() const { return diskFull_; }
    // Only the first failure counts: keepDurableEntries needs the offset where the last recorded
    // line ends, and a later call must not move it.
    void noteWriteFailure(std::int64_t lineStart) {
        if (!diskFull_) {
            diskFull_ = true;
            failedLineStart_ = lineStart;
        }
    }
    // Only the files whose lines reached the disk count as recorded.
    void keepDurableEntries();
    void clearDiskFull() { diskFull_ = false; }

  private:
    void walkLevel(const DirectorySearch* parent, const char* name, const char* root,
                   const char* otherRoot, char letter);
    void record(const DosFindData& found, char letter);

    EntryTable& table_;
    SwapFile& swap_;
    std::string path_;  // the path of the entry being looked at, shared by all levels
    bool diskFull_ = false;
    std::int64_t failedLineStart_ = 0;
};

// Recursive step for one directory. The top call passes a root and no parent; deeper calls pass
// the parent's search and the bare name, and find the full path already in path_.
void TreeWalk::walkLevel(const DirectorySearch* parent, const char* name, const char* root,
                         const char* otherRoot, char letter) {
    // A full table ends the walk quietly: what was recorded so far is kept and the remaining files
    // are left out.
    if (diskFull_ || scannedCount >= table_.capacity()) {
        return;
    }
    if (root != nullptr) {
        path_ = root;
    }
    if (path_.empty() || path_.back() != '/') {
        path_ += '/';
    }
    // Deeper levels append to the same string, so each pass cuts it back to this length first.
    // With root "/a" the prefix is 3: after a visit to "/a/b/c" the string is "/a/" again before
    // the next name is added.
    const std::size_t prefix = path_.size();
    DirectorySearch search;
    DosFindData found;
    bool more = parent == nullptr ? search.findFirst(path_.c_str(), searchAttributes, found)
                                  : search.findFirstIn(*parent, name, searchAttributes, found);
    while (more && scannedCount < table_.capacity()) {
        path_.resize(prefix);
        path_ += found.name;
        // A path the host cannot open is of no use to anyone later.
        bool openable = path_.size() < PATH_MAX;
        if ((found.attrib & faDirec) == 0) {
            if (openable) {
                record(found, letter);
                if (diskFull_) {
                    return;
                }
            }
        } else if (found.name[0] != '.') {
            showProgressText(path_.c_str());
            // The other root may lie inside this tree. It gets a walk of its own under its own
            // letter, so entering it here would record its files twice.
            if (openable && (otherRoot == nullptr || path_ != otherRoot)) {
                walkLevel(&search, found.name, nullptr, otherRoot, letter);
                if (diskFull_) {
                    return;
                }
            }
        }
        more = search.findNext(found);
    }
}

// Both ends of the size and date ranges are inclusive. Filtering comes before the write, so a
// rejected file leaves neither a line nor an entry.
void TreeWalk::record(const DosFindData& found, char letter) {
    const SearchOptions& options = searchOptions;
    auto size = static_cast<std::int64_t>(found.size);
    if (size < options.minSize || size > options.maxSize) {
        return;
    }
    if (found.date < options.minDate || found.date > options.maxDate) {
        return;
    }
    // The swap file itself, when the current directory lies in the tree: it is no user file,
    // and its size changes while it is being written.
    if (swap_.isThisFile(found.device, found.inode)) {
        return;
    }
    // Must be taken before the write, since it is the start of the line about to be added. swapPos
    // has 32 bits, so a start beyond INT32_MAX is handled like a full disk.
    std::int64_t position = swap_.position();
    if (position > INT32_MAX || !swap_.writeLine(letter, path_)) {
        noteWriteFailure(position);
        return;
    }
    FileEntry& entry = *entryCursor;
    entry.swapPos = static_cast<std::int32_t>(position);
    // In name mode the key covers just the first four bytes, so different names can share a key;
    // in the other modes it is the file size.
    entry.key = options.compareMode == modeName ? nameKey(found.name)
                                                : static_cast<std::uint32_t>(found.size);
    entry.dateTime = static_cast<std::uint32_t>(found.date) << 16 | found.time;
    table_.noteRecorded(entry.swapPos,
                        RecordedFile{found.device, found.inode, found.modified, found.size});
    ++entryCursor;
    ++scannedCount;
}

// Drops entries from the end until the last one left has its whole line on disk. With lines
// starting at 2, 50 and 90, a failure noted at 140 and 100 durable bytes, the third entry ends at
// 140 and goes; the second ends at 90 and stays, so count becomes 2.
void TreeWalk::keepDurableEntries() {
    const FileEntry* entries = table_.entries();
    const std::int64_t durable = swap_.durableSize();
    std::uint16_t count = scannedCount;
    while (count > 0) {
        // An entry's line ends where the next one starts; the last entry has no successor and uses
        // the failure offset. scannedCount must therefore stay unchanged until the loop is done.
        std::int64_t lineEnd = count < scannedCount ? entries[count].swapPos : failedLineStart_;
        if (lineEnd <= durable) {
            break;
        }
        --count;
    }
    scannedCount = count;
    entryCursor = table_.entries() + count;
    table_.keepRecorded(count);
}

const char* modeWord(std::uint16_t compareMode) {
    switch (compareMode) {
        case modeName:
            return "Namen";
        case modeContent:
            return "Inhalt";
        default:
            return "Inhalt und Datum";
    }
}

void endWithoutDetection(EntryTable& table, SwapFile& swap) {
    table.release();
    swap.close();
    scannedCount = 0;
    pairCount = 0;
}

}  // namespace

// "AB" gives 0x00004241. Bytes go through unsigned char, so one above 0x7F cannot spread its sign
// over the higher bytes.
std::uint32_t nameKey(const char* name) {
    std::uint32_t key = 0;
    for (int i = 0; i < 4 && name[i] != '\0'; ++i) {
        key |= static_cast<std::uint32_t>(static_cast<unsigned char>(name[i])) << (8 * i);
    }
    return key;
}

// The subtraction is done unsigned, where wrapping is defined. With start 1000, end 1100 and
// nothing excluded, 100 ticks become 1000, and 1000 / 18.2 + 1 truncates to 55.
std::int32_t elapsedTenths(std::int32_t start, std::int32_t end, std::int32_t excluded) {
    auto ticks = static_cast<std::int32_t>(static_cast<std::uint32_t>(end) -
                                           static_cast<std::uint32_t>(start) -
                                           static_cast<std::uint32_t>(excluded));
    auto tenths = static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks) * 10u);
    // The added 1 keeps a very short search apart from the 0 that means abandoned.
    return static_cast<std::int32_t>(static_cast<double>(tenths) / ticksPerSecond + 1);
}

std::int32_t scanTrees(const char* firstRoot, const char* secondRoot, TEnginePrompts& prompts) {
    // An empty root would become "/" below: the whole machine, which nobody chose.
    if (firstRoot == nullptr || *firstRoot == '\0' ||
        (secondRoot != nullptr && *secondRoot == '\0')) {
        scannedCount = 0;
        pairCount = 0;
        return 0;
    }
    EntryTable table;
    table.allocate(prompts, [] { SwapFile::remove(); });

    SwapFile swap;
    if (!swap.create()) {
        endWithoutDetection(table, swap);
        prompts.message(mfError | mfOKButton, swapCreateText);
        return 0;
    }
    scannedCount = 0;
    pairCount = 0;
    entryCursor = table.entries();
    // The first root belongs to the active panel, the second to the opposite one; the letter at
    // the start of each swap line carries this to the reader.
    const char firstLetter = leftPanelActive == 1 ? 'l' : 'r';
    TreeWalk walk(table, swap);
    if (!swap.writeEmptyLine()) {
        walk.noteWriteFailure(0);
    }

    openProgressBox(centerOnDesktop(TRect(0, 0, 50, 9)), "Verzeichnisse");
    const std::int32_t start = readTickClock();
    std::int32_t excluded = 0;

    walk.walkDirectory(firstRoot, secondRoot, firstLetter);
    if (secondRoot != nullptr) {
        walk.walkDirectory(secondRoot, firstRoot, firstLetter == 'l' ? 'r' : 'l');
    }
    // Everything recorded ends here. If the last flush fails, this offset serves as the end of the
    // last entry's line.
    const std::int64_t end = swap.position();
    if (!swap.finishWriting()) {
        walk.noteWriteFailure(end);
    }
    closeProgressBox();

    if (walk.diskFull()) {
        walk.keepDurableEntries();
        if (prompts.message(mfError | mfOKButton | mfCancelButton, diskFullText) != cmOK) {
            table.release();
            return 0;
        }
        // Takes out all the time since start, the walk as well as the wait at the prompt, so the
        // result then covers only what follows.
        excluded = readTickClock() - start;
        walk.clearDiskFull();
    }

    // Set before detection starts; the two exits below that skip detection put it back to 0.
    pairCount = scannedCount;
    if (!swap.reopenForReading()) {
        endWithoutDetection(table, swap);
        prompts.message(mfError | mfOKButton, swapReopenText);
        return 0;
    }

    char title[40];
    std::snprintf(title, sizeof title, "Vergleich nach %s", modeWord(searchOptions.compareMode));
    openProgressBox(centerOnDesktop(TRect(0, 0, 50, 9)), title);
    // A single file has no possible partner, so the table and the swap file are given up at once.
    if (scannedCount >= 2) {
        findDuplicates(firstRoot, secondRoot, table, swap,
                       searchOptions.compareMode == modeName ? 'N' : 'S', prompts);
    } else {
        endWithoutDetection(table, swap);
    }
    closeProgressBox();

    return elapsedTenths(start, readTickClock(), excluded);
}
