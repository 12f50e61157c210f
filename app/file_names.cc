#include "app/file_names.h"

#include <clocale>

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

bool openInputFile(const std::string& argument, std::ifstream& stream) {
  const std::optional<std::filesystem::path> path = pathOfArgument(argument);
  std::error_code error;
  if (!path || std::filesystem::is_directory(*path, error)) return false;
  stream.open(*path, std::ios::binary);
  return stream.is_open();
}

bool readToEnd(std::ifstream& stream, std::string* bytes) {
  // Memory for the whole file at once, when its length can be told, rather than in steps that
  // copy what was read so far.
  const std::streampos start = stream.tellg();
  if (start != std::streampos(-1)) {
    if (stream.seekg(0, std::ios::end)) {
      const std::streamoff rest = stream.tellg() - start;
      if (rest > 0) bytes->reserve(bytes->size() + static_cast<size_t>(rest));
    }
    stream.clear();
    stream.seekg(start);
  }
  char chunk[64 * 1024];
  while (stream.read(chunk, sizeof chunk) || stream.gcount() > 0) {
    bytes->append(chunk, static_cast<size_t>(stream.gcount()));
  }
  return stream.eof() && !stream.bad();
}

}  // namespace vellumar
