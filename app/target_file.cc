#include "app/target_file.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <string>

namespace vellumar {
namespace {

namespace fs = std::filesystem;

using WriteFunction = std::function<bool(std::ostream&)>;

constexpr int kMostLinksFollowed = 40;  // as many as Linux follows in one path
constexpr int kTemporaryNameTries = 100;
constexpr char kTemporarySuffix[] = ".vellumar-tmp";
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

// Eight hexadecimal digits that differ from name to name and from run to run.
std::string randomPart() {
  static std::mt19937 generator{std::random_device{}()};
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(generator() & 0xFFFFFFFF));
  return digits;
}

// A name beside `file` that nothing has yet, such as "ball2.cob.1a2b3c4d.vellumar-tmp": a user
// who finds one (after a power cut, say) can tell what it was. The standard library cannot
// create a file only when it is new (not before C++23), so a file made under the same name
// between this check and the opening would be overwritten: the random part makes that unlikely.
std::optional<fs::path> unusedNameBeside(const fs::path& file) {
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    fs::path name = file.filename();
    name += "." + randomPart() + kTemporarySuffix;
    const fs::path candidate = file.parent_path() / name;
    std::error_code error;
    if (fs::symlink_status(candidate, error).type() == fs::file_type::not_found) {
      return candidate;
    }
  }
  return std::nullopt;
}

void removeIfRegularFile(const fs::path& path) {
  std::error_code error;
  if (fs::is_regular_file(fs::symlink_status(path, error))) fs::remove(path, error);
}

// Runs `write` on the open `output` and closes it; true when every byte went out. On failure the
// file at `path` is removed if it is a regular file, also before anything that `write` throws
// goes on.
bool writeAndClose(std::ofstream& output, const fs::path& path, const WriteFunction& write) {
  bool written = false;
  try {
    written = write(output);
    output.close();
  } catch (...) {
    output.close();
    removeIfRegularFile(path);
    throw;
  }
  if (written && !output.fail()) return true;
  removeIfRegularFile(path);
  return false;
}

TargetStatus writeInPlace(const fs::path& file, const WriteFunction& write) {
  std::ofstream output(file, kWriteMode);
  if (!output.is_open()) return TargetStatus::kCannotCreate;
  return writeAndClose(output, file, write) ? TargetStatus::kWritten : TargetStatus::kWriteFailed;
}

// Gives the complete `temporary` the permission bits of the file it replaces, if any, and
// renames it over `file`.
bool moveOver(const fs::path& temporary, const fs::path& file) {
  std::error_code error;
  const fs::file_status replaced = fs::status(file, error);
  if (fs::exists(replaced)) {
    fs::permissions(temporary, replaced.permissions(), error);
    if (error) return false;
  }
  fs::rename(temporary, file, error);
  return !error;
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

  const std::optional<fs::path> temporary = unusedNameBeside(file);
  std::ofstream output;
  if (temporary) output.open(*temporary, kWriteMode);
  if (!output.is_open()) return writeInPlace(file, write);  // the folder takes no new file
  if (!writeAndClose(output, *temporary, write)) return TargetStatus::kWriteFailed;
  if (moveOver(*temporary, file)) return TargetStatus::kWritten;
  removeIfRegularFile(*temporary);
  return TargetStatus::kWriteFailed;
}

}  // namespace vellumar
