// Letter case as the project compares file names and script words: ASCII letters only, so that
// the other bytes of any code page (or the wide characters of a Windows path) stay as they are.

#ifndef VELLUMAR_CODING_LETTER_CASE_H_
#define VELLUMAR_CODING_LETTER_CASE_H_

#include <string>
#include <string_view>

namespace vellumar {

// `text` (a std::string, or a path's native string) with A to Z made a to z.
template <typename Text>
Text lowerCase(Text text) {
  for (auto& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<typename Text::value_type>(c - 'A' + 'a');
  }
  return text;
}

// A copy of `text` in lower case.
inline std::string lowerCase(std::string_view text) { return lowerCase(std::string(text)); }

// A copy of `text` with a to z made A to Z, as the script tables name commands.
inline std::string upperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace vellumar

#endif  // VELLUMAR_CODING_LETTER_CASE_H_
