#include "src/engine/find_duplicates.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/dos/critical_error_hook.h"
#include "platform/dos/file_status.h"
#include "platform/tui/core/cp437.h"
#include "platform/tui/core/utf8.h"
#include "src/app/commands.h"
#include "src/app/globals.h"
#include "src/app/program_paths.h"
#include "src/engine/compare_files.h"
#include "src/engine/progress_box.h"
#include "src/engine/result_arrays.h"
#include "src/engine/sort_pairs.h"
#include "src/options/search_options.h"

std::int32_t pairLines[2 * 300];

namespace {

constexpr int barCells = 30;
constexpr uchar emptyCell = 0xB1, filledCell = 0xDB;  // code page 437 shade and block

// One file of the key group being tested.
struct Member {
    std::int32_t swapPos = 0;
    std::uint32_t dateTime = 0;
    std::uint32_t key = 0;
    bool lineRead = false;
    char letter = 0;
    std::string path;  // without the panel letter
    ExpectedFile expected;
    FileIdentity seen;      // as the file was last read
    int contentClass = -1;  // files of one class have equal contents; -1: cannot be compared
};

bool sameFile(const Member& a, const Member& b) {
    return a.expected.device == b.expected.device && a.expected.inode == b.expected.inode;
}

// The entries of one key, from table position `first` up to `end`.
struct KeyGroup {
    int first = 0;
    int end = 0;
    std::vector<Member> members;
    std::vector<std::vector<int>> classes;  // members of each class, ascending
    bool deviceError = false;               // a read failed where nobody could be asked to retry
};

// How the members of a group are tested; read by every worker.
struct GroupTest {
    char kind;
    bool twoTrees;
    bool dateMustMatch;
};

// Everything the pairwise test checks before it looks at the contents or the names.
bool candidates(const GroupTest& test, const Member& j, const Member& k) {
    if (test.dateMustMatch && j.dateTime != k.dateTime) {
        return false;
    }
    if (!j.lineRead || !k.lineRead) {
        return false;
    }
    if (test.twoTrees && j.letter == k.letter) {
        return false;
    }
    // A hard link or a bind mount of the same file is never its own duplicate.
    return !sameFile(j, k);
}

// The members that have at least one candidate partner; only they need to be read.
std::vector<int> comparableMembers(const GroupTest& test, const KeyGroup& group) {
    std::map<std::uint32_t, std::pair<int, int>> letters;  // by date and time when it counts
    for (const Member& m : group.members) {
        if (m.lineRead) {
            auto& count = letters[test.dateMustMatch ? m.dateTime : 0];
            (m.letter == 'l' ? count.first : count.second)++;
        }
    }
    std::vector<int> comparable;
    for (int i = 0; i < static_cast<int>(group.members.size()); ++i) {
        const Member& m = group.members[static_cast<std::size_t>(i)];
        if (!m.lineRead) {
            continue;
        }
        const auto& count = letters[test.dateMustMatch ? m.dateTime : 0];
        int others = test.twoTrees ? (m.letter == 'l' ? count.second : count.first)
                                   : count.first + count.second - 1;
        if (others > 0) {
            comparable.push_back(i);
        }
    }
    return comparable;
}

void newClass(KeyGroup& group, int index) {
    group.members[static_cast<std::size_t>(index)].contentClass =
        static_cast<int>(group.classes.size());
    group.classes.push_back({index});
}

// Each member is compared byte by byte with the last member of a class it may belong to;
// equal contents are transitive, so this confirms every pair of the class.
void confirm(KeyGroup& group, const std::vector<int>& members) {
    std::size_t classBase = group.classes.size();
    for (int index : members) {
        Member& m = group.members[static_cast<std::size_t>(index)];
        for (std::size_t c = classBase; c < group.classes.size(); ++c) {
            Member& last = group.members[static_cast<std::size_t>(group.classes[c].back())];
            short result = compareRecordedFiles(last.path.c_str(), last.expected, m.path.c_str(),
                                                m.expected, last.seen, m.seen);
            if (result == 0) {
                m.contentClass = static_cast<int>(c);
                group.classes[c].push_back(index);
                break;
            }
            if (result < 0) {
                break;
            }
        }
        if (m.contentClass < 0) {
            newClass(group, index);
        }
    }
}

// Files whose digests differ cannot be equal; files whose digests agree are confirmed.
void splitByDigest(KeyGroup& group, const std::vector<int>& members, bool wholeFile) {
    std::vector<std::pair<FileDigest, int>> digests;
    for (int index : members) {
        Member& m = group.members[static_cast<std::size_t>(index)];
        FileDigest digest;
        bool read = wholeFile ? digestWholeFile(m.path.c_str(), m.expected, digest, m.seen)
                              : digestFirstBlock(m.path.c_str(), m.expected, digest, m.seen);
        if (read) {
            digests.emplace_back(digest, index);
        }
    }
    std::stable_sort(digests.begin(), digests.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first.high, a.first.low) < std::tie(b.first.high, b.first.low);
    });
    for (std::size_t i = 0; i < digests.size();) {
        std::size_t end = i + 1;
        while (end < digests.size() && digests[end].first == digests[i].first) {
            ++end;
        }
        std::vector<int> same;
        for (std::size_t x = i; x < end; ++x) {
            same.push_back(digests[x].second);
        }
        std::sort(same.begin(), same.end());
        const Member& sample = group.members[static_cast<std::size_t>(same.front())];
        if (same.size() == 1) {
            newClass(group, same.front());
        } else if (!wholeFile && sample.expected.size > firstBlockBytes) {
            splitByDigest(group, same, true);
        } else {
            confirm(group, same);
        }
        i = end;
    }
}

