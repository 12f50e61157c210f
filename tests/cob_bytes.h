// Builds Creatures 1 and Creatures 2 object files byte by byte for the tests.

#ifndef VELLUMAR_TESTS_COB_BYTES_H_
#define VELLUMAR_TESTS_COB_BYTES_H_

#include <cstdint>
#include <string>
#include <vector>

#include "coding/little_endian.h"

namespace vellumar::testing {

inline std::string u16le(uint16_t value) {
  std::string bytes(2, '\0');
  encodeU16(bytes.data(), value);
  return bytes;
}

inline std::string u32le(uint32_t value) {
  std::string bytes(4, '\0');
  encodeU32(bytes.data(), value);
  return bytes;
}

// The shortest length prefix for `text` followed by its bytes.
inline std::string countedString(const std::string& text) {
  if (!text.empty() && text.size() < 0xFF) return static_cast<char>(text.size()) + text;
  return "\xFF" + u16le(static_cast<uint16_t>(text.size())) + text;
}

// The 22-byte header of a source object: the two words, three zero longs, the two script counts
// and a zero word.
inline std::string c1HeaderBytes(uint16_t headWord1, uint16_t headWord2, uint16_t objectScriptCount,
                                 uint16_t injectionScriptCount) {
  return u16le(headWord1) + u16le(headWord2) + u32le(0) + u32le(0) + u32le(0) +
         u16le(objectScriptCount) + u16le(injectionScriptCount) + u16le(0);
}

// The fixed part of a source picture: the u32 width and height fields and the unused word.
inline std::string c1PictureHeadBytes(uint32_t widthField, uint32_t heightField) {
  return u32le(widthField) + u32le(heightField) + u16le(0);
}

// The parts of a source object, in the order they are stored.
struct C1CobParts {
  uint16_t headWord1 = 1;
  uint16_t headWord2 = 0x0102;
  std::vector<std::string> objectScripts;
  std::vector<std::string> injectionScripts;
  uint32_t widthField = 0;  // u32 on disk; only the low 16 bits count
  uint32_t heightField = 0;
  std::string pixels;
  std::string title;

  // The whole file; each counted string with its shortest prefix.
  std::string bytes() const {
    std::string file =
        c1HeaderBytes(headWord1, headWord2, static_cast<uint16_t>(objectScripts.size()),
                      static_cast<uint16_t>(injectionScripts.size()));
    for (const std::string& script : objectScripts) file += countedString(script);
    for (const std::string& script : injectionScripts) file += countedString(script);
    file += c1PictureHeadBytes(widthField, heightField) + pixels;
    return file + countedString(title);
  }
};

// The parts of a converted object, in the order they are stored; the title is stored twice.
struct C2CobParts {
  uint16_t agentWord = 0x0102;
  std::string title;
  std::vector<std::string> injectionScripts = {""};
  std::string removeScript;
  std::vector<std::string> objectScripts;
  std::string imageFile = "pets.s16";
  uint16_t width = 0;
  uint16_t height = 0;
  std::string pixels;  // 2 bytes a pixel, the last row first, as stored

  // The whole file, its block length computed from the parts.
  std::string bytes() const {
    const std::string nul(1, '\0');
    std::string block = u16le(agentWord) + std::string(4 + 4 + 16, '\0');
    block += title + nul + title + nul;
    for (const std::string& script : injectionScripts) block += script + nul;
    block += removeScript + nul + u16le(static_cast<uint16_t>(objectScripts.size()));
    for (const std::string& script : objectScripts) block += script + nul;
    block += u32le(1) + imageFile + nul + u16le(width) + u16le(height) + pixels;
    return "cob2agnt" + u32le(static_cast<uint32_t>(block.size())) + block;
  }
};

// A small source: the title "Ball", the given injection scripts, no object scripts, a 0 x 0
// picture. As a remover, its first injection script is the remove script.
inline C1CobParts smallSource(const std::vector<std::string>& injectionScripts = {"inject"}) {
  C1CobParts source;
  source.injectionScripts = injectionScripts;
  source.title = "Ball";
  return source;
}

// The file converted from a source shaped like smallSource() with image file "pets.s16".
inline std::string smallTarget(const std::string& title, const std::string& injectionScript,
                               const std::string& removeScript) {
  C2CobParts target;
  target.title = title;
  target.injectionScripts = {injectionScript};
  target.removeScript = removeScript;
  return target.bytes();
}

}  // namespace vellumar::testing

#endif  // VELLUMAR_TESTS_COB_BYTES_H_
