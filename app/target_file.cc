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
std::optional<fs::path> createBeside(const fs::path& file, const std::optional<fs::path>& replacing,
                                     DurableFile& temporary) {
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    const fs::path candidate = temporaryNameIn(file.parent_path());
    switch (temporary.create(candidate, replacing)) {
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

// The file that a target finally names, and what is there now.
struct TargetPlace {
  fs::path file;
  fs::file_status status;
};

TargetPlace placeOf(const fs::path& target) {
  TargetPlace place{followLinks(target), {}};
  std::error_code error;
  place.status = fs::status(place.file, error);
  return place;
}

// Whether an existing regular file at the place may not be replaced.
bool isKeptAsItIs(const TargetPlace& place) {
  return fs::is_regular_file(place.status) && !isWritable(place.file);
}

// Closes the temporary file and removes it: Windows removes no open file.
void removeTemporary(DurableFile& temporary, const fs::path& path) {
  temporary.close();
  std::error_code ignored;
  fs::remove(path, ignored);
}

}  // namespace

TargetStatus checkTargetFile(const fs::path& target) {
  const TargetPlace place = placeOf(target);
  if (fs::exists(place.status) && !fs::is_regular_file(place.status)) return TargetStatus::kWritten;
  if (isKeptAsItIs(place)) return TargetStatus::kCannotCreate;
  DurableFile temporary;
  const std::optional<fs::path> temporaryPath = createBeside(place.file, std::nullopt, temporary);
  if (!temporaryPath) return TargetStatus::kCannotCreate;
  removeTemporary(temporary, *temporaryPath);
  return TargetStatus::kWritten;
}

TargetStatus writeTargetFile(const fs::path& target, const WriteFunction& write) {
  const TargetPlace place = placeOf(target);
  const fs::path& file = place.file;
  if (fs::exists(place.status) && !fs::is_regular_file(place.status)) {
    return writeInPlace(file, write);
  }
  if (isKeptAsItIs(place)) return TargetStatus::kCannotCreate;

  std::optional<fs::path> replacing;
  if (fs::exists(place.status)) replacing = file;
  DurableFile temporary;
  const std::optional<fs::path> temporaryPath = createBeside(file, replacing, temporary);
  if (!temporaryPath) return TargetStatus::kCannotCreate;  // the folder takes no new file
  bool written = false;
  try {
    written = writeDurably(temporary, write);
  } catch (...) {
    removeTemporary(temporary, *temporaryPath);
    throw;
  }
  std::error_code renameError;
  if (written) fs::rename(*temporaryPath, file, renameError);
  if (!written || renameError) {
    removeTemporary(temporary, *temporaryPath);
    return TargetStatus::kWriteFailed;
  }
  syncFolder(file.parent_path());
  return TargetStatus::kWritten;
}

}  // namespace vellumar
