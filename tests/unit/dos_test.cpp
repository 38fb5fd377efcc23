// The DOS services on POSIX: directory search attributes, file status, delete and change of
// mode with DOS meanings, memory blocks, the tick clock.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "platform/dos/directory_search.h"
#include "platform/dos/dos_date.h"
#include "platform/dos/file_status.h"
#include "platform/dos/memory_block.h"
#include "platform/dos/tick_clock.h"
#include "src/engine/scan_trees.h"
#include "tests/unit/support/engine_fixtures.h"

namespace {

using engine_test::TempTree;

// Runs one complete search and keys the result by name, so a test does not depend on the order in
// which the file system returns entries. A name returned twice would count once.
std::map<std::string, std::uint8_t> listing(const std::string& dir, std::uint8_t attributes) {
    std::map<std::string, std::uint8_t> found;
    DirectorySearch search;
    DosFindData entry;
    // A root that cannot be searched leaves the loop at once and gives an empty map, the same as a
    // root without matching entries.
    for (bool more = search.findFirst(dir.c_str(), attributes, entry); more;
         more = search.findNext(entry)) {
        found[entry.name] = entry.attrib;
    }
    return found;
}

TEST(DirectorySearch, AttributesOfEveryKindOfEntry) {
    TempTree tree;
    tree.file("plain", "12345");
    tree.file(".hidden", "x");
    tree.dir("sub");
    tree.dir(".hiddendir");
    ASSERT_EQ(mkfifo(tree.path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink("plain", tree.path("link").c_str()), 0);
    ASSERT_EQ(symlink("sub", tree.path("dirlink").c_str()), 0);
    int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string socketPath = tree.path("sock");
    // The address was zeroed above, so the copied path stays terminated as long as it is shorter
    // than sun_path.
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    // What the scan asks for: no hidden or system entries.
    EXPECT_EQ(listing(tree.root(), faDirec | faArchive),
              (std::map<std::string, std::uint8_t>{{"plain", faArchive}, {"sub", faDirec}}));
    // Everything, with its attributes.
    std::map<std::string, std::uint8_t> all =
        listing(tree.root(), faDirec | faArchive | faHidden | faSysFile | faReadOnly);
    // Closing the socket leaves its name in the folder. The listing has been taken by now in
    // either case.
    close(sock);
    struct Case {
        const char* name;
        std::uint8_t attrib;
    } cases[] = {{"plain", faArchive},
                 {".hidden", faArchive | faHidden},
                 {"sub", faDirec},
                 {".hiddendir", faDirec | faHidden},
                 {"fifo", faArchive | faSysFile},
                 {"link", faArchive | faSysFile},
                 {"dirlink", faArchive | faSysFile},
                 {"sock", faArchive | faSysFile}};
    for (const Case& c : cases) {
        // The count comes first because operator[] would insert a missing name with attribute 0
        // and hide that it was never found.
        ASSERT_EQ(all.count(c.name), 1u) << c.name;
        EXPECT_EQ(all[c.name], c.attrib) << c.name;
    }

    DirectorySearch search;
    DosFindData entry;
    ASSERT_TRUE(search.findFirst(tree.root().c_str(), faDirec | faArchive, entry));
    // Entries come in no fixed order, so the search moves on until it meets the plain file. If the
    // entries run out first, the assertion ends the test instead of looping for ever.
    while (std::string(entry.name) != "plain") {
        ASSERT_TRUE(search.findNext(entry));
    }
    EXPECT_EQ(entry.size, 5u);
    EXPECT_FALSE(search.isReadOnly(entry));
    chmod(tree.path("plain").c_str(), 0444);
    // The entry is the one found before the chmod, so the answer has to come from the file's
    // present mode and not from anything stored when it was found.
    EXPECT_TRUE(search.isReadOnly(entry));

    // A root through a symbolic link is not opened.
    EXPECT_FALSE(search.findFirst(tree.path("dirlink").c_str(), faDirec | faArchive, entry));
}

TEST(DirectorySearch, KernelFileSystemsAreNotEntered) {
    // /proc/self exists only where a proc file system is mounted; an empty folder named /proc
    // would say nothing about the refusal.
    if (access("/proc/self", F_OK) != 0) {
        GTEST_SKIP() << "no /proc here";
    }
    DirectorySearch search;
    DosFindData entry;
    EXPECT_FALSE(search.findFirst("/proc", faDirec | faArchive, entry));
}

TEST(FileStatus, DateSizeAndReadOnly) {
    TempTree tree;
    tree.file("f", "abc");
    tree.touch("f", 2024, 2, 29, 13, 45, 31);
    DosFileStatus status;
    ASSERT_TRUE(getFileStatus(tree.path("f").c_str(), status));
    EXPECT_EQ(status.size, 3u);
    EXPECT_EQ(status.date, packDosDate(2024, 2, 29));
    // DOS times hold seconds in steps of two, so 31 is stored as 30.
    EXPECT_EQ(status.time, packDosTime(13, 45, 30));
    EXPECT_TRUE(status.regular);
    EXPECT_FALSE(status.readOnly);

    // DOS dates begin in 1980. An older file is reported as the first day they can hold, with time
    // 0, instead of wrapping to some later year.
    tree.touch("f", 1975, 6, 1);
    ASSERT_TRUE(getFileStatus(tree.path("f").c_str(), status));
    EXPECT_EQ(status.date, packDosDate(1980, 1, 1));
    EXPECT_EQ(status.time, 0);

    chmod(tree.path("f").c_str(), 0444);
    ASSERT_TRUE(getFileStatus(tree.path("f").c_str(), status));
    EXPECT_TRUE(status.readOnly);
    EXPECT_FALSE(getFileStatus(tree.path("missing").c_str(), status));
    EXPECT_TRUE(fileExists(tree.path("f").c_str()));
    EXPECT_FALSE(fileExists(tree.path("missing").c_str()));
    EXPECT_TRUE(canRead(tree.path("f").c_str()));
}

TEST(FileStatus, DeleteWithDosMeaningsAndMakeWritable) {
    TempTree tree;
    tree.file("plain", "x");
    tree.file("locked", "x");
    chmod(tree.path("locked").c_str(), 0444);
    tree.dir("folder");
    // The rows run in order and build on each other: the first one deletes "plain", so the second
    // finds it gone. "locked/below" leads through a file as if it were a folder and counts as not
    // found.
    struct Case {
        const char* path;
        DosError expected;
    } cases[] = {{"plain", DosError::none},
                 {"plain", DosError::fileNotFound},
                 {"locked", DosError::accessDenied},
                 {"folder", DosError::accessDenied},
                 {"locked/below", DosError::fileNotFound}};
    for (const Case& c : cases) {
        EXPECT_EQ(deleteFile(tree.path(c.path).c_str()), c.expected) << c.path;
    }
    // On POSIX the folder's mode decides about deleting, so the read-only file could have been
    // removed; the refusal is the DOS rule.
    EXPECT_TRUE(fileExists(tree.path("locked").c_str()));

    ASSERT_TRUE(makeWritable(tree.path("locked").c_str()));
    struct stat info {};
    ASSERT_EQ(stat(tree.path("locked").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);  // the owner's write bit only
    EXPECT_EQ(deleteFile(tree.path("locked").c_str()), DosError::none);
    // The file was deleted by the line before, so there is nothing left to make writable.
    EXPECT_FALSE(makeWritable(tree.path("locked").c_str()));

    // A link is deleted itself; its target is neither changed nor deleted.
    tree.file("target", "x");
    chmod(tree.path("target").c_str(), 0444);
    ASSERT_EQ(symlink("target", tree.path("link").c_str()), 0);
    // The link is refused although its target is read-only. Following it would change a file
    // outside the name that was given.
    EXPECT_FALSE(makeWritable(tree.path("link").c_str()));
    EXPECT_EQ(deleteFile(tree.path("link").c_str()), DosError::none);
    EXPECT_TRUE(fileExists(tree.path("target").c_str()));
}

TEST(MemoryBlock, LargestFreeBlockCanBeSetAndBindsAllocation) {
    // The limit is shared by the whole process and outlives this test, which is why the last step
    // takes it away again with nullopt.
    setLargestFreeParagraphs(10);
    EXPECT_EQ(largestFreeParagraphs(), 10u);
    DosMemoryBlock block;
    EXPECT_FALSE(block.allocate(11));
    ASSERT_TRUE(block.allocate(10));
    EXPECT_EQ(block.paragraphs(), 10u);
    const auto* bytes = static_cast<const unsigned char*>(block.data());
    // A paragraph is 16 bytes, so 10 paragraphs are the 160 bytes checked here.
    EXPECT_TRUE(std::all_of(bytes, bytes + 160, [](unsigned char b) { return b == 0; }));
    setLargestFreeParagraphs(0);
    // A request for nothing succeeds even when nothing is free.
    EXPECT_TRUE(block.allocate(0));
    setLargestFreeParagraphs(std::nullopt);
    EXPECT_GT(largestFreeParagraphs(), 0u);
}

TEST(TickClock, ElapsedTenthsFromTicks) {
    std::int32_t before = readTickClock();
    EXPECT_GE(readTickClock(), before);
    // At about 18.2 ticks a second the expected value is the whole tenths plus one, so it is never
    // 0 here. 182 ticks are 10 seconds, giving 100 + 1. From 10 to 300 with 200 excluded leaves 90
    // ticks, about 4.9 seconds, giving 49 + 1. The last row starts at a negative tick and still
    // counts 18 ticks, giving 9 + 1.
    struct Case {
        std::int32_t start, end, excluded, tenths;
    } cases[] = {
        {0, 0, 0, 1}, {0, 182, 0, 101}, {100, 105, 0, 3}, {10, 300, 200, 50}, {-5, 13, 0, 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(elapsedTenths(c.start, c.end, c.excluded), c.tenths)
            << c.start << " " << c.end << " " << c.excluded;
    }
}

}  // namespace
