// Finding files in folders by name, for the files the port takes by itself: a sprite file, a
// sound or a remover beside the object or in the folders given, and the objects of a folder.
// Such a file is the player's own only as a regular file of the folder: a symbolic link could
// name any file on the system (a key, a document) that the new object would then carry to
// whoever the player shares it with, and a device or a FIFO has no end. Those are skipped and
// listed, so that the program can say so.

#ifndef VELLUMAR_APP_FOUND_FILES_H_
#define VELLUMAR_APP_FOUND_FILES_H_

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vellumar {

enum class SkipReason {
  kSymbolicLink,
  kNotAFile,  // a folder, a device, a FIFO
};

struct SkippedFile {
  std::filesystem::path path;
  SkipReason reason;
};

struct FileSearch {
  std::optional<std::filesystem::path> found;
  std::vector<SkippedFile> skipped;  // entries of the name passed over, in name order
};

// The regular file named `name` in any letter case in `folder`. Of several spellings of the name
// (on a system that tells them apart) the least, byte by byte, is taken, so that a run never
// depends on the order a folder lists its files in; the entries of that name that are no regular
// file are skipped. A folder that cannot be read holds none.
FileSearch findInFolder(const std::filesystem::path& folder, const std::string& name);

struct FolderFiles {
  std::vector<std::filesystem::path> files;  // in name order
  std::vector<SkippedFile> skipped;
};

// The regular files of `folder` whose names end in `extension` (such as ".cob") in any letter
// case, and the entries of such names that were skipped.
FolderFiles filesInFolder(const std::filesystem::path& folder, const std::string& extension);

}  // namespace vellumar

#endif  // VELLUMAR_APP_FOUND_FILES_H_
