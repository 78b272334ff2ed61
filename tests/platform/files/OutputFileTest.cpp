// What sits at the name decides how a file is written: a regular file (or nothing) is replaced
// whole through a temporary beside it, a FIFO or a device is written in place and stays, a link
// is followed to its file and stays a link. Every device here is made in the test's own folder.
#include "platform/files/OutputFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/DeviceNodes.h"
#include "support/FifoTap.h"
#include "support/FileContents.h"
#include "support/Temporaries.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const std::string kBytes = "quillmere-record 2\nmatch-id m\n";

using support::contents;

// Uses lstat, so a link is described as itself and not as what it points to. When the call fails
// the test is marked failed and the caller gets a zeroed struct.
struct stat statOf(const fs::path& file) {
    struct stat s {};
    EXPECT_EQ(::lstat(file.c_str(), &s), 0) << file;
    return s;
}

// The mask can only be read by setting another, so it is cleared for a moment and then put back.
mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// What a folder holds, by name: a temporary left behind shows here.
std::vector<std::string> names(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(folder))
        found.push_back(e.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted to compare them with a
    // fixed list.
    std::sort(found.begin(), found.end());
    return found;
}

class OutputFileTest : public ::testing::Test {
  protected:
    // The process id and a random number keep test processes that run side by side out of each
    // other's folders.
    fs::path dir = fs::temp_directory_path() / ("quillmere-output-" + std::to_string(::getpid()) +
                                                "-" + std::to_string(std::random_device{}()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override {
        // With an error code remove_all reports a failure instead of throwing, so a failed
        // clean-up does not fail the test.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

// One thing that can sit at the name. Preparing and checking are split so that the check can carry
// what was known before the write, such as an inode number or a reader already listening.
struct Target {
    const char* description;
    // Makes what sits at dir/"name" and returns a check of what writing kBytes there left; no
    // check when this system cannot make it.
    std::function<std::function<void()>(const fs::path& dir)> prepare;
};
void PrintTo(const Target& target, std::ostream* os) {
    *os << target.description;
}

class AtTheName : public OutputFileTest, public ::testing::WithParamInterface<Target> {};

// Each case runs in the same order: prepare what sits at the name, write, commit, then let the
// case's own check look at the result.
TEST_P(AtTheName, DecidesHowTheFileIsWrittenAndNothingIsLeftBeside) {
    const fs::path name = dir / "name";
    const std::function<void()> check = GetParam().prepare(dir);
    if (!check) GTEST_SKIP() << "cannot make it here (making a device takes root)";
    OutputFile file(name);
    file.write(kBytes);
    EXPECT_TRUE(file.commit()) << file.failure();
    check();
    EXPECT_TRUE(support::temporariesBeside(name).empty());
}

INSTANTIATE_TEST_SUITE_P(
    OutputFile, AtTheName,
    ::testing::Values(
        Target{"nothing: a new file as the umask allows",
               [](const fs::path& dir) -> std::function<void()> {
                   return [dir] {
                       EXPECT_EQ(contents(dir / "name"), kBytes);
                       // With a umask of 022 this is 0644. A temporary made with a narrower mode
                       // and renamed as it was would fail here.
                       EXPECT_EQ(statOf(dir / "name").st_mode & 07777, 0666 & ~currentUmask());
                   };
               }},
        Target{"a regular file: replaced whole, its mode kept",
               [](const fs::path& dir) -> std::function<void()> {
                   std::ofstream(dir / "name") << "the old record";
                   fs::permissions(dir / "name", fs::perms(0640));
                   // Noted before the write, because a file renamed into place brings an inode of
                   // its own.
                   const ino_t old = statOf(dir / "name").st_ino;
                   return [dir, old] {
                       EXPECT_EQ(contents(dir / "name"), kBytes);
                       EXPECT_EQ(statOf(dir / "name").st_mode & 07777, 0640u);
                       EXPECT_NE(statOf(dir / "name").st_ino, old)
                           << "renamed into place, not rewritten where a reader reads";
                   };
               }},
        Target{"a link to a file in another folder: the file replaced, the link kept",
               [](const fs::path& dir) -> std::function<void()> {
                   fs::create_directories(dir / "real");
                   std::ofstream(dir / "real" / "file") << "old";
                   // The target is relative to the link's folder, and the check expects that very
                   // text back, so a link made anew with a full path would not pass.
                   fs::create_symlink("real/file", dir / "name");
                   return [dir] {
                       ASSERT_TRUE(fs::is_symlink(dir / "name"));
                       EXPECT_EQ(fs::read_symlink(dir / "name"), "real/file");
                       EXPECT_EQ(contents(dir / "real" / "file"), kBytes);
                       // A temporary for this write belongs beside the real file, so this is the
                       // folder where a leftover would show.
                       EXPECT_EQ(names(dir / "real"), std::vector<std::string>{"file"});
                   };
               }},
        Target{"a FIFO: written in place for its reader, never replaced",
               [](const fs::path& dir) -> std::function<void()> {
                   EXPECT_EQ(::mkfifo((dir / "name").c_str(), 0600), 0);
                   // The reader is set up before the write, since opening a FIFO for writing waits
                   // for a reader, or fails at once if told not to wait. The shared pointer keeps
                   // it alive in the check, which std::function needs to be able to copy.
                   auto reader = std::make_shared<support::FifoTap>(dir / "name");
                   return [dir, reader] {
                       EXPECT_EQ(reader->finish(), kBytes);
                       EXPECT_TRUE(S_ISFIFO(statOf(dir / "name").st_mode));
                   };
               }},
        Target{"a link to a FIFO: the FIFO written, the link kept",
               [](const fs::path& dir) -> std::function<void()> {
                   EXPECT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
                   fs::create_symlink("fifo", dir / "name");
                   auto reader = std::make_shared<support::FifoTap>(dir / "fifo");
                   return [dir, reader] {
                       EXPECT_EQ(reader->finish(), kBytes);
                       EXPECT_TRUE(fs::is_symlink(dir / "name"));
                       EXPECT_TRUE(S_ISFIFO(statOf(dir / "fifo").st_mode));
                   };
               }},
        Target{"a character device, or a link to one: written in place, never replaced",
               [](const fs::path& dir) -> std::function<void()> {
                   // A null device of the test's own: a writer gone wrong replaces only it.
                   if (!support::makeCharDevice(dir / "null", 1, 3)) return {};
                   fs::create_symlink("null", dir / "name");
                   const struct stat before = statOf(dir / "null");
                   return [dir, before] {
                       const struct stat after = statOf(dir / "null");
                       EXPECT_TRUE(S_ISCHR(after.st_mode));
                       // The same inode and the same device number together show that the node
                       // itself was written to, and was not swapped for a file or for another
                       // node.
                       EXPECT_EQ(after.st_ino, before.st_ino);
                       EXPECT_EQ(after.st_rdev, before.st_rdev);
                       EXPECT_TRUE(fs::is_symlink(dir / "name"));
                   };
               }}),
    [](const auto& info) { return support::caseName(info.param.description); });

TEST_F(OutputFileTest, ALinkToNothingOrAFolderIsRefusedAndLeftAsItIs) {
    fs::create_symlink("nowhere", dir / "dangling");
    fs::create_directories(dir / "folder");
    for (const char* name : {"dangling", "folder"}) {
        OutputFile file(dir / name);
        EXPECT_FALSE(file.write(kBytes)) << name;
        EXPECT_FALSE(file.commit()) << name;
        // The reason has to name the opening step: neither name can be written at all, so the
        // failure must not wait until the bytes are put in place.
        EXPECT_NE(file.failure().find("open: "), std::string::npos) << file.failure();
    }
    EXPECT_TRUE(fs::is_symlink(dir / "dangling"));
    EXPECT_FALSE(fs::exists(dir / "nowhere")) << "a link to nothing must not make its target";
    EXPECT_EQ(names(dir), (std::vector<std::string>{"dangling", "folder"}));
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
}

// Nobody reads this FIFO, so an ordinary open for writing would hang the test instead of failing
// it.
TEST_F(OutputFileTest, TheGamesOwnFilesLeaveAFifoAloneWithoutWaitingForAReader) {
    ASSERT_EQ(::mkfifo((dir / "name").c_str(), 0600), 0);
    const std::string failure =
        OutputFile::writeWhole(dir / "name", kBytes, OutputFile::Others::Refused);
    EXPECT_NE(failure.find("not a regular file"), std::string::npos) << failure;
    EXPECT_TRUE(S_ISFIFO(statOf(dir / "name").st_mode));
}

TEST_F(OutputFileTest, AFullDeviceFailsTheStreamAndTheCommitSaysWhy) {
    const fs::path full = support::fullDevice(dir);
    OutputFile file(full);
    // This comes to about 35,000 bytes, so a smaller buffer meets the full device inside the loop.
    // The reason must then still be there when commit() is asked.
    for (int i = 0; i < 1000; ++i)
        file.stream() << "frame " << i << ": 12 draws, 518400 pixels\n";
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(file.failure(), "write: No space left on device");
}

TEST_F(OutputFileTest, TheProcesssOwnOutputIsAddedToNeverReplaced) {
    // `quillmere simulate --record /dev/stdout > out.txt`, or `--record out.txt > out.txt`: the
    // record goes where the output stands, between the lines printed before and after it.
    const fs::path out = dir / "out.txt";
    // The output is redirected in a child process, so the test runner's own stdout stays where it
    // was.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, which skips exit handlers and does not flush buffers copied
    // from the parent. Status 2 means the redirection failed, 1 that a later write did.
    if (child == 0) {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0 || ::write(STDOUT_FILENO, "{}\n", 3) != 3)
            ::_exit(2);
        // Reaches the same open file by two names, the device path and its own path, and both have
        // to be recognised as the process's output.
        const bool written = OutputFile::writeWhole("/dev/stdout", kBytes).empty() &&
                             OutputFile::writeWhole(out, kBytes).empty();
        ::_exit(written && ::write(STDOUT_FILENO, "{}\n", 3) == 3 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The closing line goes to wherever descriptor 1 stands. A record written through a separate
    // descriptor would leave that position at 3, and the line would overwrite it.
    EXPECT_EQ(contents(out), "{}\n" + kBytes + kBytes + "{}\n");
    EXPECT_EQ(names(dir), std::vector<std::string>{"out.txt"});
}

TEST_F(OutputFileTest, AFailedWriteOrADroppedFileKeepsTheOldOneWhole) {
    const fs::path name = dir / "name";
    std::ofstream(name) << "the old record";
    {
        // The inner block ends the file's life without a commit, before the old contents are
        // checked.
        OutputFile dropped(name);
        dropped.write(kBytes);
    }
    EXPECT_EQ(contents(name), "the old record");

    // A file-size limit refuses the write as a full disk would, without a disk to fill.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process; ignored, it lets the write fail with an error
        // that can be reported.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit holds for the whole process, hence the child. The text written below is 1 MiB,
        // far more than the 4096 bytes allowed.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string failure = OutputFile::writeWhole(name, std::string(1 << 20, 'x'));
        ::_exit(failure == "write: File too large" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(contents(name), "the old record");
    // The child left through _exit, so the temporary must already have been removed when
    // writeWhole returned.
    EXPECT_EQ(names(dir), std::vector<std::string>{"name"});
}

}  // namespace
}  // namespace engine
