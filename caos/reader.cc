#include "caos/reader.h"

#include <algorithm>
#include <optional>
#include <string>

#include "coding/letter_case.h"

namespace vellumar {
namespace {

constexpr std::string_view kSeparators = ", \t\r\n\v\f";
// The comparisons of a condition, and what joins two of them.
constexpr std::string_view kComparisons[] = {"EQ", "NE", "LT", "GT", "LE", "GE", "BT",
                                             "BF", "=",  "<>", "<",  ">",  "<=", ">="};
constexpr std::string_view kJoins[] = {"AND", "OR"};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isNumber(std::string_view word) {
  if (!word.empty() && word.front() == '-') word.remove_prefix(1);
  return !word.empty() && std::all_of(word.begin(), word.end(), isDigit);
}

template <size_t N>
bool isOneOf(const std::string& upperWord, const std::string_view (&words)[N]) {
  return std::find(std::begin(words), std::end(words), upperWord) != std::end(words);
}

// Whether `name` is `prefix` or starts with `prefix` and a space: a form of that name, or of a
// longer name that starts with those words.
bool startsWithWords(std::string_view name, std::string_view prefix) {
  return name.substr(0, prefix.size()) == prefix &&
         (name.size() == prefix.size() || name[prefix.size()] == ' ');
}

class Reader {
 public:
  Reader(std::string_view script, Game game)
      : script_(script), forms_(formsOf(game)), variables_(variablesOf(game)) {}

  ScriptReading read() && {
    while (std::optional<Span> word = peekWord()) {
      if (!readStatement(*word)) skipToCommand();
    }
    return std::move(reading_);
  }

 private:
  // The next word from the reading position, without taking it: text in brackets whole, or
  // up to the next separator. Nothing at the end of the script, nor from an unclosed "[" on:
  // all that follows it would be its text.
  std::optional<Span> peekWord() {
    const size_t begin =
        std::min(script_.find_first_not_of(kSeparators, position_), script_.size());
    if (begin == script_.size()) return std::nullopt;
    if (script_[begin] != '[') {
      return Span{begin, std::min(script_.find_first_of(kSeparators, begin), script_.size())};
    }
    const size_t close = script_.find(']', begin);
    if (close != std::string_view::npos) return Span{begin, close + 1};
    if (!unclosedNoted_) {
      reading_.problems.push_back({ReadProblemKind::kUnclosedText, {begin, script_.size()}});
      unclosedNoted_ = true;
    }
    return std::nullopt;
  }

  std::string_view textOf(Span span) const { return span.of(script_); }

  bool isText(Span word) const { return script_[word.begin] == '['; }

  // The forms whose names start with the words `upperName`.
  std::pair<const CaosForm*, const CaosForm*> formsStartingWith(std::string_view upperName) const {
    const CaosForm* first = std::lower_bound(
        forms_.begin(), forms_.end(), upperName,
        [](const CaosForm& form, std::string_view name) { return form.name < name; });
    const CaosForm* last = first;
    while (last != forms_.end() && last->name.substr(0, upperName.size()) == upperName) ++last;
    return {first, last};
  }

  // The form named by the words from `first` on that the script uses in `role`, the longest
  // name first, with the span of its name; nothing when no such form is named there.
  std::optional<std::pair<const CaosForm*, Span>> formAt(Span first, CaosRole role) {
    if (isText(first)) return std::nullopt;
    std::string name = upperCase(textOf(first));
    Span nameSpan = first;
    std::optional<std::pair<const CaosForm*, Span>> found;
    const size_t start = position_;
    while (true) {
      const auto [begin, end] = formsStartingWith(name);
      bool longer = false;
      for (const CaosForm* form = begin; form != end; ++form) {
        if (form->name == name && (form->roles & role)) found = {{form, nameSpan}};
        if (form->name.size() > name.size() && startsWithWords(form->name, name)) longer = true;
      }
      if (!longer) break;
      position_ = nameSpan.end;
      const std::optional<Span> next = peekWord();
      if (!next || isText(*next)) break;
      name += ' ' + upperCase(textOf(*next));
      nameSpan.end = next->end;
    }
    position_ = start;
    return found;
  }

