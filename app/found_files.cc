#include "app/found_files.h"

#include <algorithm>
#include <system_error>

#include "app/file_names.h"
#include "coding/letter_case.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace vellumar {
namespace {

namespace fs = std::filesystem;

// The entries of `folder` whose names, in lower case, `wanted` accepts, in name order.
template <typename Wanted>
std::vector<fs::directory_entry> entriesIn(const fs::path& folder, const Wanted& wanted) {
  std::vector<std::pair<std::string, fs::directory_entry>> named;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::optional<std::string> name = argumentOfPath(entry->path().filename());
    if (name && wanted(lowerCase(*name))) named.emplace_back(*name, *entry);
  }
  std::sort(named.begin(), named.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<fs::directory_entry> entries;
  for (auto& [name, entry] : named) entries.push_back(std::move(entry));
  return entries;
}

// Whether `entry`, whose own status is `status`, is a link to another file.
bool isLink(const fs::directory_entry& entry, const fs::file_status& status) {
#ifdef _WIN32
  // The C runtime behind std::filesystem follows a Windows link (a symbolic link or a junction,
  // both reparse points) as if it were the file it names; the entry's attributes tell one.
  const DWORD attributes = GetFileAttributesW(entry.path().c_str());
  return fs::is_symlink(status) ||
         (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT));
#else
  (void)entry;
  return fs::is_symlink(status);
#endif
}

// Why `entry` is not a file of the player's own, or nothing when it is one. A folder is not
// reported: a name is never looked for as a folder.
std::optional<SkipReason> skipReasonOf(const fs::directory_entry& entry, bool* isFolder) {
  std::error_code error;
  const fs::file_status status = entry.symlink_status(error);
  *isFolder = fs::is_directory(status);
  if (isLink(entry, status)) return SkipReason::kSymbolicLink;
  if (!fs::is_regular_file(status)) return SkipReason::kNotAFile;
  return std::nullopt;
}

// Sorts `entries` into the regular files and those skipped, up to the first `most` files.
void takeFiles(const std::vector<fs::directory_entry>& entries, size_t most,
               std::vector<fs::path>* files, std::vector<SkippedFile>* skipped) {
  for (const fs::directory_entry& entry : entries) {
    if (files->size() == most) return;
    bool isFolder = false;
    const std::optional<SkipReason> reason = skipReasonOf(entry, &isFolder);
    if (!reason) {
      files->push_back(entry.path());
    } else if (!isFolder) {
      skipped->push_back({entry.path(), *reason});
    }
  }
}

}  // namespace

FileSearch findInFolder(const fs::path& folder, const std::string& name) {
  const std::string lowerName = lowerCase(name);
  const auto entries =
      entriesIn(folder, [&lowerName](const std::string& entry) { return entry == lowerName; });
  FileSearch search;
  std::vector<fs::path> files;
  takeFiles(entries, 1, &files, &search.skipped);
  if (!files.empty()) search.found = files.front();
  return search;
}

FolderFiles filesInFolder(const fs::path& folder, const std::string& extension) {
  const std::string lowerExtension = lowerCase(extension);
  const auto entries = entriesIn(folder, [&lowerExtension](const std::string& entry) {
    return entry.size() > lowerExtension.size() &&
           entry.compare(entry.size() - lowerExtension.size(), std::string::npos, lowerExtension) ==
               0;
  });
  FolderFiles listing;
  takeFiles(entries, entries.size(), &listing.files, &listing.skipped);
  return listing;
}

}  // namespace vellumar
