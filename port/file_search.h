// Finding on disk the files a port offers: the command line's part of the port, kept apart
// from the scanner and the assembly, which never touch the file system.

#ifndef VELLUMAR_PORT_FILE_SEARCH_H_
#define VELLUMAR_PORT_FILE_SEARCH_H_

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vellumar {

// The file named `name` in any letter case in the first of `folders`, in order, that holds
// one, or nothing. A name that several files of one folder match in different letter cases
// (on a system that tells them apart) is the least of them, byte by byte, so that a run never
// depends on the order a folder lists its files in. A folder that cannot be read holds none.
std::optional<std::filesystem::path> findFile(const std::vector<std::filesystem::path>& folders,
                                              const std::string& name);

}  // namespace vellumar

#endif  // VELLUMAR_PORT_FILE_SEARCH_H_
