// Writing a target file whole or not at all.

#include "app/target_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <new>
#include <random>
#include <regex>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#ifdef __linux__
#include <sys/syscall.h>

// What the test program saw at each fsync while syncLog was set: the name of the file or
// folder flushed, its size, and the bytes at the target path at that moment.
struct SyncSeen {
  std::string name;
  long long size;
  std::string targetBytes;
};
std::vector<SyncSeen>* syncLog = nullptr;
std::filesystem::path syncTarget;

// Every fsync of this test program comes here: a definition in the program takes the place of
// the C library's, so the tests see which files the writing flushed to the device, and when,
// with no tracer. It then asks the system for the real fsync.
extern "C" int fsync(int descriptor) {
  if (syncLog) {
    struct stat status {};
    fstat(descriptor, &status);
    const std::filesystem::path path =
        std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor));
    std::ifstream target(syncTarget, std::ios::binary);
    syncLog->push_back(
        {S_ISDIR(status.st_mode) ? "(folder) " + path.string() : path.filename().string(),
         static_cast<long long>(status.st_size),
         std::string(std::istreambuf_iterator<char>(target), std::istreambuf_iterator<char>())});
  }
  return static_cast<int>(syscall(SYS_fsync, descriptor));
}
#endif

namespace vellumar {
namespace {

namespace fs = std::filesystem;

const std::string kOldBytes("old\0bytes", 9);
const std::string kNewBytes("the new\0object", 14);

std::string bytesOf(const fs::path& path) {
  std::ifstream input(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Writes kNewBytes.
bool writeNew(std::ostream& output) { return static_cast<bool>(output << kNewBytes); }

class TargetFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() / ("vellumar-target-" + std::to_string(std::random_device{}()));
    ASSERT_TRUE(fs::create_directory(folder_));
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Every name in the folder with what it holds: a file's bytes, a link's target.
  std::map<std::string, std::string> contents() const {
    std::map<std::string, std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
      std::string& content = names[entry.path().filename().string()];
      if (entry.is_symlink()) {
        content = "link to " + fs::read_symlink(entry.path()).string();
      } else if (entry.is_regular_file()) {
        content = bytesOf(entry.path());
      } else {
        content = "(other)";
      }
    }
    return names;
  }

  fs::path folder_;
};

TEST_F(TargetFileTest, CreatesANewFileAndReplacesAnOldOneWithNothingLeftBeside) {
  const fs::path target = folder_ / "out.cob";
  for (const bool old : {false, true}) {
    SCOPED_TRACE(old ? "replacing an old file" : "no file there before");
    if (old) writeBytes(target, kOldBytes + kOldBytes);  // longer than the new bytes
    EXPECT_EQ(writeTargetFile(target, writeNew), TargetStatus::kWritten);
    EXPECT_EQ(contents(), (std::map<std::string, std::string>{{"out.cob", kNewBytes}}));
  }
}

TEST_F(TargetFileTest, WritesIntoANewFileBesideTheTargetThatSaysWhatItIs) {
  const fs::path target = folder_ / "out.cob";
  writeBytes(target, kOldBytes);
  const auto writeAndLook = [&](std::ostream& output) {
    // While the bytes are written, the target still holds the old ones, and one new file
    // stands beside it.
    EXPECT_EQ(bytesOf(target), kOldBytes);
    const auto names = contents();
    EXPECT_EQ(names.size(), 2u);
    for (const auto& [name, bytes] : names) {
      if (name == "out.cob") continue;
      EXPECT_TRUE(std::regex_match(name, std::regex(R"(\.vellumar-[0-9a-f]{8}\.tmp)"))) << name;
    }
    return writeNew(output);
  };
  EXPECT_EQ(writeTargetFile(target, writeAndLook), TargetStatus::kWritten);
  EXPECT_EQ(bytesOf(target), kNewBytes);
}

TEST_F(TargetFileTest, FailedWriteLeavesTheOldFileAndNothingBeside) {
  const std::pair<const char*, std::function<bool(std::ostream&)>> failures[] = {
      {"the writer gives up", [](std::ostream& output) { return !writeNew(output); }},
      {"the stream fails",
       [](std::ostream& output) {
         writeNew(output);
         output.setstate(std::ios::badbit);
         return true;
       }},
  };
  const fs::path target = folder_ / "out.cob";
  writeBytes(target, kOldBytes);
  for (const auto& [name, write] : failures) {
    SCOPED_TRACE(name);
    EXPECT_EQ(writeTargetFile(target, write), TargetStatus::kWriteFailed);
    EXPECT_EQ(contents(), (std::map<std::string, std::string>{{"out.cob", kOldBytes}}));
  }
}

TEST_F(TargetFileTest, RunningOutOfMemoryWhileWritingLeavesTheOldFileAndGoesOn) {
  const fs::path target = folder_ / "out.cob";
  writeBytes(target, kOldBytes);
  const auto exhausted = [](std::ostream& output) -> bool {
    output << kNewBytes;
    throw std::bad_alloc();
  };
  EXPECT_THROW(writeTargetFile(target, exhausted), std::bad_alloc);
  EXPECT_EQ(contents(), (std::map<std::string, std::string>{{"out.cob", kOldBytes}}));
}

TEST_F(TargetFileTest, TargetInAMissingFolderCannotBeCreated) {
  EXPECT_EQ(writeTargetFile(folder_ / "gone" / "out.cob", writeNew), TargetStatus::kCannotCreate);
  EXPECT_TRUE(contents().empty());
}

#ifndef _WIN32
constexpr uid_t kNobody = 65534;

TEST_F(TargetFileTest, ReplacesTheFileAChainOfLinksNamesAndKeepsTheLinks) {
  writeBytes(folder_ / "real.cob", kOldBytes);
  fs::create_symlink("real.cob", folder_ / "first.cob");
  fs::create_symlink(folder_ / "first.cob", folder_ / "second.cob");  // an absolute link

  EXPECT_EQ(writeTargetFile(folder_ / "second.cob", writeNew), TargetStatus::kWritten);
  EXPECT_EQ(contents(), (std::map<std::string, std::string>{
                            {"real.cob", kNewBytes},
                            {"first.cob", "link to real.cob"},
                            {"second.cob", "link to " + (folder_ / "first.cob").string()}}));
}

TEST_F(TargetFileTest, ReplacedFileKeepsItsPermissionBits) {
  const fs::path target = folder_ / "out.cob";
  writeBytes(target, kOldBytes);
  const fs::perms bits = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                         fs::perms::others_write | fs::perms::owner_exec;
  fs::permissions(target, bits);

  EXPECT_EQ(writeTargetFile(target, writeNew), TargetStatus::kWritten);
  EXPECT_EQ(bytesOf(target), kNewBytes);
  EXPECT_EQ(fs::status(target).permissions(), bits);
}

#ifndef _WIN32
// The new file takes the replaced one's owner and group where the system allows: an
// administrator gives a file to anyone, another user to a group of their own.
TEST_F(TargetFileTest, ReplacedFileKeepsItsOwnerAndGroup) {
  const fs::path target = folder_ / "out.cob";
  writeBytes(target, kOldBytes);
  const uid_t owner = geteuid() == 0 ? 4321 : geteuid();
  gid_t group = 8765;
  if (geteuid() != 0) {
    gid_t groups[64];
    const int count = getgroups(64, groups);
    int other = 0;
    while (other < count && groups[other] == getegid()) ++other;
    if (other >= count) GTEST_SKIP() << "this user has no group to give the file to";
    group = groups[other];
  }
  ASSERT_EQ(chown(target.c_str(), owner, group), 0);
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::group_write);