void classifyContents(const GroupTest& test, KeyGroup& group) {
    std::vector<int> comparable = comparableMembers(test, group);
    if (comparable.size() < 2) {
        return;
    }
    if (comparable.size() == 2) {
        // Two files are compared at once: a digest would only read them once more.
        Member& a = group.members[static_cast<std::size_t>(comparable[0])];
        Member& b = group.members[static_cast<std::size_t>(comparable[1])];
        if (compareRecordedFiles(a.path.c_str(), a.expected, b.path.c_str(), b.expected, a.seen,
                                 b.seen) == 0) {
            a.contentClass = b.contentClass = 0;
            group.classes.push_back({comparable[0], comparable[1]});
        }
        return;
    }
    splitByDigest(group, comparable, false);
}

void classifyNames(KeyGroup& group) {
    std::unordered_map<std::string_view, int> byName;
    for (int i = 0; i < static_cast<int>(group.members.size()); ++i) {
        Member& m = group.members[static_cast<std::size_t>(i)];
        if (!m.lineRead) {
            continue;
        }
        auto [it, added] =
            byName.emplace(fileNamePart(m.path.c_str()), static_cast<int>(group.classes.size()));
        if (added) {
            group.classes.emplace_back();
        }
        m.contentClass = it->second;
        group.classes[static_cast<std::size_t>(it->second)].push_back(i);
    }
}

void classify(const GroupTest& test, KeyGroup& group) {
    group.classes.clear();
    for (Member& m : group.members) {
        m.contentClass = -1;
    }
    if (test.kind == 'N') {
        classifyNames(group);
    } else {
        classifyContents(test, group);
    }
}

// Groups are classified a batch at a time, by several threads: reading the files is what
// takes the time, and the kernel serves several readers at once. The pairs are then recorded
// in table order, so the result is the same as with one thread.
constexpr int batchMembers = 2048;

int workerCount() {
    unsigned hardware = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(hardware, 1u, 8u));
}

void classifyBatch(const GroupTest& test, std::vector<KeyGroup>& batch) {
    int workers = std::min<int>(workerCount(), static_cast<int>(batch.size()));
    if (test.kind == 'N' || workers <= 1) {
        for (KeyGroup& group : batch) {
            classify(test, group);
        }
        return;
    }
    std::atomic<std::size_t> nextGroup{0};
    auto work = [&] {
        // A device failure cannot be put to the user from here; the group is done again below.
        CriticalErrorDeferral deferral;
        for (std::size_t i = nextGroup++; i < batch.size(); i = nextGroup++) {
            deferral.reset();
            classify(test, batch[i]);
            batch[i].deviceError = deferral.happened();
        }
    };
    std::vector<std::thread> threads;
    for (int t = 1; t < workers; ++t) {
        threads.emplace_back(work);
    }
    work();
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (KeyGroup& group : batch) {
        if (group.deviceError) {
            classify(test, group);
        }
    }
}

class Detection {
  public:
    Detection(EntryTable& table, SwapFile& swap, char kind, bool twoTrees)
        : table_(table),
          swap_(swap),
          test_{kind, twoTrees, kind == 'S' && searchOptions.compareMode == modeContentAndDate} {}

