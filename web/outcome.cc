/*
 * Turns an Outcome into the JSON text the page reads. Small writers turn each kind of item into an
 * object, list joins them into arrays, and quoted escapes every text; picture colours are left
 * out. It also builds the name a written file is given.
 */
#include "web/outcome.h"

#include <cstdio>

namespace vellumar {
namespace {

// A JSON string of `text`, UTF-8 as every text of an outcome.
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
    // A comma goes before every item but the first, since the result holds only the bracket until
    // one item is written.
    if (result.size() > 1) result += ",";
    result += write(item);
  }
  return result + "]";
}

std::string usedFileJson(const UsedFile& file) {
  return "{\"kind\":" + quoted(file.kind) + ",\"wantedName\":" + quoted(file.wantedName) +
         ",\"storedName\":" + quoted(file.storedName) + ",\"givenName\":" + quoted(file.givenName) +
         ",\"count\":" + std::to_string(file.count) + "}";
}

std::string checkLineJson(const CheckLine& line) {
  return "{\"kind\":" + quoted(line.kind) + ",\"line\":" + quoted(line.line) + "}";
}

std::string pictureGroupJson(const PictureGroup& group) {
  return "{\"name\":" + quoted(group.name) + ",\"images\":" + std::to_string(group.images) + "}";
}

std::string pictureJson(const Picture& picture) {
  return "{\"group\":" + quoted(picture.group) + ",\"width\":" + std::to_string(picture.width) +
         ",\"height\":" + std::to_string(picture.height) + "}";
}

}  // namespace

std::string Outcome::reportJson() const {
  return std::string("{\"converted\":") + (converted ? "true" : "false") +
         ",\"refusal\":" + quoted(refusal) + ",\"saveName\":" + quoted(saveName) +
         ",\"outputSize\":" + std::to_string(outputSize) + ",\"objectName\":" + quoted(objectName) +
         ",\"notes\":" + list(notes, quoted) +
         ",\"checkLines\":" + list(checkLines, checkLineJson) +
         ",\"usedFiles\":" + list(usedFiles, usedFileJson) +
         ",\"pictureGroups\":" + list(pictureGroups, pictureGroupJson) +
         ",\"pictures\":" + list(pictures, pictureJson) + "}";
}

std::string withExtension(const std::string& name, std::string_view extension) {
  const size_t dot = name.find_last_of('.');
  // A dot at the start belongs to the name: with extension ".x", ".cob" gives ".cob.x" while
  // "a.b.cob" gives "a.b.x", and a name with no dot just has it added.
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  return stem + std::string(extension);
}

}  // namespace vellumar