  EXPECT_EQ(writeTargetFile(target, writeNew), TargetStatus::kWritten);
  EXPECT_EQ(bytesOf(target), kNewBytes);
  struct stat replaced {};
  ASSERT_EQ(stat(target.c_str(), &replaced), 0);
  EXPECT_EQ(replaced.st_uid, owner);
  EXPECT_EQ(replaced.st_gid, group);
  EXPECT_EQ(replaced.st_mode & 07777, 0660u);
}
#endif

// The dry run's check makes a temporary file where the writing would, and leaves nothing.
TEST_F(TargetFileTest, CheckLeavesNothingAndRefusesAMissingFolder) {
  const fs::path target = folder_ / "out.cob";
  EXPECT_EQ(checkTargetFile(target), TargetStatus::kWritten);
  writeBytes(target, kOldBytes);
  EXPECT_EQ(checkTargetFile(target), TargetStatus::kWritten);
  EXPECT_EQ(contents(), (std::map<std::string, std::string>{{"out.cob", kOldBytes}}));
  EXPECT_EQ(checkTargetFile(folder_ / "missing" / "out.cob"), TargetStatus::kCannotCreate);
}

// Neither a file its owner made read-only nor a writable file in a folder that takes no new
// file is written: either is refused and kept.
TEST_F(TargetFileTest, TargetThatCannotBeReplacedIsRefusedAndKept) {
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const fs::perms readOnlyFolder =
      readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  const struct {
    const char* name;
    fs::perms file;
    fs::perms folder;
  } cases[] = {
      {"a read-only file", readOnly, fs::perms::all},  // anyone may make a file beside it
      {"a writable file in a read-only folder", fs::perms::all, readOnlyFolder},
  };
  const fs::path target = folder_ / "out.cob";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::permissions(folder_, fs::perms::all);
    writeBytes(target, kOldBytes);
    fs::permissions(target, c.file);
    fs::permissions(folder_, c.folder);
    // Root may write any file, so the writing runs in a child process as an ordinary user.
    const pid_t child = fork();
    if (child == 0) {
      if (geteuid() == 0 && setuid(kNobody) != 0) _exit(2);
      // The dry run's check finds the same.
      _exit(checkTargetFile(target) == TargetStatus::kCannotCreate &&
                    writeTargetFile(target, writeNew) == TargetStatus::kCannotCreate
                ? 0
                : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(contents(), (std::map<std::string, std::string>{{"out.cob", kOldBytes}}));
  }
  fs::permissions(folder_, fs::perms::all);
}

#ifdef __linux__
// A power cut may come at any moment: the new bytes reach the device before the rename makes
// them the target, and the folder's new name for them after it.
TEST_F(TargetFileTest, FlushesTheWholeNewFileBeforeTheRenameAndTheFolderAfter) {
  const fs::path target = folder_ / "out.cob";
  writeBytes(target, kOldBytes);
  std::vector<SyncSeen> seen;
  syncLog = &seen;
  syncTarget = target;
  const TargetStatus status = writeTargetFile(target, writeNew);
  syncLog = nullptr;

  EXPECT_EQ(status, TargetStatus::kWritten);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(std::regex_match(seen[0].name, std::regex(R"(\.vellumar-[0-9a-f]{8}\.tmp)")))
      << seen[0].name;
  EXPECT_EQ(seen[0].size, static_cast<long long>(kNewBytes.size()));
  EXPECT_EQ(seen[0].targetBytes, kOldBytes);
  EXPECT_EQ(seen[1].name, "(folder) " + fs::canonical(folder_).string());
  EXPECT_EQ(seen[1].targetBytes, kNewBytes);
}
#endif

TEST_F(TargetFileTest, WritesAFifoDirectlyAndKeepsIt) {
  const fs::path fifo = folder_ / "pipe.cob";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  // Opened for reading and writing, the FIFO has a reader at once and never blocks the opening.
  const int reader = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(reader, 0);

  EXPECT_EQ(writeTargetFile(fifo, writeNew), TargetStatus::kWritten);
  std::string got(64, '\0');
  const ssize_t count = read(reader, got.data(), got.size());
  close(reader);
  EXPECT_EQ(got.substr(0, count > 0 ? static_cast<size_t>(count) : 0), kNewBytes);
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
  EXPECT_EQ(contents(), (std::map<std::string, std::string>{{"pipe.cob", "(other)"}}));
}
#endif

}  // namespace
}  // namespace vellumar
