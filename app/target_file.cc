#include "app/target_file.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "app/durable_file.h"

namespace vellumar {
namespace {

namespace fs = std::filesystem;

using WriteFunction = std::function<bool(std::ostream&)>;

constexpr int kMostLinksFollowed = 40;  // as many as Linux follows in one path
constexpr int kTemporaryNameTries = 100;
constexpr std::ios::openmode kWriteMode = std::ios::binary | std::ios::trunc | std::ios::out;

// The file that `path` finally names through a chain of symbolic links: that file is replaced,
// and the links stay. A chain that does not end (a loop) is left to fail when opened.
fs::path followLinks(fs::path path) {
  for (int link = 0; link < kMostLinksFollowed; ++link) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
    const fs::path next = fs::read_symlink(path, error);
    if (error) return path;
    path = path.parent_path() / next;  // an absolute `next` replaces the whole path
  }
  return path;
}

// A name such as ".vellumar-1a2b3c4d.tmp" in `folder`: short, so that a folder which holds the
// target's name always has room for it, and different from run to run.
fs::path temporaryNameIn(const fs::path& folder) {
  static std::mt19937 generator{std::random_device{}()};
  char name[32];
  std::snprintf(name, sizeof name, ".vellumar-%08x.tmp",
                static_cast<unsigned>(generator() & 0xFFFFFFFF));
  return folder / name;
}

// Creates a new temporary file beside `file`, under a name that nothing had; nothing when the
// folder takes no new file.
std::optional<fs::path> createBeside(const fs::path& file, const std::optional<fs::perms>& replaced,
                                     DurableFile& temporary) {
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    const fs::path candidate = temporaryNameIn(file.parent_path());
    switch (temporary.create(candidate, replaced)) {
      case CreateStatus::kCreated:
        return candidate;
      case CreateStatus::kNameTaken:
        continue;
      case CreateStatus::kFailed:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

// A device or a FIFO: there is no old file to lose, and no temporary file could take its place.
TargetStatus writeInPlace(const fs::path& file, const WriteFunction& write) {
  std::ofstream output(file, kWriteMode);
  if (!output.is_open()) return TargetStatus::kCannotCreate;
  const bool written = write(output);
  output.close();
  return written && !output.fail() ? TargetStatus::kWritten : TargetStatus::kWriteFailed;
}

// Writes the temporary file through `write` and flushes it to the device: true when it holds
// every byte, closed.
bool writeDurably(DurableFile& temporary, const WriteFunction& write) {
  std::ostream output(&temporary);
  return write(output) && output.flush() && temporary.syncAndClose();
}

// Whether the existing `file` may be written; a file its owner made read-only stays as it is.
bool isWritable(const fs::path& file) {
  return std::ofstream(file, std::ios::binary | std::ios::app).is_open();
}

}  // namespace

TargetStatus writeTargetFile(const fs::path& target, const WriteFunction& write) {
  const fs::path file = followLinks(target);
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (fs::exists(status) && !fs::is_regular_file(status)) return writeInPlace(file, write);
  if (fs::exists(status) && !isWritable(file)) return TargetStatus::kCannotCreate;

  std::optional<fs::perms> replaced;
  if (fs::exists(status)) replaced = status.permissions();
  DurableFile temporary;
  const std::optional<fs::path> temporaryPath = createBeside(file, replaced, temporary);
  if (!temporaryPath) return TargetStatus::kCannotCreate;  // the folder takes no new file
  // The temporary file is closed before it is removed: Windows removes no open file.
  const auto removeTemporary = [&temporary, &temporaryPath] {
    temporary.close();
    std::error_code ignored;
    fs::remove(*temporaryPath, ignored);
  };
  bool written = false;
  try {
    written = writeDurably(temporary, write);
  } catch (...) {
    removeTemporary();
    throw;
  }
  std::error_code renameError;
  if (written) fs::rename(*temporaryPath, file, renameError);
  if (!written || renameError) {
    removeTemporary();
    return TargetStatus::kWriteFailed;
  }
  syncFolder(file.parent_path());
  return TargetStatus::kWritten;
}

}  // namespace vellumar
