#include "web/windows1252.h"

#include <array>
#include <cstdint>

namespace vellumar {
namespace {

// The characters of the bytes 0x80 to 0x9F; every other byte is the character of its own number.
constexpr std::array<char32_t, 32> kCharactersFrom0x80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

char32_t characterOf(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kCharactersFrom0x80[byte - 0x80] : char32_t{byte};
}

void appendUtf8(char32_t c, std::string* text) {
  if (c < 0x80) {
    *text += static_cast<char>(c);
  } else if (c < 0x800) {
    *text += static_cast<char>(0xC0 | (c >> 6));
    *text += static_cast<char>(0x80 | (c & 0x3F));
  } else {  // the code page's characters all lie below 0x10000
    *text += static_cast<char>(0xE0 | (c >> 12));
    *text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The next character of the UTF-8 `text` from `*at`, which moves past it; nothing for a sequence
// that is not UTF-8's shortest form of a character.
std::optional<char32_t> nextCharacter(std::string_view text, size_t* at) {
  const auto lead = static_cast<unsigned char>(text[(*at)++]);
  if (lead < 0x80) return lead;
  const size_t following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (following == 0 || lead >= 0xF8 || text.size() - *at < following) return std::nullopt;
  char32_t c = lead & (0x3F >> following);
  for (size_t i = 0; i < following; ++i) {
    const auto next = static_cast<unsigned char>(text[(*at)++]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  constexpr std::array<char32_t, 4> kSmallest = {0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[following] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return std::nullopt;
  return c;
}

std::optional<char> byteOf(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c < 0x100)) return static_cast<char>(c);
  for (size_t i = 0; i < kCharactersFrom0x80.size(); ++i) {
    if (kCharactersFrom0x80[i] == c) return static_cast<char>(0x80 + i);
  }
  return std::nullopt;
}

}  // namespace

std::string utf8FromWindows1252(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const char byte : bytes) appendUtf8(characterOf(static_cast<unsigned char>(byte)), &text);
  return text;
}

std::optional<std::string> windows1252FromUtf8(std::string_view text) {
  std::string bytes;
  for (size_t at = 0; at < text.size();) {
    const std::optional<char32_t> c = nextCharacter(text, &at);
    const std::optional<char> byte = c ? byteOf(*c) : std::nullopt;
    if (!byte) return std::nullopt;
    bytes += *byte;
  }
  return bytes;
}

}  // namespace vellumar