  // Whether some form of any role is named by the words from `first`.
  bool namesAnyForm(Span first) {
    return formAt(first, static_cast<CaosRole>(kCommandRole | kValueRole | kSettableRole))
        .has_value();
  }

  bool isVariable(std::string_view word) const {
    const std::string upper = upperCase(word);
    return std::any_of(variables_.begin(), variables_.end(), [&](const CaosVariable& variable) {
      const std::string_view digits =
          std::string_view(upper).substr(std::min(variable.prefix.size(), upper.size()));
      return upper.size() == variable.prefix.size() + variable.digits &&
             upper.compare(0, variable.prefix.size(), variable.prefix) == 0 &&
             std::all_of(digits.begin(), digits.end(), isDigit) &&
             std::stoul(std::string(digits)) <= variable.maxIndex;
    });
  }

  void skipToCommand() {
    while (std::optional<Span> word = peekWord()) {
      if (formAt(*word, kCommandRole)) return;
      position_ = word->end;
    }
  }

  bool readStatement(Span word) {
    const auto form = formAt(word, kCommandRole);
    if (!form) {
      reading_.problems.push_back({ReadProblemKind::kUnknownWord, word});
      position_ = word.end;
      return false;
    }
    statement_ = reading_.commands.size();
    return readCommand(form->first, kCommandRole, form->second, statement_);
  }

  // Reads the arguments of the command named at `name`, which the reading takes as its next.
  bool readCommand(const CaosForm* form, CaosRole role, Span name, size_t statement) {
    const size_t index = reading_.commands.size();
    reading_.commands.push_back({form, role, name, name, statement, {}});
    reading_.commands.back().arguments.reserve(form->paramCount);
    position_ = name.end;
    for (size_t param = 0; param < form->paramCount; ++param) {
      std::optional<CaosArgument> argument = readArgument(form, param, statement);
      if (!argument) return false;
      CaosCommand& command = reading_.commands[index];
      command.arguments.push_back(*argument);
      command.span.end = argument->span.end;
    }
    return true;
  }

  void noteProblem(ReadProblemKind kind, Span span, const CaosForm* form, size_t param) {
    reading_.problems.push_back({kind, span, form, param, statement_});
  }

  // The script ends where an argument belongs; after an unclosed "[", that is its problem.
  std::nullopt_t noteMissingAtEnd(const CaosForm* form, size_t param) {
    if (!unclosedNoted_) {
      noteProblem(ReadProblemKind::kMissingArgument, {script_.size(), script_.size()}, form, param);
    }
    return std::nullopt;
  }

  // The argument `param` of `form`, or nothing, with the problem noted.
  std::optional<CaosArgument> readArgument(const CaosForm* form, size_t param, size_t statement) {
    const std::optional<Span> word = peekWord();
    if (!word) return noteMissingAtEnd(form, param);
    switch (form->params[param].type) {
      case CaosType::kInteger:
      case CaosType::kAgent:
        return readValue(*word, false, form, param, statement);
      case CaosType::kAny:
        return readValue(*word, true, form, param, statement);
      case CaosType::kBracketString:
      case CaosType::kAnim:
        return takeIf(isText(*word), ArgumentKind::kText, *word, form, param);
      case CaosType::kVariable:
        return readSettable(*word, form, param, statement);
      case CaosType::kCondition:
        return readCondition(*word, form, param, statement);
      case CaosType::kToken:
      case CaosType::kPictDimensions:
      case CaosType::kHexadecimal:
      case CaosType::kString:
        break;
    }
    return takeIf(!isText(*word), ArgumentKind::kWord, *word, form, param);
  }

  std::optional<CaosArgument> takeIf(bool fits, ArgumentKind kind, Span word, const CaosForm* form,
                                     size_t param) {
    if (!fits) {
      noteProblem(ReadProblemKind::kWrongArgument, word, form, param);
      position_ = word.end;
      return std::nullopt;
    }
    position_ = word.end;
    return CaosArgument{kind, word, 0};
  }

