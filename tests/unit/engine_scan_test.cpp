// The whole search on real trees: walk, filters, detection, orientation and the failures.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "platform/dos/dos_date.h"
#include "platform/dos/memory_block.h"
#include "platform/tui/core/application.h"
#include "platform/tui/core/keys.h"
#include "platform/tui/dialogs/message_box.h"
#include "platform/tui/screen/memory_driver.h"
#include "src/app/globals.h"
#include "src/engine/entry_table.h"
#include "src/engine/scan_trees.h"
#include "src/options/search_options.h"
#include "tests/unit/support/engine_fixtures.h"
#include "tests/unit/support/memory_app.h"

namespace {

using engine_test::OutOfMemory;
using engine_test::ScriptedEnginePrompts;
using engine_test::TempTree;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Gives each test its own tree and scripted answers, and sets the global options, the active panel
// and the free memory to known values. The results are global too and are released after each
// test.
class EngineScan : public ::testing::Test {
  protected:
    void SetUp() override {
        searchOptions = SearchOptions{};
        searchOptions.compareMode = modeContent;
        searchOptions.minDate = 0;
        // Together with the lower bound of 0 this lets every 16-bit DOS date through, so only
        // tests that set a range filter by date.
        searchOptions.maxDate = 0xFFFF;
        leftPanelActive = 1;
        // Fixes the free memory the engine sees, so the table's capacity does not depend on the
        // machine.
        setLargestFreeParagraphs(0xFFFF);
    }
    void TearDown() override {
        releaseResults();
        // Takes the fixed amount away again; it would otherwise stay in force for later tests of
        // the same process.
        setLargestFreeParagraphs(std::nullopt);
    }
    // Both names are relative to the tree's root, and an empty second one means a search in one
    // tree. The temporary path strings live until the whole call has returned, so their pointers
    // stay valid during the scan.
    std::int32_t search(const std::string& first, const std::string& second = "") {
        return scanTrees(tree.path(first).c_str(),
                         second.empty() ? nullptr : tree.path(second).c_str(), prompts);
    }
    std::int32_t searchRoot() { return scanTrees(tree.root().c_str(), nullptr, prompts); }
    // The pairs, in an order of their own: where the scan order decides ties, tests compare
    // this.
    Pairs sortedPairs() const {
        Pairs pairs = tree.pairs();
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    }

