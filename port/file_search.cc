/*
 * Looks for a file by a case-insensitive name across several folders, in order. Each folder is
 * read with error codes, so an unreadable folder yields no match instead of throwing. findFile
 * lowers the wanted name once, and findInFolder compares each entry's lowered name with it,
 * keeping only regular files and, among several matches, the name that sorts first byte by byte.
 */
#include "port/file_search.h"

#include <algorithm>
#include <system_error>

namespace vellumar {
namespace {

// Lowers only ASCII A to Z. All other bytes, such as those of a multibyte name, stay as they are,
// so names that differ only in non-ASCII letter case do not match.
std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return text;
}

// The name of `entry` as the system's code page writes it, or nothing when it has none there.
std::optional<std::string> nameOf(const std::filesystem::directory_entry& entry) {
  try {
    return entry.path().filename().string();
  } catch (const std::system_error&) {
    return std::nullopt;
  }
}

std::optional<std::filesystem::path> findInFolder(const std::filesystem::path& folder,
                                                  const std::string& lowerName) {
  std::error_code error;
  std::optional<std::filesystem::path> found;
  std::optional<std::string> foundName;
  // Both opening and advancing report into error, and the loop stops at the first one. A match
  // already found before a later error is still returned.
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::optional<std::string> name = nameOf(*entry);
    std::error_code typeError;
    // Passing typeError keeps is_regular_file from throwing, so an entry whose type cannot be read
    // is skipped.
    if (!name || lowerCase(*name) != lowerName || !entry->is_regular_file(typeError)) continue;
    // Keeps the least name by std::string comparison; for example, "Ball.spr" wins over "ball.spr"
    // because 'B' is less than 'b'.
    if (!foundName || *name < *foundName) {
      found = entry->path();
      foundName = name;
    }
  }
  return found;
}

}  // namespace

std::optional<std::filesystem::path> findFile(const std::vector<std::filesystem::path>& folders,
                                              const std::string& name) {
  const std::string lowerName = lowerCase(name);
  for (const std::filesystem::path& folder : folders) {
    // The first folder with any match wins, even when a later folder holds a name that sorts
    // earlier.
    if (std::optional<std::filesystem::path> found = findInFolder(folder, lowerName)) return found;
  }
  return std::nullopt;
}

}  // namespace vellumar