  // A number, a variable, a command giving a value, or text where `textFits`.
  std::optional<CaosArgument> readValue(Span word, bool textFits, const CaosForm* form,
                                        size_t param, size_t statement) {
    if (isText(word)) return takeIf(textFits, ArgumentKind::kText, word, form, param);
    const std::string_view text = textOf(word);
    if (isNumber(text)) return takeIf(true, ArgumentKind::kNumber, word, form, param);
    if (isVariable(text)) return takeIf(true, ArgumentKind::kVariable, word, form, param);
    return readValueCommand(word, kValueRole, form, param, statement);
  }

  // A variable, or a command giving a value that the script may set.
  std::optional<CaosArgument> readSettable(Span word, const CaosForm* form, size_t param,
                                           size_t statement) {
    if (!isText(word) && isVariable(textOf(word))) {
      return takeIf(true, ArgumentKind::kVariable, word, form, param);
    }
    if (isText(word) || isNumber(textOf(word))) {
      return takeIf(false, ArgumentKind::kVariable, word, form, param);
    }
    return readValueCommand(word, kSettableRole, form, param, statement);
  }

  std::optional<CaosArgument> readValueCommand(Span word, CaosRole role, const CaosForm* form,
                                               size_t param, size_t statement) {
    if (const auto named = formAt(word, role)) {
      const size_t index = reading_.commands.size();
      if (!readCommand(named->first, role, named->second, statement)) return std::nullopt;
      return CaosArgument{ArgumentKind::kValueCommand, reading_.commands[index].span, index};
    }
    // A command word in an argument's place means the argument is missing: the statement
    // ends before it, and the reading goes on from it.
    if (namesAnyForm(word)) {
      noteProblem(ReadProblemKind::kMissingArgument, word, form, param);
    } else {
      noteProblem(ReadProblemKind::kUnknownWord, word, form, param);
      position_ = word.end;
    }
    return std::nullopt;
  }

  // value comparison value, then more of them after "and" or "or".
  std::optional<CaosArgument> readCondition(Span word, const CaosForm* form, size_t param,
                                            size_t statement) {
    Span whole{word.begin, word.begin};
    while (true) {
      if (!readComparedValue(form, param, statement, &whole)) return std::nullopt;
      const std::optional<Span> comparison = peekWord();
      if (!comparison) return noteMissingAtEnd(form, param);
      if (isText(*comparison) || !isOneOf(upperCase(textOf(*comparison)), kComparisons)) {
        noteProblem(ReadProblemKind::kWrongArgument, *comparison, form, param);
        return std::nullopt;
      }
      position_ = comparison->end;
      if (!readComparedValue(form, param, statement, &whole)) return std::nullopt;
      const std::optional<Span> join = peekWord();
      if (!join || isText(*join) || !isOneOf(upperCase(textOf(*join)), kJoins)) break;
      position_ = join->end;
    }
    return CaosArgument{ArgumentKind::kCondition, whole, 0};
  }

  // One side of a comparison, which extends `whole`.
  bool readComparedValue(const CaosForm* form, size_t param, size_t statement, Span* whole) {
    const std::optional<Span> word = peekWord();
    if (!word) {
      noteMissingAtEnd(form, param);
      return false;
    }
    const std::optional<CaosArgument> value = readValue(*word, false, form, param, statement);
    if (value) whole->end = value->span.end;
    return value.has_value();
  }

  std::string_view script_;
  Rows<CaosForm> forms_;
  Rows<CaosVariable> variables_;
  size_t position_ = 0;
  bool unclosedNoted_ = false;
  size_t statement_ = 0;  // the index of the command at the top being read
  ScriptReading reading_;
};

}  // namespace

ScriptReading readScript(std::string_view script, Game game) { return Reader(script, game).read(); }

}  // namespace vellumar