    TempTree tree;
    ScriptedEnginePrompts prompts;
};

TEST_F(EngineScan, PairsEveryTwoEqualFilesOfOneTreeShallowerOnTheLeft) {
    tree.file("a/x.txt", "same");
    tree.file("a/b/x.txt", "same");
    tree.file("c.txt", "same");
    tree.file("d.txt", "samf");  // same size, other bytes
    tree.file("e.txt", "longer");
    tree.file("z/e1", "");
    tree.file("z/y/e2", "");
    EXPECT_GT(searchRoot(), 0);
    EXPECT_EQ(scannedCount, 7);
    EXPECT_EQ(sortedPairs(), (Pairs{{"a/x.txt", "a/b/x.txt"},
                                    {"c.txt", "a/b/x.txt"},
                                    {"c.txt", "a/x.txt"},
                                    {"z/e1", "z/y/e2"}}));
    // Sorted by the left path.
    Pairs pairs = tree.pairs();
    // Only the ends are checked. The two pairs in the middle share c.txt as their left path, and
    // their order depends on the walk.
    EXPECT_EQ(pairs.front().first, "a/x.txt");
    EXPECT_EQ(pairs.back().first, "z/e1");
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(EngineScan, SizeBoundsAreInclusiveOnTheFullSize) {
    searchOptions.minSize = 10;
    searchOptions.maxSize = 20;
    for (int size : {9, 10, 11, 20, 21}) {
        tree.file("s" + std::to_string(size), std::string(static_cast<std::size_t>(size), 'x'));
    }
    searchRoot();
    std::set<std::string> recorded;
    for (const std::string& line : tree.swapLines()) {
        // Skips the tree letter in front of the path.
        recorded.insert(tree.relative(line.c_str() + 1));
    }
    EXPECT_EQ(recorded, (std::set<std::string>{"s10", "s11", "s20"}));

    // A size beyond 32 bits is never cut down to one that passes.
    searchOptions.minSize = 0;
    searchOptions.maxSize = 0x7FFFFFFF;
    std::filesystem::remove_all(tree.path("s9"));
    // Cut to 32 bits, the last size would become 10 and pass the bounds, and 0x80000000 would turn
    // negative as a signed number. Both must be judged by the full size.
    for (auto [name, size] : {std::pair<const char*, std::uintmax_t>{"big-max", 0x7FFFFFFFu},
                              {"big-over", 0x80000000u},
                              {"big-wrap", 0x100000000u + 10}}) {
        tree.file(name, "");
        // Growing a file this way writes no data, so on a file system with sparse files these
        // sizes take hardly any disk space.
        std::filesystem::resize_file(tree.path(name), size);
    }
    searchRoot();
    recorded.clear();
    for (const std::string& line : tree.swapLines()) {
        recorded.insert(tree.relative(line.c_str() + 1));
    }
    // Counts single names instead of the whole set, because small files of the first part are
    // still in the tree and pass the new bounds too.
    EXPECT_EQ(recorded.count("big-max"), 1u);
    EXPECT_EQ(recorded.count("big-over"), 0u);
    EXPECT_EQ(recorded.count("big-wrap"), 0u);
}

TEST_F(EngineScan, DateBoundsAreInclusiveAndIgnoreTheTimeOfDay) {
    searchOptions.minDate = packDosDate(2020, 3, 10);
    searchOptions.maxDate = packDosDate(2020, 3, 20);
    // The times stand at the edges of the days. "last" at 23:59:58 would fall out if the upper
    // bound were taken as midnight of its day, and "before" misses the lower bound by two seconds.
    struct Case {
        const char* name;
        int day, hour, minute, second;
        bool recorded;
    } cases[] = {{"before", 9, 23, 59, 58, false},
                 {"first", 10, 0, 0, 0, true},
                 {"last", 20, 23, 59, 58, true},
                 {"after", 21, 0, 0, 0, false}};
    for (const Case& c : cases) {
        tree.file(c.name, c.name);
        tree.touch(c.name, 2020, 3, c.day, c.hour, c.minute, c.second);
    }
    searchRoot();
    std::set<std::string> recorded;
    for (const std::string& line : tree.swapLines()) {
        recorded.insert(tree.relative(line.c_str() + 1));
    }
    for (const Case& c : cases) {
        EXPECT_EQ(recorded.count(c.name), c.recorded ? 1u : 0u) << c.name;
    }
}

TEST_F(EngineScan, ModeZeroPairsOnlyEqualDateAndTime) {
    struct Case {
        const char* name;
        // Two seconds are the smallest difference a DOS time can hold; one second could vanish in
        // the rounding.
        int day, second;
    } cases[] = {{"base", 5, 10}, {"same", 5, 10}, {"twoSecondsLater", 5, 12}, {"nextDay", 6, 10}};
    for (const Case& c : cases) {
        tree.file(c.name, "content");
        tree.touch(c.name, 2021, 6, c.day, 8, 30, c.second);
    }
    searchOptions.compareMode = modeContentAndDate;
    searchRoot();
    Pairs pairs = tree.pairs();
    ASSERT_EQ(pairs.size(), 1u);
    // Both files lie in the same folder, so the walk decides which one is left, and the set leaves
    // that open.
    EXPECT_EQ(std::set<std::string>({pairs[0].first, pairs[0].second}),
              (std::set<std::string>{"base", "same"}));

    searchOptions.compareMode = modeContent;
    searchRoot();
    // Without the date all four files are equal: 4 * 3 / 2 = 6 pairs.
    EXPECT_EQ(pairCount, 6);
}

TEST_F(EngineScan, NameModeKeysOnFourBytesAndPairsWholeNames) {
    tree.file("one/README", "1");
    tree.file("two/READ.ME", "22");
    tree.file("one/AB", "333");
    tree.file("two/AB", "4444");
    tree.file("one/a", "x");
    tree.file("two/a", "yy");
    tree.file("two/ab", "z");  // names are case-sensitive
    searchOptions.compareMode = modeName;
    search("one", "two");
    // README and READ.ME share their first four bytes and so their key, but the whole names differ
    // and they are not paired. "a" sorts before "AB" since the order ignores case and puts the
    // prefix first.
    ASSERT_EQ(tree.pairs(), (Pairs{{"one/a", "two/a"}, {"one/AB", "two/AB"}}));
    // Each item has its own file's size.
    EXPECT_EQ(leftItems[0].size, 1u);
    EXPECT_EQ(rightItems[0].size, 2u);
    EXPECT_EQ(leftItems[1].size, 3u);
    EXPECT_EQ(rightItems[1].size, 4u);

    // The first byte of the name is the lowest byte of the key, and short names are filled up with
    // zeros. "AB" gives 0x41 + 0x42 * 256 = 0x4241. "READ" is 52 45 41 44 in hex and reads
    // backwards as 0x44414552.
    struct Key {
        const char* name;
        std::uint32_t key;
    } keys[] = {
        {"", 0}, {"A", 0x41}, {"AB", 0x4241}, {"README", 0x44414552}, {"READ.ME", 0x44414552}};
    for (const Key& k : keys) {
        EXPECT_EQ(nameKey(k.name), k.key) << k.name;
    }
}

TEST_F(EngineScan, NestedRootIsRecordedOnceByItsOwnWalk) {
    tree.file("A/top.dat", "twin");
    tree.file("A/B/inner.dat", "twin");
    tree.file("A/B/C/deeper.dat", "twin");
    // The folder's name begins like the nested root's, so a check by plain text prefix would
    // wrongly leave it out of the walk of A.
    tree.file("A/BB/beside.dat", "other");

    struct Case {
        const char* first;
        const char* second;
    } cases[] = {{"A", "A/B"}, {"A/B", "A"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        search(c.first, c.second);
        // A multiset, so a file recorded by both walks would show up as a second line.
        std::multiset<std::string> lines;
        for (const std::string& line : tree.swapLines()) {
            lines.insert(line.substr(0, 1) + tree.relative(line.c_str() + 1));
        }
        // The left panel is active, so the root given first has the letter 'l' and the other one
        // 'r'.
        bool bIsFirst = std::string(c.first) == "A/B";
        char inB = bIsFirst ? 'l' : 'r';
        char inA = bIsFirst ? 'r' : 'l';
        EXPECT_EQ(lines,
                  (std::multiset<std::string>{
                      inA + std::string("A/top.dat"), inA + std::string("A/BB/beside.dat"),
                      inB + std::string("A/B/inner.dat"), inB + std::string("A/B/C/deeper.dat")}));
        // Only pairs across the trees, the file of 'l' on the left.
        Pairs expected =
            bIsFirst ? Pairs{{"A/B/C/deeper.dat", "A/top.dat"}, {"A/B/inner.dat", "A/top.dat"}}
                     : Pairs{{"A/top.dat", "A/B/C/deeper.dat"}, {"A/top.dat", "A/B/inner.dat"}};
        EXPECT_EQ(sortedPairs(), expected);
    }
}

TEST_F(EngineScan, TheRightPanelSelectedGivesTheFirstTreeTheRightSide) {
    tree.file("one/x", "equal");
    tree.file("two/y", "equal");
    // With the right panel active the first tree gets 'r', and its file goes to the right side of
    // the pair.
    leftPanelActive = 0;
    search("one", "two");
    EXPECT_EQ(tree.swapLines().front()[0], 'r');
    EXPECT_EQ(tree.pairs(), (Pairs{{"two/y", "one/x"}}));
}

TEST_F(EngineScan, HiddenSpecialAndLinkedEntriesAreNeverRecorded) {
    tree.file("plain.dat", "twin");
    tree.file("copy.dat", "twin");
    tree.file(".hidden.dat", "twin");
    tree.file(".hiddendir/inside.dat", "twin");
    ASSERT_EQ(mkfifo(tree.path("pipe").c_str(), 0600), 0);
    ASSERT_EQ(symlink("plain.dat", tree.path("link.dat").c_str()), 0);
    tree.dir("loop");
    // This link leads back to the tree's root. A walk that followed it would go round in circles
    // and record the files again under longer paths.
    ASSERT_EQ(symlink("..", tree.path("loop/up").c_str()), 0);
    ASSERT_EQ(link(tree.path("plain.dat").c_str(), tree.path("hard.dat").c_str()), 0);
    int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string socketPath = tree.path("sock");
    // Strictly smaller, so that a zero byte remains after the copied path.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    EXPECT_GT(searchRoot(), 0);
    close(sock);
    std::set<std::string> recorded;
    for (const std::string& line : tree.swapLines()) {
        recorded.insert(tree.relative(line.c_str() + 1));
    }
    EXPECT_EQ(recorded, (std::set<std::string>{"plain.dat", "copy.dat", "hard.dat"}));
    // The hard link is the same file as plain.dat: never a pair with it.
    std::set<std::set<std::string>> pairs;
    // Each pair becomes a set, because the files lie at the same depth and the walk decides which
    // one is left.
    for (auto& [left, right] : tree.pairs()) {
        pairs.insert({left, right});
    }
    EXPECT_EQ(pairs, (std::set<std::set<std::string>>{{"plain.dat", "copy.dat"},
                                                      {"hard.dat", "copy.dat"}}));
}

TEST_F(EngineScan, UnreadableFileIsNeverPaired) {
    tree.file("a.dat", "twins");
    tree.file("b.dat", "twins");
    tree.file("c.dat", "twins");
    tree.file("sub/d.dat", "twins");
    chmod(tree.path("c.dat").c_str(), 0);
    // With no rights on the folder the walk cannot see d.dat, while c.dat is still listed and
    // recorded. That is why the expected count below is 3 and the only pair is a.dat with b.dat.
    chmod(tree.path("sub").c_str(), 0);
    // The superuser reads everything: search as an ordinary user then.
    bool asRoot = geteuid() == 0;
    if (asRoot) {
        for (const std::string& dir : {tree.base(), tree.root()}) {
            // The tree belongs to the superuser here. The other user has to enter these folders
            // and create the swap file.
            chmod(dir.c_str(), 0777);
        }
        for (const char* name : {"a.dat", "b.dat"}) {
            chmod(tree.path(name).c_str(), 0644);
        }
    }
    // Runs in the child process of EXPECT_EXIT. The change of user cannot be undone and must not
    // reach the tests that follow, and the exit code is the only result that comes back.
    auto searchAsUser = [&] {
        // The group has to change first: once the user is changed, the right to change the group
        // is gone. Code 3 tells this failure from a wrong search result, which gives 1.
        if (asRoot && (setgid(65534) != 0 || setuid(65534) != 0)) {
            std::exit(3);
        }
        searchRoot();
        std::set<std::string> paired;
        for (auto& [left, right] : tree.pairs()) {
            paired.insert(left);
            paired.insert(right);
        }
        bool onlyTrue = pairCount == 1 && scannedCount == 3 &&
                        paired == std::set<std::string>{"a.dat", "b.dat"};
        std::exit(onlyTrue ? 0 : 1);
    };
    EXPECT_EXIT(searchAsUser(), ::testing::ExitedWithCode(0), "");
}

// Writes `contents` into `name` inside the open folder `dir`.
void writeAt(int dir, const char* name, const std::string& contents) {
    // Opening relative to a folder's descriptor needs only the short name, so it works where the
    // whole path would be too long. A failed assertion leaves just this helper; the calling test
    // goes on.
    int fd = openat(dir, name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, contents.data(), contents.size()), static_cast<ssize_t>(contents.size()));
    close(fd);
}

// Removes what lies in the open folder `dir`, however deep, without whole paths.
void removeInside(int dir) {
    // fdopendir takes the descriptor over and closedir closes it. The copy keeps `dir` open for
    // the calls below and for the caller, who closes it.
    DIR* listing = fdopendir(dup(dir));
    ASSERT_NE(listing, nullptr);
    while (dirent* entry = readdir(listing)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        // Opening decides the kind: it succeeds only for a real folder. A link to a folder fails
        // because of O_NOFOLLOW and is then unlinked as a name, leaving its target alone.
        int sub = openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (sub >= 0) {
            // The folder must be empty before AT_REMOVEDIR can take it. Every level keeps its
            // descriptors open during the descent, so the depth is bounded by the limit on open
            // files.
            removeInside(sub);
            close(sub);
            unlinkat(dir, name.c_str(), AT_REMOVEDIR);
        } else {
            unlinkat(dir, name.c_str(), 0);
        }
    }
    closedir(listing);
}

TEST_F(EngineScan, PathTooLongToOpenIsNotRecorded) {
    tree.file("top.dat", "deep twin");
    // Each single name is short enough for a file system; only the sum of the levels goes beyond
    // the limit for a path.
    const std::string level(200, 'd');
    int dir = open(tree.path("").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(dir, 0);
    // The chain closes its descriptor at each level, so it starts from a copy and `dir` stays open
    // for the removal at the end.
    int chain = dup(dir);
    for (int depth = 0; depth < 24; ++depth) {  // 24 * 201 bytes: beyond what a path may be
        ASSERT_EQ(mkdirat(chain, level.c_str(), 0700), 0);
        int next = openat(chain, level.c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(next, 0);
        close(chain);
        chain = next;
        // At depth 5 the path has grown by 6 * 201 = 1206 bytes and can still be opened, so this
        // file must be recorded. It shows that the walk stops because of the length and not at the
        // first long name.
        if (depth == 5) {
            writeAt(chain, "middle.dat", "deep twin");
        }
    }
    writeAt(chain, "deepest.dat", "deep twin");
    close(chain);

    searchRoot();
    std::set<std::string> names;
    for (const std::string& line : tree.swapLines()) {
        names.insert(line.substr(line.rfind('/') + 1));
    }
    EXPECT_EQ(names, (std::set<std::string>{"top.dat", "middle.dat"}));
    EXPECT_EQ(pairCount, 1);
    // Goes down by descriptors, as the whole path of the last levels is too long to be passed in
    // one call.
    removeInside(dir);
    close(dir);
}

TEST_F(EngineScan, DriveRootGetsNoSecondSlash) {
    // "/" itself is the machine's root, which a test must not walk; a root with its slash
    // behaves the same.
    tree.file("d/f1", "q");
    tree.file("d/f2", "q");
    std::string withSlash = tree.path("d/");
    scanTrees(withSlash.c_str(), nullptr, prompts);
    for (const std::string& line : tree.swapLines()) {
        EXPECT_EQ(line.find("//"), std::string::npos) << line;
    }
    ASSERT_EQ(pairCount, 1);
    EXPECT_EQ(std::set<std::string>({tree.pairs()[0].first, tree.pairs()[0].second}),
              (std::set<std::string>{"d/f1", "d/f2"}));
}

TEST_F(EngineScan, EmptyRootIsNeverTheMachinesRoot) {
    // Calls scanTrees directly, because the fixture's search() turns an empty second name into
    // null. Null means that there is no second tree, whereas an empty string refuses the whole
    // search.
    EXPECT_EQ(scanTrees("", nullptr, prompts), 0);
    EXPECT_EQ(scanTrees(tree.root().c_str(), "", prompts), 0);
    EXPECT_EQ(scannedCount, 0);
    // The refusal comes before the swap file is created, so nothing is left on the disk.
    EXPECT_FALSE(std::filesystem::exists(tree.swapPath()));
}

TEST_F(EngineScan, OneRecordedFileEndsWithoutDetection) {
    tree.file("only", "1");
    std::int32_t t = searchRoot();
    // The time is at least 1 even for a search that took no tick, which keeps it apart from the 0
    // of a search that failed or was cancelled.
    EXPECT_GE(t, 1);
    // One file was recorded, but the count stays 0: there is nothing to compare it with, and
    // detection never starts.
    EXPECT_EQ(scannedCount, 0);
    EXPECT_EQ(pairCount, 0);
}

TEST_F(EngineScan, CapacityFollowsTheLargestFreeBlock) {
    // The rows fit one entry per 12 bytes, less one: 24000 * 16 / 12 - 1 = 31999. A single
    // paragraph gives 1 - 1 = 0 entries. Zero paragraphs give -1, which is 0xFFFF in 16 bits, and
    // larger blocks stop at that same value.
    struct Case {
        std::uint32_t paragraphs;
        std::uint16_t capacity;
    } cases[] = {{0, 0xFFFF}, {1, 0}, {2, 1}, {24000, 31999}, {49151, 65533}, {1u << 20, 0xFFFF}};
    for (const Case& c : cases) {
        EXPECT_EQ(computeEntryCapacity(c.paragraphs), c.capacity) << c.paragraphs;
    }

    tree.file("a", "x");
    tree.file("b", "x");
    tree.file("c", "x");
    setLargestFreeParagraphs(1);  // room for no entry
    EXPECT_GT(searchRoot(), 0);
    EXPECT_EQ(scannedCount, 0);
    EXPECT_EQ(pairCount, 0);

    setLargestFreeParagraphs(2);  // room for one entry: the walk stops quietly
    EXPECT_GT(searchRoot(), 0);
    // The second and third files are not written either, so the swap file and the table hold the
    // same entries.
    EXPECT_EQ(tree.swapLines().size(), 1u);
    EXPECT_EQ(pairCount, 0);

    setLargestFreeParagraphs(0);
    // Zero paragraphs would compute as a huge capacity, so the lack of memory has to end the
    // search before any entry is stored. With the scripted prompts it arrives as an exception.
    EXPECT_THROW(searchRoot(), OutOfMemory);
}

TEST_F(EngineScan, StopsAtThreeHundredPairsInTableOrder) {
    // 26 equal files make 325 pairs; the pass ends after the first 300 in (j, k) order.
    for (int i = 0; i < 26; ++i) {
        tree.file("f" + std::to_string(i), "dup");
    }
    searchRoot();
    ASSERT_EQ(pairCount, 300);
    std::vector<std::string> order;
    for (const std::string& line : tree.swapLines()) {
        // All files have one size, so sorting by size leaves them in the order of the walk and the
        // swap file gives the table's order.
        order.push_back(tree.relative(line.c_str() + 1));
    }
    std::set<std::pair<std::string, std::string>> expected;
    // The first 18 rows give 25 + 24 + ... + 8 = 297 pairs, so the limit falls inside the next row
    // and both loops have to test it. The files lie at one depth, so the earlier one stays left.
    for (std::size_t j = 0; j < order.size() && expected.size() < 300; ++j) {
        for (std::size_t k = j + 1; k < order.size() && expected.size() < 300; ++k) {
            expected.insert({order[j], order[k]});
        }
    }
    std::set<std::pair<std::string, std::string>> found;
    for (auto& pair : tree.pairs()) {
        found.insert(pair);
    }
    EXPECT_EQ(found, expected);
}

TEST_F(EngineScan, NoFreeMemoryEndsTheProgramWithItsMessage) {
    tree.file("a", "x");
    // The message box is on the screen (42) and its OK ends the program with 255.
    for (bool answer : {false, true}) {
        // The statement runs in a child process, since it ends the program. The scripted step
        // looks at the screen while the box is open. It leaves with 1 if the text is missing and
        // with 42 if it is there; otherwise it returns, and the Enter key queued behind it presses
        // OK. Code 2 would mean that the scan came back.
        EXPECT_EXIT(
            {
                TMemoryDriver driver(80, 25);
                TMemoryApp app(driver);
                driver.pushStep([&] {
                    bool shown = driver.screenText().find("Zuwenig Speicher vorhanden !") !=
                                 std::string::npos;
                    if (!shown) {
                        std::exit(1);
                    }
                    if (!answer) {
                        std::exit(42);
                    }
                });
                driver.pushKey(kbEnter);
                setLargestFreeParagraphs(0);
                scanTrees(tree.root().c_str(), nullptr);
                std::exit(2);
            },
            ::testing::ExitedWithCode(answer ? 255 : 42), "");
    }
}

// Lets the swap file grow to `bytes` only, as a full disk would.
class FileSizeLimit {
  public:
    // Only the soft limit is lowered, so the destructor may raise it again without special rights.
    // By default SIGXFSZ would kill the process at the limit; ignored, it lets the write fail with
    // an error the engine can handle. The signal is therefore set before the limit.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes both steps in reverse order. The limit holds for every file the process writes, so an
    // object of this class should live only as long as the search.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit saved_{};
    sighandler_t oldHandler_;
};

TEST_F(EngineScan, FullDiskAsksAndGoesOnWithTheLinesOnDiskOrCancels) {
    // Three equal files; the disk takes all lines but the last one.
    for (const char* name : {"p1", "p2", "p3"}) {
        tree.file(name, "equal");
    }
    // A line is the letter, the path and CR LF, three bytes more than the path. The names have
    // equal length, so it does not matter which file comes last.
    std::size_t lineBytes = tree.path("p1").size() + 3;
    // The file begins with an empty line of two bytes. With a path of 30 bytes a line has 33, and
    // the limit is 2 + 99 - 1 = 100: the third line lacks a single byte.
    rlim_t limit = 2 + 3 * lineBytes - 1;

    for (ushort answer : {cmOK, cmCancel}) {
        SCOPED_TRACE(answer);
        prompts.asked.clear();
        prompts.answers = {answer};
        std::int32_t t;
        {
            // The inner block lifts the limit as soon as the search returns, before the checks
            // run.
            FileSizeLimit full(limit);
            t = searchRoot();
        }
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].options, mfError | mfOKButton | mfCancelButton);
        EXPECT_EQ(prompts.asked[0].text,
                  "\x03"
                  "Datenträger ist voll !\n\x03"
                  "Abbruch mit ESC\n");
        if (answer == cmOK) {
            EXPECT_GT(t, 0);
            // The line that was cut off is not counted: two files remain, and they make the one
            // pair.
            EXPECT_EQ(scannedCount, 2);
            EXPECT_EQ(pairCount, 1);
        } else {
            // Cancelling gives 0, the same value as a failed search, and leaves no pairs.
            EXPECT_EQ(t, 0);
            EXPECT_EQ(pairCount, 0);
        }
        releaseResults();
    }
}

TEST_F(EngineScan, FilesGoneOrReplacedSinceTheWalkAreNotPaired) {
    for (const char* name : {"q1", "q2", "q3"}) {
        tree.file(name, "equal");
    }
    std::size_t lineBytes = tree.path("q1").size() + 3;
    // The question after a full disk comes between walk and detection: change the tree then.
    struct Case {
        // Both changes leave one comparable file of the two on disk. The replacement has the same
        // name, size and contents, so only its identity can show that it is not the file the walk
        // saw.
        const char* what;
        std::function<void(const std::string&)> change;
    } cases[] = {{"deleted", [](const std::string& p) { std::filesystem::remove(p); }},
                 {"replaced", [](const std::string& p) {
                      // Written beside it first, so the new file cannot take the old inode.
                      std::ofstream(p + ".new", std::ios::binary) << "equal";
                      std::filesystem::rename(p + ".new", p);
                  }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first swap line names a file that is certain to take part in the detection; substr
        // drops its tree letter. The limit still holds at this moment, but the five bytes of the
        // new file stay far below it.
        prompts.before = [&] { c.change(tree.swapLines().front().substr(1)); };
        {
            FileSizeLimit full(2 + 3 * lineBytes - 1);
            EXPECT_GT(searchRoot(), 0);
        }
        // Both lines are still counted, because the count comes from the swap file and not from
        // what could be compared.
        EXPECT_EQ(scannedCount, 2);
        EXPECT_EQ(pairCount, 0);
        // Brings back the three files for the next case, whichever of them was changed.
        for (const char* name : {"q1", "q2", "q3"}) {
            tree.file(name, "equal");
        }
    }
}

TEST_F(EngineScan, TimeOfTheQuestionIsNotCounted) {
    for (const char* name : {"r1", "r2", "r3"}) {
        tree.file(name, "equal");
    }
    std::size_t lineBytes = tree.path("r1").size() + 3;
    // The pause runs inside the question, between the walk and the detection, where a user would
    // be thinking about the answer.
    prompts.before = [] { std::this_thread::sleep_for(std::chrono::milliseconds(700)); };
    std::int32_t t;
    {
        FileSizeLimit full(2 + 3 * lineBytes - 1);
        t = searchRoot();
    }
    ASSERT_EQ(prompts.asked.size(), 1u);
    // Counted, the 0.7 seconds would show as 7 tenths or more.
    EXPECT_GE(t, 1);
    // One is subtracted because the result is the elapsed tenths plus one. The bound of 5 leaves
    // room for a slow machine and still lies below the 7 tenths of the pause.
    EXPECT_LT(t - 1, 5);
}

TEST_F(EngineScan, SwapFileReplacedBeforeItIsReadEndsTheSearch) {
    for (const char* name : {"w1", "w2", "w3"}) {
        tree.file(name, "equal");
    }
    std::size_t lineBytes = tree.path("w1").size() + 3;
    // Another file under the swap file's name is never read as the swap file.
    prompts.before = [&] {
        // The old file is removed and a new one is written under its name. Its text has the right
        // form, an empty line and then a letter with a path, so the contents alone would not give
        // it away.
        std::filesystem::remove(tree.swapPath());
        std::ofstream(tree.swapPath(), std::ios::binary) << "\r\nl/etc/passwd\r\n";
    };
    std::int32_t t;
    {
        FileSizeLimit full(2 + 3 * lineBytes - 1);
        t = searchRoot();
    }
    EXPECT_EQ(t, 0);
    // The first question is the one about the full disk, which gave the chance for the exchange;
    // the second reports that the file cannot be read and offers only OK.
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[1].options, mfError | mfOKButton);
    EXPECT_EQ(prompts.asked[1].text,
              "\x03"
              "Auslagerungsdatei kann nicht gelesen werden.");
    EXPECT_EQ(pairCount, 0);
    EXPECT_EQ(scannedCount, 0);
}

TEST_F(EngineScan, SwapFileThatCannotBeCreatedEndsTheSearch) {
    tree.file("a", "x");
    tree.file("b", "x");
    // A folder under the swap file's name is neither deleted nor replaced by the scan.
    std::filesystem::create_directory(tree.swapPath());
    // The file inside makes the folder non-empty and shows afterwards whether the scan has touched
    // it.
    std::ofstream(tree.swapPath() + "/keep") << "kept";
    EXPECT_EQ(searchRoot(), 0);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].options, mfError | mfOKButton);
    EXPECT_EQ(prompts.asked[0].text,
              "\x03"
              "Auslagerungsdatei kann nicht angelegt werden.");
    EXPECT_EQ(pairCount, 0);
    EXPECT_TRUE(std::filesystem::exists(tree.swapPath() + "/keep"));
}