    // The pairing pass; returns the number of pairs recorded.
    int pairUp(int n);

    const FileIdentity& identity(int q) const { return identities_[q]; }
    std::uint32_t size(int q) const { return sizes_[q]; }
    std::uint32_t dateTime(int q) const { return dateTimes_[q]; }

  private:
    int groupEnd(int first, int n) const;
    void loadGroup(KeyGroup& group);
    KeyGroup* takeGroup(int first, int n);
    void record(const Member& j, const Member& k);

    EntryTable& table_;
    SwapFile& swap_;
    GroupTest test_;
    std::vector<KeyGroup> batch_;
    std::size_t nextInBatch_ = 0;
    int pairs_ = 0;
    FileIdentity identities_[2 * maxPairs];
    std::uint32_t sizes_[2 * maxPairs] = {};
    std::uint32_t dateTimes_[2 * maxPairs] = {};
};

int Detection::groupEnd(int first, int n) const {
    const FileEntry* entries = table_.entries();
    int end = first + 1;
    while (end < n && entries[end].key == entries[first].key) {
        ++end;
    }
    return end;
}

void Detection::loadGroup(KeyGroup& group) {
    group.members.resize(static_cast<std::size_t>(group.end - group.first));
    std::string line;
    for (int i = group.first; i < group.end; ++i) {
        const FileEntry& entry = table_.entries()[i];
        Member& m = group.members[static_cast<std::size_t>(i - group.first)];
        m.swapPos = entry.swapPos;
        m.dateTime = entry.dateTime;
        m.key = entry.key;
        if (swap_.readLine(entry.swapPos, line)) {
            m.lineRead = true;
            m.letter = line[0];
            m.path.assign(line, 1);
        }
        if (const RecordedFile* recorded = table_.recordedAt(entry.swapPos)) {
            m.expected = ExpectedFile{recorded->device, recorded->inode, recorded->size};
            m.seen =
                FileIdentity{recorded->device, recorded->inode, recorded->modified, recorded->size};
        }
    }
}

// The classified group that starts at table position `first` (it has two entries or more).
KeyGroup* Detection::takeGroup(int first, int n) {
    if (nextInBatch_ < batch_.size() && batch_[nextInBatch_].first == first) {
        return &batch_[nextInBatch_++];
    }
    batch_.clear();
    nextInBatch_ = 0;
    int members = 0;
    for (int at = first; at < n && members < batchMembers;) {
        int end = groupEnd(at, n);
        if (end - at >= 2) {
            KeyGroup& group = batch_.emplace_back();
            group.first = at;
            group.end = end;
            loadGroup(group);
            members += end - at;
        }
        at = end;
    }
    classifyBatch(test_, batch_);
    return &batch_[nextInBatch_++];
}

void Detection::record(const Member& j, const Member& k) {
    bool jLeft = !test_.twoTrees || j.letter == 'l';
    const Member& left = jLeft ? j : k;
    const Member& right = jLeft ? k : j;
    const Member* sides[2] = {&left, &right};
    for (int side = 0; side < 2; ++side) {
        const Member& m = *sides[side];
        int q = 2 * pairs_ + side;
        pairLines[q] = m.swapPos;
        dateTimes_[q] = m.dateTime;
        identities_[q] = m.seen;
        if (test_.kind == 'N') {
            DosFileStatus status;
            if (getFileStatus(m.path.c_str(), status)) {
                sizes_[q] = status.size > 0xFFFFFFFFu ? 0xFFFFFFFFu
                                                      : static_cast<std::uint32_t>(status.size);
                identities_[q] =
                    FileIdentity{status.device, status.inode, status.modified, status.size};
            } else {
                // Gone since the walk: its size as the walk saw it.
                sizes_[q] = static_cast<std::uint32_t>(m.expected.size);
            }
        } else {
            sizes_[q] = m.key;
        }
    }
    ++pairs_;
}

