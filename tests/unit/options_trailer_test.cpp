/*
 * Checks the options record kept behind the last byte of a program file: 9 signature bytes and 16
 * bytes of options. readOptionsTrailer returns 0 when it finds a record, 1 when it had to append
 * an empty one and -1 when it fails; writeOptionsTrailer changes an existing record and returns 0
 * or -1. loadStartupOptions builds on them and supplies the defaults and fresh dates. The first
 * fixture works on a small made-up file in a temporary folder. The second replaces it with a copy
 * of a real program and keeps that running, since a system may refuse to write to a running
 * program.
 */
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dos/program_file.h"
#include "src/app/globals.h"
#include "src/options/options_trailer.h"
#include "tests/unit/support/temp_folder.h"

// Declared outside the unnamed namespace, so that it names the C library's variable, which
// posix_spawn needs below.
extern char** environ;

namespace {

using Bytes = std::vector<unsigned char>;

// A file that cannot be opened gives an empty result, not an error.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const Bytes& bytes) {
    // Old contents are dropped, so a shorter file leaves no tail of the longer one before it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The ninth byte belongs to the signature and must be 0; another value makes an ending that looks
// right but is no trailer.
Bytes signatureBytes(unsigned char ninth = 0) {
    Bytes s = {'G', 'X', ' ', 'p', 'a', 'i', 'r', 's', ninth};
    return s;
}

// The trailer that a first start leaves: mode 0, sizes 0 .. 2147483647, both dates 0.
const Bytes firstStartRecord = {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0};

std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Runs `check` as a user who may not write what root created; returns its exit code.
int asUnprivileged(const std::function<int()>& check) {
    // Root passes permission checks that stop other users, so the rights must be dropped first.
    // Any other user is restricted already and runs the check directly.
    if (::geteuid() != 0)
        return check();
    // The rights cannot be regained once dropped, so a child process gives them up. Just its exit
    // code comes back: a failed EXPECT inside `check` would go unnoticed, which is why the checks
    // return numbers.
    pid_t pid = ::fork();
    if (pid == 0) {
        // The group goes first, because after setuid the process may no longer change it. 99
        // reports that this failed; _exit keeps the child from running the test program's own
        // cleanup.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(99);
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // 98 means that the child was ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

class OptionsTrailerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Another user must be able to reach the files for the read-only cases.
        ::chmod(folder.c_str(), 0755);
        program = folder + "/prog";
        // 300 bytes of a changing pattern, so that lost, moved or overwritten bytes show up in the
        // comparisons.
        image.resize(300);
        for (std::size_t i = 0; i < image.size(); ++i)
            image[i] = static_cast<unsigned char>(i * 7);
        writeFile(program, image);
    }
    // Must stay before folder, whose initial value is taken from it.
    test_support::TempFolder temp{"gx-trailer"};
    std::string folder = temp.root(), program;
    Bytes image;
};

TEST_F(OptionsTrailerTest, FirstStartAppendsDefaultsAndSecondStartAddsNothing) {
    SearchOptions options;
    // Set to a value other than the default, to show that the load really overwrites it.
    options.compareMode = 2;
    loadStartupOptions(program, options);
    EXPECT_EQ(readFile(program), concat(concat(image, signatureBytes()), firstStartRecord));
    EXPECT_EQ(options.compareMode, 0);
    EXPECT_EQ(options.minSize, 0);
    EXPECT_EQ(options.maxSize, 0x7FFFFFFF);
    // The record on disk holds 0 for both dates; the usable ones are filled in after loading.
    EXPECT_EQ(options.minDate, 0x0022);
    EXPECT_EQ(options.maxDate, todayDosDate());

    SearchOptions again;
    loadStartupOptions(program, again);
    // 25 is one trailer, 9 + 16 bytes. A second one would give 50.
    EXPECT_EQ(readFile(program).size(), image.size() + 25);
}

TEST_F(OptionsTrailerTest, SavedModeAndSizesSurviveButDatesAreFresh) {
    SearchOptions zeroed;
    // Reading alone appends sixteen zero bytes and hands back zeros, even for the upper size. The
    // default of 2147483647 comes from loadStartupOptions.
    ASSERT_EQ(readOptionsTrailer(program, zeroed), 1);
    EXPECT_EQ(zeroed.maxSize, 0);
    EXPECT_EQ(zeroed.minDate, 0);

    SearchOptions saved;
    saved.compareMode = 7;  // used unchanged although no mode has that number
    saved.reserved = 0xABCD;
    saved.minSize = -2;
    saved.maxSize = 0x12345678;
    saved.minDate = 0x1234;
    saved.maxDate = 0x4321;
    ASSERT_EQ(writeOptionsTrailer(program, saved), 0);
    Bytes file = readFile(program);
    // Lowest byte first: mode and reserved with two bytes each, the two sizes with four, the two
    // dates with two. -2 becomes FE FF FF FF.
    const Bytes record = {7,    0,    0xCD, 0xAB, 0xFE, 0xFF, 0xFF, 0xFF,
                          0x78, 0x56, 0x34, 0x12, 0x34, 0x12, 0x21, 0x43};
    EXPECT_EQ(Bytes(file.end() - 16, file.end()), record);

    SearchOptions read;
    ASSERT_EQ(readOptionsTrailer(program, read), 0);
    // Comparing the packed bytes covers all the fields, the stored dates included.
    EXPECT_EQ(packOptions(read), packOptions(saved));

    SearchOptions started;
    loadStartupOptions(program, started);
    EXPECT_EQ(started.compareMode, 7);
    EXPECT_EQ(started.reserved, 0xABCD);
    EXPECT_EQ(started.minSize, -2);
    EXPECT_EQ(started.maxSize, 0x12345678);
    EXPECT_EQ(started.minDate, 0x0022);
    EXPECT_EQ(started.maxDate, todayDosDate());
    // Saving changed the record in place, so the file still has a single trailer.
    EXPECT_EQ(readFile(program).size(), image.size() + 25);
}

// Endings that are no trailer: the signature without its zero byte, and a trailer cut short
// (a disk that ran full). Rewriting finds nothing and writes nothing; reading appends a whole
// trailer behind those bytes.
TEST_F(OptionsTrailerTest, IncompleteTrailersGetANewOneBehindThem) {
    // The first ending has the full 25 bytes but a wrong ninth one. The second stops after 2 of
    // the 16 option bytes.
    const Bytes endings[] = {
        concat(signatureBytes('X'), Bytes(16, 1)),
        Bytes{'G', 'X', ' ', 'p', 'a', 'i', 'r', 's', 0, 1, 0},
    };
    for (const Bytes& ending : endings) {
        Bytes start = concat(image, ending);
        writeFile(program, start);
        SearchOptions options;
        EXPECT_EQ(writeOptionsTrailer(program, options), -1);
        EXPECT_EQ(readFile(program), start);
        EXPECT_EQ(readOptionsTrailer(program, options), 1);
        EXPECT_EQ(readFile(program), concat(concat(start, signatureBytes()), Bytes(16, 0)));
        // The new trailer is found on the next read, although the incomplete one still lies in
        // front of it.
        EXPECT_EQ(readOptionsTrailer(program, options), 0);
    }
}

TEST_F(OptionsTrailerTest, MissingOrTinyFileFails) {
    SearchOptions options;
    EXPECT_EQ(readOptionsTrailer(folder + "/none", options), -1);
    EXPECT_EQ(writeOptionsTrailer(folder + "/none", options), -1);
    EXPECT_FALSE(std::filesystem::exists(folder + "/none"));
    // One byte less than a trailer. Such a file is refused, not extended.
    writeFile(program, Bytes(24, 'x'));
    EXPECT_EQ(readOptionsTrailer(program, options), -1);
    EXPECT_EQ(readFile(program).size(), 24u);
}

// A program file the user may not write: defaults, even over saved options, and no change.
TEST_F(OptionsTrailerTest, ReadOnlyFileStartsWithDefaultsAndIsNotChanged) {
    SearchOptions saved;
    saved.compareMode = 1;
    saved.minSize = 100;
    ASSERT_EQ(readOptionsTrailer(program, saved), 1);
    ASSERT_EQ(writeOptionsTrailer(program, saved), 0);
    Bytes before = readFile(program);
    ASSERT_EQ(::chmod(program.c_str(), 0444), 0);

    // Each outcome has its own number: 97 for a file that cannot be read, 1 for a read or write
    // that succeeded, 2 for wrong defaults.
    int result = asUnprivileged([&] {
        if (::access(program.c_str(), R_OK) != 0)
            return 97;  // the fixture is out of reach: the check would prove nothing
        SearchOptions options;
        options.compareMode = 2;
        if (readOptionsTrailer(program, options) != -1 ||
            writeOptionsTrailer(program, options) != -1)
            return 1;
        loadStartupOptions(program, options);
        return options.compareMode == 0 && options.minSize == 0 && options.maxSize == 0x7FFFFFFF &&
                       options.minDate == 0x0022 && options.maxDate == todayDosDate()
                   ? 0
                   : 2;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFile(program), before);
}

// Runs a copy of /bin/sleep from the temporary folder for the length of a test. The made-up image
// of the base fixture could not be started.
class RunningProgramTest : public OptionsTrailerTest {
  protected:
    void SetUp() override {
        OptionsTrailerTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // asked for here.
        if (HasFatalFailure())
            return;
        original = readFile("/bin/sleep");
        ASSERT_FALSE(original.empty());
        writeFile(program, original);
        ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
        char* args[] = {program.data(), const_cast<char*>("30"), nullptr};
        ASSERT_EQ(::posix_spawn(&child, program.c_str(), nullptr, nullptr, args, environ), 0);
        // Tries whether this system refuses to open a running program for writing. The tests take
        // their expectation from the answer instead of assuming one.
        int probe = ::open(program.c_str(), O_RDWR);
        busy = probe < 0 && errno == ETXTBSY;
        if (probe >= 0)
            ::close(probe);
    }
    void TearDown() override {
        // child is still 0 if the start was not reached, and kill with 0 would signal the test's
        // own process group. The wait collects the ended process before the folder goes away.
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        OptionsTrailerTest::TearDown();
    }

    Bytes original;
    pid_t child = 0;
    bool busy = false;
};

TEST_F(RunningProgramTest, TrailerIsWrittenWhileTheProgramRuns) {
    ProgramFile file;
    ASSERT_TRUE(file.open(program));
    // Where the file cannot be opened for writing, the change has to go into a new image that
    // takes its place.
    EXPECT_EQ(file.writesByReplacing(), busy);
    file.close();

    SearchOptions options;
    loadStartupOptions(program, options);
    EXPECT_EQ(readFile(program), concat(concat(original, signatureBytes()), firstStartRecord));

    options.compareMode = 2;
    options.minSize = 4096;
    ASSERT_EQ(writeOptionsTrailer(program, options), 0);
    SearchOptions read;
    ASSERT_EQ(readOptionsTrailer(program, read), 0);
    EXPECT_EQ(read.compareMode, 2);
    EXPECT_EQ(read.minSize, 4096);

    // The running program went on undisturbed, the new image keeps the mode and still runs,
    // and no temporary file is left behind.
    EXPECT_EQ(::kill(child, 0), 0);
    struct stat st;
    ASSERT_EQ(::stat(program.c_str(), &st), 0);
    // The mask removes the file type and leaves the permission bits, which a replacing file has to
    // take over from the old one.
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    EXPECT_EQ(folderEntries(folder), std::vector<std::string>{"prog"});
    pid_t second = 0;
    // With "0" the copy ends at once, so exit status 0 shows that the added bytes do not keep it
    // from running.
    char* args[] = {program.data(), const_cast<char*>("0"), nullptr};
    ASSERT_EQ(::posix_spawn(&second, program.c_str(), nullptr, nullptr, args, environ), 0);
    int status = 0;
    ::waitpid(second, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Running, writable itself, but in a folder the user may not write: no new image can be made.
TEST_F(RunningProgramTest, FolderWithoutWritePermissionIsWriteProtected) {
    // Without the refusal the file, which is made writable below, would simply be changed in
    // place.
    if (!busy)
        GTEST_SKIP() << "this system lets a running program be written in place";
    ASSERT_EQ(::chmod(program.c_str(), 0777), 0);
    // Creating a file needs write permission on the folder, not on the program, so 0555 rules out
    // the replacement while 0777 shows that the program's own mode is not the cause.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    int result = asUnprivileged([&] {
        if (::access(program.c_str(), R_OK) != 0)
            return 97;
        SearchOptions options;
        return readOptionsTrailer(program, options) == -1 ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFile(program), original);
    EXPECT_EQ(folderEntries(folder), std::vector<std::string>{"prog"});
}

}  // namespace