TEST_F(EngineScan, PlantedLinkUnderTheSwapNameIsNeverFollowed) {
    tree.file("target", "untouched");
    ASSERT_EQ(symlink(tree.path("target").c_str(), tree.swapPath().c_str()), 0);
    tree.file("d/a", "x");
    tree.file("d/b", "x");
    // Only "d" is searched, so the target lies outside the walk and cannot appear in the result.
    search("d");
    // The search still succeeds, so the link does not block the swap file. With the target's text
    // unchanged, the lines cannot have been written through the link.
    EXPECT_EQ(pairCount, 1);
    std::ifstream in(tree.path("target"));
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "untouched");
}

TEST_F(EngineScan, TheSwapFileInTheWalkedTreeIsPassedOver) {
    tree.file("a", "x");
    tree.file("b", "y");
    // Walks the base folder, where the swap file lies, instead of the root below it that the other
    // tests search.
    scanTrees(tree.base().c_str(), nullptr, prompts);
    std::vector<std::string> lines = tree.swapLines();
    EXPECT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(swapFileName), std::string::npos) << line;
    }
}

TEST_F(EngineScan, LineBreaksInNamesAreEscapedInTheSwapFile) {
    // Unescaped, the line feed would split this entry into two lines, and the second one would
    // begin with a letter of the name where the tree letter belongs.
    tree.file("d/new\nline", "same");
    tree.file("d/cr\rname\x1B", "same");
    search("d");
    EXPECT_EQ(tree.pairs().size(), 1u);
    std::set<std::string> paths;
    for (auto& [left, right] : tree.pairs()) {
        paths = {left, right};
    }
    // The paths come back with their real bytes, so the escaping is undone on reading. Otherwise
    // the files could not be opened and would not have been paired.
    EXPECT_EQ(paths, (std::set<std::string>{"d/new\nline", "d/cr\rname\x1B"}));
    std::ifstream in(tree.swapPath(), std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 3);  // the empty line and two files
}

}  // namespace
