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

// What is at the path `argument` names, following links: the player named it. The status of
// no file when the argument names none.
std::filesystem::file_status statusOfArgument(const std::string& argument);

// `path` as an argument would name it, in the system's code page, or nothing when the code page
// cannot write it: the way back from pathOfArgument.
std::optional<std::string> argumentOfPath(const std::filesystem::path& path);

// The folder part of `argument` as typed, up to and with its last separator (or a drive's colon,
// as in "C:ball.cob"), or "" when it names a file of the current folder. std::filesystem tells
// the parts, as the system does.
std::string folderPartOf(const std::string& argument);

// The file name of `argument` without its folder part.
std::string fileNameOf(const std::string& argument);

// The file name of `argument` without its extension, as "ball" for "game/ball.cob".
std::string stemOf(const std::string& argument);

// Opens the file that `argument` names for reading in binary mode; false when it cannot, or when
// it names no regular file (a folder, a device, a FIFO), so that every read of it ends.
bool openInputFile(const std::string& argument, std::ifstream& stream);

// Appends the rest of the opened `stream` to `bytes`; false when reading fails before the end.
// Memory exhaustion raises std::bad_alloc.
bool readToEnd(std::ifstream& stream, std::string* bytes);

}  // namespace vellumar

#endif  // VELLUMAR_APP_FILE_NAMES_H_
