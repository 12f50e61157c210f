/*
 * Finds the files scripts use from their words alone, with no reading of the scripts. scanScripts
 * passes each script in order to scanScript, which splits it with wordsOf and looks for "new:"
 * followed by a sprite class and a word, or a sound command followed by a word. Each such word
 * goes to one UseCollector, which sorts it by isPlainFileName into a file use or a non-file word,
 * each kept once in the order met.
 */
#include "port/script_scan.h"

#include <algorithm>
#include <cstddef>

#include "c2cob/c2cob.h"  // C2Dependency
#include "coding/letter_case.h"

namespace vellumar {
namespace {

// Commas separate words as whitespace does, so "new:,simp,ball" gives three words.
constexpr std::string_view kSeparators = ", \t\r\n\v\f";
constexpr std::string_view kNewCommand = "new:";
constexpr std::string_view kSpriteClasses[] = {"simp", "comp", "vhcl", "bkbd",
                                               "scen", "cbtn", "lift"};
constexpr std::string_view kSoundCommands[] = {"snde", "sndc", "sndl", "sndq", "sndv", "plds"};
constexpr std::string_view kDeviceNames[] = {"con", "prn", "aux", "nul"};
constexpr std::string_view kNumberedDeviceNames[] = {"com", "lpt"};
constexpr std::string_view kForbiddenCharacters = "<>:\"/\\|?*";

// The second word must already be lower-case; only the first is lower-cased.
bool equalsIgnoringCase(std::string_view word, std::string_view lowerWord) {
  return lowerCase(word) == lowerWord;
}

template <size_t N>
bool isOneOf(std::string_view word, const std::string_view (&lowerWords)[N]) {
  const std::string lower = lowerCase(word);
  return std::find(std::begin(lowerWords), std::end(lowerWords), lower) != std::end(lowerWords);
}

std::vector<std::string_view> wordsOf(std::string_view script) {
  std::vector<std::string_view> words;
  for (size_t start = script.find_first_not_of(kSeparators); start != std::string_view::npos;) {
    // find_first_of gives npos past the last word, and the min turns it into the script's end, so
    // the last word runs to the end; a script of separators only gives no words.
    const size_t end = std::min(script.find_first_of(kSeparators, start), script.size());
    words.push_back(script.substr(start, end - start));
    start = script.find_first_not_of(kSeparators, end);
  }
  return words;
}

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
  return lower.size() == 4 && lower[3] >= '1' && lower[3] <= '9' &&
         isOneOf(std::string_view(lower).substr(0, 3), kNumberedDeviceNames);
}

// Collects each file once and each non-file word once, in the order met.
class UseCollector {
 public:
  void take(uint16_t type, std::string_view command, std::string_view word) {
    if (!isPlainFileName(word)) {
      const bool known = std::any_of(uses_.nonFileWords.begin(), uses_.nonFileWords.end(),
                                     [&](const NonFileWord& met) { return met.word == word; });
      if (!known) uses_.nonFileWords.push_back({std::string(command), std::string(word)});
      return;
    }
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

void scanScript(std::string_view script, UseCollector* collector) {
  const std::vector<std::string_view> words = wordsOf(script);
  for (size_t i = 0; i < words.size(); ++i) {
    // The check i + 2 < size needs the file word to exist: "new: simp" at the very end of a script
    // is passed over.
    if (equalsIgnoringCase(words[i], kNewCommand) && i + 2 < words.size() &&
        isOneOf(words[i + 1], kSpriteClasses)) {
      // The command keeps its words as written, so "NEW: Simp 12" reports "NEW: Simp" with its
      // non-file word.
      const std::string command = std::string(words[i]) + ' ' + std::string(words[i + 1]);
      collector->take(C2Dependency::kSprite, command, words[i + 2]);
      // Skipping the class and the file word keeps the word from being read as a command itself:
      // in "new: simp snde" the word snde names a sprite file and starts nothing.
      i += 2;
    } else if (isOneOf(words[i], kSoundCommands) && i + 1 < words.size()) {
      // Brackets are not parsed here, so "sndv [boom]" hands over "[boom]", which isPlainFileName
      // refuses as bracketed text and the collector keeps as a non-file word.
      collector->take(C2Dependency::kSound, words[i], words[i + 1]);
      i += 1;
    }
  }
}

}  // namespace

bool isPlainFileName(std::string_view word) {
  if (word.empty() || word == "." || word == ".." || word.back() == '.') return false;
  if (word.front() == '[' || isNumber(word) || isDeviceName(word)) return false;
  return std::none_of(word.begin(), word.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 ||
           kForbiddenCharacters.find(c) != std::string_view::npos;
  });
}

ScriptUses scanScripts(const std::vector<std::string_view>& scripts) {
  UseCollector collector;
  for (std::string_view script : scripts) scanScript(script, &collector);
  return std::move(collector).uses();
}

}  // namespace vellumar
