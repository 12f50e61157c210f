/*
 * Finds the sprite files and sounds that read scripts use. filesOfScripts hands each script with
 * its reading to collectFiles, which picks the arguments whose parameter the table marks as a
 * sprite file or a sound and passes their words to one UseCollector. The collector keeps each
 * word, by isPlainFileName, as a file use or a non-file word, so the order of the scripts given
 * sets the order of first use.
 */
#include "port/script_files.h"

#include <algorithm>
#include <cstddef>

#include "c2cob/c2cob.h"  // C2Dependency
#include "caos/check.h"   // shownText
#include "coding/letter_case.h"

namespace vellumar {
namespace {

// Lower-case, as isOneOf compares a lower-cased word with them; isDeviceName matches only the part
// before the first dot, so "NUL.x" counts as nul.
constexpr std::string_view kDeviceNames[] = {"con", "prn", "aux", "nul"};
constexpr std::string_view kNumberedDeviceNames[] = {"com", "lpt"};
constexpr std::string_view kForbiddenCharacters = "<>:\"/\\|?*";

template <size_t N>
bool isOneOf(std::string_view word, const std::string_view (&lowerWords)[N]) {
  const std::string lower = lowerCase(word);
  return std::find(std::begin(lowerWords), std::end(lowerWords), lower) != std::end(lowerWords);
}

// An optional sign, then digits, with at most one point that has digits on both sides: "+12.5" is
// a number, "1." and ".5" are not, and "1.2.3" fails because "2.3" still holds a point.
bool isNumber(std::string_view word) {
  if (!word.empty() && (word.front() == '-' || word.front() == '+')) word.remove_prefix(1);
  const size_t point = word.find('.');
  const auto digits = [](std::string_view part) {
    return !part.empty() &&
           std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  return point == std::string_view::npos
             ? digits(word)
             : digits(word.substr(0, point)) && digits(word.substr(point + 1));
}

bool isDeviceName(std::string_view word) {
  const std::string lower = lowerCase(word.substr(0, word.find('.')));
  if (isOneOf(lower, kDeviceNames)) return true;
  // COM1 to COM9 and LPT1 to LPT9 only; "com0" and "com10" stay plain names.
  return lower.size() == 4 && lower[3] >= '1' && lower[3] <= '9' &&
         isOneOf(std::string_view(lower).substr(0, 3), kNumberedDeviceNames);
}

// Collects each file once and each non-file word once, in the order met.
class UseCollector {
 public:
  void take(uint16_t type, std::string_view command, std::string_view word) {
    // Non-file words are matched as written, so the first command met with a word is the one
    // reported.
    if (!isPlainFileName(word)) {
      const bool known = std::any_of(uses_.nonFileWords.begin(), uses_.nonFileWords.end(),
                                     [&](const NonFileWord& met) { return met.word == word; });
      if (!known) uses_.nonFileWords.push_back({std::string(command), std::string(word)});
      return;
    }
    // Files match on type and lower-cased word: "Ball" and "ball" as sprites are one use, but one
    // word used as a sprite and as a sound gives two.
    FileUse use{type, lowerCase(word)};
    const bool known = std::any_of(uses_.files.begin(), uses_.files.end(), [&](const FileUse& met) {
      return met.type == use.type && met.word == use.word;
    });
    if (!known) uses_.files.push_back(std::move(use));
  }

  ScriptUses uses() && { return std::move(uses_); }

 private:
  ScriptUses uses_;
};

// Each word in an argument that the table marks as a sprite file or a sound.
void collectFiles(std::string_view script, const ScriptReading& reading, UseCollector* collector) {
  for (const CaosCommand& command : reading.commands) {
    for (size_t i = 0; i < command.arguments.size(); ++i) {
      const CaosMeaning meaning = command.form->params[i].meaning;
      if (meaning != CaosMeaning::kSpriteFile && meaning != CaosMeaning::kSound) continue;
      const CaosArgument& argument = command.arguments[i];
      std::string_view word = argument.span.of(script);
      // A text argument's span includes its delimiters, which this drops: "[boom]" gives "boom".
      if (argument.kind == ArgumentKind::kText) word = word.substr(1, word.size() - 2);
      collector->take(
          meaning == CaosMeaning::kSpriteFile ? C2Dependency::kSprite : C2Dependency::kSound,
          shownText(command.name.of(script)), word);
    }
  }
}

}  // namespace

bool isPlainFileName(std::string_view word) {
  if (word.empty() || word == "." || word == ".." || word.back() == '.') return false;
  if (word.front() == '[' || isNumber(word) || isDeviceName(word)) return false;
  return std::none_of(word.begin(), word.end(), [](char c) {
    // Cast first so bytes of 0x80 and above, negative as a signed char, are not refused as control
    // characters.
    return static_cast<unsigned char>(c) < 0x20 ||
           kForbiddenCharacters.find(c) != std::string_view::npos;
  });
}

ScriptUses filesOfScripts(const std::vector<std::string_view>& scripts,
                          const std::vector<ScriptReading>& readings) {
  UseCollector collector;
  for (size_t i = 0; i < scripts.size(); ++i) collectFiles(scripts[i], readings[i], &collector);
  return std::move(collector).uses();
}

}  // namespace vellumar
