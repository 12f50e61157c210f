#include "web/outcome.h"

#include <cstdio>

namespace vellumar {
namespace {

// A JSON string of `text`, whose bytes are taken as UTF-8, as the page decodes them.
std::string quoted(const std::string& text) {
  std::string result = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      result += '\\';
      result += c;
    } else if (byte < 0x20) {
      char escaped[7];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      result += escaped;
    } else {
      result += c;
    }
  }
  return result + "\"";
}

template <typename Item, typename Write>
std::string list(const std::vector<Item>& items, Write write) {
  std::string result = "[";
  for (const Item& item : items) {
    if (result.size() > 1) result += ",";
    result += write(item);
  }
  return result + "]";
}

std::string usedFileJson(const UsedFile& file) {
  return "{\"kind\":" + quoted(file.kind) + ",\"name\":" + quoted(file.storedName) +
         ",\"packed\":" + (file.packed ? "true" : "false") +
         ",\"count\":" + std::to_string(file.count) + "}";
}

std::string pictureJson(const Picture& picture) {
  return "{\"group\":" + quoted(picture.group) + ",\"width\":" + std::to_string(picture.width) +
         ",\"height\":" + std::to_string(picture.height) + "}";
}

}  // namespace

std::string Outcome::reportJson() const {
  return std::string("{\"converted\":") + (converted ? "true" : "false") +
         ",\"refusal\":" + quoted(refusal) + ",\"saveName\":" + quoted(saveName) +
         ",\"objectName\":" + quoted(objectName) + ",\"notes\":" + list(notes, quoted) +
         ",\"usedFiles\":" + list(usedFiles, usedFileJson) +
         ",\"pictures\":" + list(pictures, pictureJson) +
         ",\"outputSize\":" + std::to_string(output.size()) + "}";
}

std::string withExtension(const std::string& name, std::string_view extension) {
  const size_t dot = name.find_last_of('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  return stem + std::string(extension);
}

}  // namespace vellumar