int Detection::pairUp(int n) {
    int step = progressStep(n);
    int cells = progressCells(n);
    int filled = 0;
    FileEntry* entries = table_.entries();
    std::string line;
    int end = 0;
    KeyGroup* group = nullptr;
    std::map<std::uint32_t, int> laterSameDate;  // mode 0: entries of a date still to come

    for (int j = 0; j <= n - 2; ++j) {
        entryCursor = &entries[j];
        if (j % step == 0 && filled < barCells) {
            ++filled;
            showProgressBar(10, 6, progressBarText(cells, filled).c_str());
        }
        if (j >= end) {
            end = groupEnd(j, n);
            group = end - j >= 2 ? takeGroup(j, n) : nullptr;
            laterSameDate.clear();
            if (group != nullptr) {
                for (const Member& m : group->members) {
                    ++laterSameDate[m.dateTime];
                }
            }
        }
        if (group == nullptr) {
            // Name mode shows every file it looks at, even one without a candidate.
            if (test_.kind == 'N' && swap_.readLine(entries[j].swapPos, line)) {
                showProgressText(line.c_str() + 1);
            }
            continue;
        }
        const Member& mj = group->members[static_cast<std::size_t>(j - group->first)];
        if (test_.kind == 'N') {
            showProgressText(mj.path.c_str());
        } else {
            // The file is shown when the pairwise test would read it: a later entry of the
            // group passes the date test.
            int later = test_.dateMustMatch ? --laterSameDate[mj.dateTime] : end - j - 1;
            if (later > 0 && mj.lineRead) {
                showProgressText(mj.path.c_str());
            }
        }
        if (mj.contentClass < 0) {
            continue;
        }
        const std::vector<int>& sameClass =
            group->classes[static_cast<std::size_t>(mj.contentClass)];
        auto from = std::upper_bound(sameClass.begin(), sameClass.end(), j - group->first);
        for (auto it = from; it != sameClass.end(); ++it) {
            const Member& mk = group->members[static_cast<std::size_t>(*it)];
            if (!candidates(test_, mj, mk)) {
                continue;
            }
            record(mj, mk);
            if (pairs_ == maxPairs) {
                return pairs_;
            }
        }
    }
    return pairs_;
}

}  // namespace

std::uint16_t countChar(const char* text, char ch) {
    std::uint16_t count = 0;
    for (const char* p = text; p != nullptr && *p != '\0'; ++p) {
        if (*p == ch) {
            ++count;
        }
    }
    return count;
}

void orientPairs(std::uint16_t count) {
    for (int i = 0; i < count && i < maxPairs; ++i) {
        if (countChar(rightItems[i].path.get(), '/') < countChar(leftItems[i].path.get(), '/')) {
            std::swap(leftItems[i], rightItems[i]);
        }
    }
}

int progressStep(int n) {
    return n < barCells ? 1 : n / barCells + 1;
}

int progressCells(int n) {
    return std::min(barCells, n / progressStep(n) + 1);
}

std::string progressBarText(int cells, int filled) {
    static std::string empty, full;
    if (empty.empty()) {
        appendUtf8(empty, cp437ToUnicode(emptyCell));
        appendUtf8(full, cp437ToUnicode(filledCell));
    }
    std::string bar;
    for (int i = 0; i < cells; ++i) {
        bar += i < filled ? full : empty;
    }
    return bar;
}

void findDuplicates(const char* firstRoot, const char* secondRoot, EntryTable& table,
                    SwapFile& swap, char kind, TEnginePrompts& prompts) {
    int n = pairCount;
    // The bar appears with its first filled cell.
    showProgressText(firstRoot);

    // By key; equal keys in the order of the scan, so the result never depends on the sort.
    FileEntry* entries = table.entries();
    entryCursor = entries;
    std::sort(entries, entries + n, [](const FileEntry& a, const FileEntry& b) {
        return a.key != b.key ? a.key < b.key : a.swapPos < b.swapPos;
    });

    auto detection = std::make_unique<Detection>(table, swap, kind, secondRoot != nullptr);
    int pairs = detection->pairUp(n);
    table.release();

    std::string line;
    for (int q = 0; q < 2 * pairs; ++q) {
        ResultItem& item = (q % 2 == 0) ? leftItems[q / 2] : rightItems[q / 2];
        swap.readLine(pairLines[q], line);
        std::size_t length = line.empty() ? 0 : line.size() - 1;
        char* copy = new (std::nothrow) char[length + 1];
        if (copy == nullptr) {
            prompts.outOfMemory();
        }
        if (length > 0) {
            std::memcpy(copy, line.data() + 1, length);
        }
        copy[length] = '\0';
        item.path.reset(copy);
        item.dateTime = detection->dateTime(q);
        item.size = detection->size(q);
        item.identity = detection->identity(q);
        item.flags = 0;
        item.pairIndex = 0;
    }
    pairCount = static_cast<std::uint16_t>(pairs);
    swap.close();
    if (secondRoot == nullptr) {
        orientPairs(pairCount);
    }
    sortPairs(cmSortByDirectory);
}
