// The one way the program turns a command-line argument into the name of a file.
//
// Windows hands a program its arguments in the system's ANSI code page, and the C library opens
// files by reading them that way. std::filesystem, though, turns a narrow string into a path
// through the C library's current locale, which is "C" until the program sets it: the same
// argument could then name one file when opened and another when compared or removed. So every
// file operation on an argument goes through pathOfArgument, after useSystemFileNames.

#ifndef VELLUMAR_APP_FILE_NAMES_H_
#define VELLUMAR_APP_FILE_NAMES_H_

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace vellumar {

// Makes pathOfArgument read arguments as the system does; main calls it before anything else.
// On Windows that is the user's ANSI code page; elsewhere names are bytes and nothing changes.
void useSystemFileNames();

// The path that `argument` names, or nothing when the argument is not a name in the system's
// code page: such an argument names no file that can be opened or created.
std::optional<std::filesystem::path> pathOfArgument(const std::string& argument);

// Opens the file that `argument` names for reading in binary mode; false when it cannot. A
// folder is not a file that can be read.
bool openInputFile(const std::string& argument, std::ifstream& stream);

// Appends the rest of the opened `stream` to `bytes`; false when reading fails before the end.
// Memory exhaustion raises std::bad_alloc.
bool readToEnd(std::ifstream& stream, std::string* bytes);

}  // namespace vellumar

#endif  // VELLUMAR_APP_FILE_NAMES_H_
