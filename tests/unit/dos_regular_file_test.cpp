/*
 * Checks what openRegularFile lets through. For a regular file it expects a descriptor and the
 * file's size and type in the stat record; for a folder, a fifo, a link, a missing name or a null
 * path it expects -1. The second test creates a file with exclusive flags, reads its mode from the
 * same record, and expects a repeat to be refused.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "platform/dos/regular_file.h"
#include "tests/unit/support/temp_folder.h"

namespace {

TEST(OpenRegularFile, OnlyARegularFileStaysOpen) {
    test_support::TempFolder temp("gx-regular");
    std::string plain = temp.file("plain", "12345");
    ASSERT_EQ(mkdir((temp.root() + "/folder").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo((temp.root() + "/fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink("plain", (temp.root() + "/link").c_str()), 0);

    struct stat info {};
    int fd = openRegularFile(plain.c_str(), O_RDONLY | O_CLOEXEC, info);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(info.st_size, 5);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    ::close(fd);

    // Without O_NONBLOCK, opening the fifo for reading would wait for a writer that never comes,
    // and the test would hang.
    constexpr int reading = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    for (const char* name : {"folder", "fifo", "link", "missing"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(openRegularFile((temp.root() + "/" + name).c_str(), reading, info), -1);
    }
    EXPECT_EQ(openRegularFile(nullptr, reading, info), -1);
}

TEST(OpenRegularFile, CreatesANewFileWithItsMode) {
    test_support::TempFolder temp("gx-regular");
    std::string fresh = temp.root() + "/fresh";
    constexpr int creating = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    struct stat info {};
    int fd = openRegularFile(fresh.c_str(), creating, info, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ::close(fd);
    EXPECT_EQ(openRegularFile(fresh.c_str(), creating, info, 0600), -1);  // the name is taken
}

}  // namespace
