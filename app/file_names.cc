#include "app/file_names.h"

#include <climits>
#include <clocale>
#include <cwchar>
#include <system_error>

namespace vellumar {

void useSystemFileNames() {
#ifdef _WIN32
  // The narrow-to-wide conversion of std::filesystem follows LC_CTYPE; "" is the user's locale,
  // whose code page is the ANSI code page that fopen reads names in.
  std::setlocale(LC_CTYPE, "");
#endif
}

std::optional<std::filesystem::path> pathOfArgument(const std::string& argument) {
  try {
    return std::filesystem::path(argument);
  } catch (const std::filesystem::filesystem_error&) {  // bytes the code page does not define
    return std::nullopt;
  }
}

std::filesystem::file_status statusOfArgument(const std::string& argument) {
  const std::optional<std::filesystem::path> path = pathOfArgument(argument);
  std::error_code error;
  return path ? std::filesystem::status(*path, error) : std::filesystem::file_status();
}

std::optional<std::string> argumentOfPath(const std::filesystem::path& path) {
#ifdef _WIN32
  // The library's own narrow form of a path is not in the ANSI code page there: the C library
  // converts back as it converted the arguments (useSystemFileNames).
  std::string text;
  std::mbstate_t state{};
  char bytes[MB_LEN_MAX];
  for (const wchar_t c : path.native()) {
    const size_t length = std::wcrtomb(bytes, c, &state);
    if (length == static_cast<size_t>(-1)) return std::nullopt;  // not in the code page
    text.append(bytes, length);
  }
  return text;
#else
  return path.string();  // names are bytes
#endif
}

std::string folderPartOf(const std::string& argument) {
  const std::optional<std::filesystem::path> path = pathOfArgument(argument);
  if (!path) return {};
  // The file name as typed is the shortest end of the argument that names it; no byte is taken
  // for a separator by itself, as the second byte of a double-byte character may be one.
  const std::filesystem::path name = path->filename();
  for (size_t start = argument.size() + 1; start-- > 0;) {
    const std::optional<std::filesystem::path> end = pathOfArgument(argument.substr(start));
    if (end && end->native() == name.native()) return argument.substr(0, start);
  }
  return {};
}

std::string fileNameOf(const std::string& argument) {
  return argument.substr(folderPartOf(argument).size());
}

std::string stemOf(const std::string& argument) {
  const std::string name = fileNameOf(argument);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool openInputFile(const std::string& argument, std::ifstream& stream) {
  const std::optional<std::filesystem::path> path = pathOfArgument(argument);
  // Only a regular file ends: a device such as /dev/zero never does, and opening a FIFO waits
  // for a writer that may never come.
  std::error_code error;
  if (!path || !std::filesystem::is_regular_file(*path, error)) return false;
  stream.open(*path, std::ios::binary);
  return stream.is_open();
}

namespace {

// The bytes from the stream's position to its end as it stands, or 0 when it cannot tell.
size_t lengthLeft(std::ifstream& stream) {
  const std::streampos start = stream.tellg();
  if (start == std::streampos(-1) || !stream.seekg(0, std::ios::end)) return 0;
  const std::streamoff rest = stream.tellg() - start;
  stream.seekg(start);
  return rest > 0 ? static_cast<size_t>(rest) : 0;
}

}  // namespace

bool readToEnd(std::ifstream& stream, std::string* bytes) {
  // A file of known length goes straight into memory taken at once; whatever else there is
  // (a pipe, a file still growing) follows in chunks.
  const size_t held = bytes->size();
  const size_t length = lengthLeft(stream);
  bytes->resize(held + length);
  stream.read(bytes->data() + held, static_cast<std::streamsize>(length));
  bytes->resize(held + static_cast<size_t>(stream.gcount()));
  char chunk[64 * 1024];
  while (stream.read(chunk, sizeof chunk) || stream.gcount() > 0) {
    bytes->append(chunk, static_cast<size_t>(stream.gcount()));
  }
  return stream.eof() && !stream.bad();
}

}  // namespace vellumar
