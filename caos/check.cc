/*
 * Compares a CAOS script, already read into commands, with what Creatures 2 expects, and produces
 * finding lines and text edits. Checker first turns each reading problem into a line, then visits
 * every command. SNDV and CLAS have their own rewrites; every other form is looked up in the
 * Creatures 2 table, and each argument whose parameter has a meaning (chemical, event, family and
 * genus, touch, ATTR bits) is compared label by label between the two games' tables. Findings
 * carry the offset where their span begins and are stably sorted into script order, and edits are
 * sorted by start so that applyEdits can splice them into the text.
 */
#include "caos/check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "coding/letter_case.h"

namespace vellumar {
namespace {

// shownText keeps at most this many non-space characters and then adds "...".
constexpr size_t kShownLength = 60;

bool isLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string quoted(std::string_view label) { return "\"" + std::string(label) + "\""; }

// A whole number as written in the script; nothing for one too long to be any game's number.
std::optional<int64_t> numberOf(std::string_view text) {
  // A lone "-" leaves nothing once its sign is removed, so it gives no number.
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  // Twelve digits at most keep value * 10 well inside int64_t; "-42" gives -42.
  if (text.empty() || text.size() > 12) return std::nullopt;
  int64_t value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return negative ? -value : value;
}

std::string_view labelIn(Rows<NumberLabel> labels, int64_t number) {
  // The binary search needs each table sorted by number. A number with no row gives an empty
  // label, which sameMeaning and differentMeaning treat as no label.
  const NumberLabel* found =
      std::lower_bound(labels.begin(), labels.end(), number,
                       [](const NumberLabel& row, int64_t n) { return row.number < n; });
  return found != labels.end() && found->number == number ? found->label : std::string_view();
}

std::string_view genusLabel(Game game, int64_t family, int64_t genus) {
  const Rows<GenusLabel> rows = genusOf(game);
  // The genus tables are searched in order for the first row matching both family and genus.
  const GenusLabel* found = std::find_if(rows.begin(), rows.end(), [&](const GenusLabel& row) {
    return row.family == family && row.genus == genus;
  });
  return found == rows.end() ? std::string_view() : found->label;
}

// Letters and digits of `label`, in lower case.
std::string letters(std::string_view label) {
  std::string kept;
  std::copy_if(label.begin(), label.end(), std::back_inserter(kept), isLetterOrDigit);
  return lowerCase(std::move(kept));
}

// Whether two labels mean the same: equal but for case, spaces and punctuation, or the letters
// of one all found in order in the other ("Pickup" in "Picked-Up", "Extra West" in "Extra Go
// West", "Mover" in "Mover (Vehicle)"). A label and no label never mean the same.
bool sameMeaning(std::string_view first, std::string_view second) {
  std::string a = letters(first);
  std::string b = letters(second);
  // Two empty labels mean the same; one empty label and one filled label never do.
  if (a.empty() || b.empty()) return a.empty() && b.empty();
  if (a.size() > b.size()) std::swap(a, b);
  // Counts how many letters of the shorter one occur in order in the longer. "Pickup" against
  // "Picked-Up" matches p, i, c, k, then u, p: 6 of 6.
  size_t found = 0;
  for (char c : b) {
    if (found < a.size() && a[found] == c) ++found;
  }
  return found == a.size();
}

// What a BHVR touch value means in Creatures 2, where the values are bits: the labels of its
// bits joined, or nothing when a bit has none.
std::string creatures2Touch(int64_t value) {
  const Rows<NumberLabel> labels = bhvrTouchOf(Game::kCreatures2);
  // Zero, negative values and values above 0xFF are not split into bits and are looked up whole.
  if (value <= 0 || value > 0xFF) return std::string(labelIn(labels, value));
  std::string joined;
  // For example, 5 joins the labels of bits 1 and 4 with " & ". Any set bit without a label makes
  // the whole meaning empty.
  for (int64_t bit = 1; bit <= value; bit <<= 1) {
    if (!(value & bit)) continue;
    const std::string_view label = labelIn(labels, bit);
    if (label.empty()) return {};
    joined += (joined.empty() ? "" : " & ") + std::string(label);
  }
  return joined;
}

// "<what> is "A" in Creatures 1 but "B" in Creatures 2", for labels that differ in meaning.
std::string differentMeaning(const std::string& what, std::string_view c1, std::string_view c2) {
  const auto meaning = [](std::string_view label) {
    return label.empty() ? std::string("nothing") : quoted(label);
  };
  return what + " is " + meaning(c1) + " in Creatures 1 but " + meaning(c2) + " in Creatures 2";
}

std::string roleName(CaosRole role) {
  switch (role) {
    case kCommandRole:
      return "command";
    case kValueRole:
      return "value";
    case kSettableRole:
      // The settable role, like any value not listed, falls through to "value to set".
      break;
  }
  return "value to set";
}

// The Creatures 2 form of the name of `form` that takes `role`, or nothing.
const CaosForm* lookUpCreatures2Form(const CaosForm& form, CaosRole role) {
  const Rows<CaosForm> c2 = formsOf(Game::kCreatures2);
  // The Creatures 2 table must be sorted by name. Among rows that share the name, the last one
  // whose roles include `role` is the one returned.
  const CaosForm* named =
      std::lower_bound(c2.begin(), c2.end(), form.name,
                       [](const CaosForm& row, std::string_view n) { return row.name < n; });
  const CaosForm* used = nullptr;
  for (const CaosForm* f = named; f != c2.end() && f->name == form.name; ++f) {
    if (f->roles & role) used = f;
  }
  return used;
}

// The same for a Creatures 1 form, looked up once for every form and role: on long scripts the
// lookup by name would be most of the check's time.
const CaosForm* creatures2Form(const CaosForm& form, CaosRole role) {
  // Built on the first call, with one row per Creatures 1 form in that table's order; the three
  // slots hold the command, value and settable lookups.
  static const std::vector<std::array<const CaosForm*, 3>> known = [] {
    std::vector<std::array<const CaosForm*, 3>> table;
    for (const CaosForm& c1 : formsOf(Game::kCreatures1)) {
      table.push_back({lookUpCreatures2Form(c1, kCommandRole), lookUpCreatures2Form(c1, kValueRole),
                       lookUpCreatures2Form(c1, kSettableRole)});
    }
    return table;
  }();
  const Rows<CaosForm> c1 = formsOf(Game::kCreatures1);
  const std::less<const CaosForm*> before;  // a total order, whichever table `form` is in
  // std::less orders any two pointers, even pointers into different arrays, so a form outside the
  // Creatures 1 table is detected and looked up directly.
  if (before(&form, c1.begin()) || !before(&form, c1.end())) {
    return lookUpCreatures2Form(form, role);
  }
  // Any role other than command or value uses the settable slot.
  const size_t slot = role == kCommandRole ? 0 : role == kValueRole ? 1 : 2;
  return known[static_cast<size_t>(&form - c1.begin())][slot];
}

class Checker {
 public:
  Checker(std::string_view script, const ScriptReading& reading, std::string_view scriptName)
      : script_(script), reading_(reading), scriptName_(scriptName) {}

  // Callable only on an rvalue because it moves result_ out, so a Checker is used once, as
  // checkScript does.
  ScriptCheck check() && {
    for (const ReadProblem& problem : reading_.problems) noteProblem(problem);
    for (const CaosCommand& command : reading_.commands) checkCommand(command);
    // stable_sort keeps lines at the same offset in the order they were noted, so reading problems
    // come before command findings there.
    std::stable_sort(placed_.begin(), placed_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [place, finding] : placed_) result_.findings.push_back(std::move(finding));
    // applyEdits walks the edits from left to right, so they are ordered by where they start.
    std::sort(result_.edits.begin(), result_.edits.end(),
              [](const ScriptEdit& a, const ScriptEdit& b) { return a.span.begin < b.span.begin; });
    return std::move(result_);
  }

 private:
  std::string_view textOf(Span span) const { return span.of(script_); }

  std::string whereOf(Span span) const {
    const std::string shown = shownText(textOf(span));
    // A span that shows no text leaves only the script's name.
    return shown.empty() ? scriptName_ : scriptName_ + ": " + shown;
  }

  // A finding about `span`: the lines come in the order of the script.
  void place(Span span, FindingKind kind, std::string what) {
    placed_.push_back({span.begin, {kind, whereOf(span), std::move(what)}});
  }

  // The where of a command's findings: a statement's few findings share it.
  void note(FindingKind kind, const CaosCommand& command, std::string what) {
    const Span statement = reading_.commands[command.statement].span;
    // lastStatement_ starts as {1, 0}, whose begin lies after its end, so the first note always
    // computes its where.
    if (statement.begin != lastStatement_.begin || statement.end != lastStatement_.end) {
      lastStatement_ = statement;
      lastWhere_ = whereOf(statement);
    }
    placed_.push_back({statement.begin, {kind, lastWhere_, std::move(what)}});
  }

  // The edit and its line are recorded together, so every change to the text has a line that
  // reports it.
  void noteFix(const CaosCommand& command, Span span, std::string replacement, std::string what) {
    result_.edits.push_back({span, std::move(replacement)});
    note(FindingKind::kScriptFix, command, std::move(what));
  }

  void noteProblem(const ReadProblem& problem) {
    const std::string word = quoted(shownText(textOf(problem.span)));
    std::string what;
    switch (problem.kind) {
      case ReadProblemKind::kUnknownWord:
        what = word +
               " is no Creatures 1 command or value; the check reads on from the next "
               "command";
        break;
      case ReadProblemKind::kMissingArgument:
        what = std::string(problem.form->name) + " lacks its " +
               std::string(problem.form->params[problem.param].name) +
               " argument; the check reads on from the next command";
        break;
      case ReadProblemKind::kWrongArgument:
        what = word + " cannot be the " + std::string(problem.form->params[problem.param].name) +
               " argument of " + std::string(problem.form->name) +
               "; the check reads on from the next command";
        break;
      case ReadProblemKind::kUnclosedText:
        what = "a \"[\" is never closed; the check reads no further";
        break;
    }
    Span span = problem.span;
    // The line for an unclosed "[" shows only that character instead of the rest of the script.
    if (problem.kind == ReadProblemKind::kUnclosedText) span.end = span.begin + 1;  // the "["
    // A problem tied to a form is reported at the whole statement that holds it.
    if (problem.form) span = reading_.commands[problem.statement].span;
    place(span, FindingKind::kScriptCheck, std::move(what));
  }

  // The argument's number, or nothing with a line saying the check cannot judge it.
  std::optional<int64_t> literal(const CaosCommand& command, size_t index, std::string_view what) {
    const CaosArgument& argument = command.arguments[index];
    // A literal too long for numberOf gives nothing, and in that case no line is written either.
    if (argument.kind == ArgumentKind::kNumber) return numberOf(textOf(argument.span));
    note(FindingKind::kScriptCheck, command,
         std::string(what) + " is given by " + shownText(textOf(argument.span)) +
             ", which the check cannot judge");
    return std::nullopt;
  }

  void checkCommand(const CaosCommand& command) {
    const std::string_view name = command.form->name;
    // SNDV and CLAS return before checkForm and the argument checks; SETV with two arguments gets
    // the ATTR check and then the usual ones.
    if (name == "SNDV") return checkSndv(command);
    if (name == "CLAS") return checkClas(command);
    if (name == "SETV" && command.arguments.size() == 2) checkSetValue(command);
    checkForm(command);
    for (size_t i = 0; i < command.arguments.size(); ++i) {
      switch (command.form->params[i].meaning) {
        case CaosMeaning::kChemical:
          checkChemical(command, i);
          break;
        case CaosMeaning::kEvent:
          checkEvent(command, i);
          break;
        case CaosMeaning::kFamily:
          // A family is checked only when a genus follows it, and checkGenus reads both of those
          // arguments.
          if (i + 1 < command.arguments.size() &&
              command.form->params[i + 1].meaning == CaosMeaning::kGenus) {
            checkGenus(command, i);
          }
          break;
        case CaosMeaning::kBhvrTouch:
          checkTouch(command, i);
          break;
        case CaosMeaning::kNone:
        case CaosMeaning::kSpriteFile:
        case CaosMeaning::kSound:
        case CaosMeaning::kGenus:
          break;
      }
    }
  }

  static std::string formShown(const CaosCommand& command) {
    return std::string(command.form->name) + " " + roleName(command.role);
  }

  // Whether Creatures 2 has the form as the script uses it, with the same arguments.
  void checkForm(const CaosCommand& command) {
    const CaosForm& form = *command.form;
    const CaosForm* used = creatures2Form(form, command.role);
    if (!used) {
      note(FindingKind::kScriptCheck, command,
           "Creatures 2 has no " + formShown(command) + "; the script will not run there");
      return;
    }
    // Only the argument count and each argument's type are compared, position by position.
    const bool sameParams =
        used->paramCount == form.paramCount &&
        std::equal(form.params, form.params + form.paramCount, used->params,
                   [](const CaosParam& a, const CaosParam& b) { return a.type == b.type; });
    if (!sameParams) {
      note(FindingKind::kScriptCheck, command,
           "Creatures 2 takes " + std::to_string(used->paramCount) + " arguments for " +
               formShown(command) + ", not " + std::to_string(form.paramCount) +
               "; the script will not run there");
    }
  }

  void checkChemical(const CaosCommand& command, size_t index) {
    const std::optional<int64_t> number = literal(command, index, "a chemical");
    // Chemical 0 is never judged.
    if (!number || *number == 0) return;
    const Span span = command.arguments[index].span;
    const Rows<ChemicalMapping> map = chemicalMap();
    const ChemicalMapping* mapping =
        std::find_if(map.begin(), map.end(),
                     [&](const ChemicalMapping& row) { return row.c1Number == *number; });
    const std::string_view c2Label = labelIn(chemicalsOf(Game::kCreatures2), *number);
    const std::string shown = "chemical " + std::to_string(*number);
    // A number that the mapping lacks is reported only when Creatures 2 gives it a label.
    if (mapping == map.end()) {
      if (!c2Label.empty()) {
        note(FindingKind::kScriptCheck, command, differentMeaning(shown, "", c2Label));
      }
      return;
    }
    const std::string named = shown + " (" + std::string(mapping->c1Name) + ")";
    if (mapping->c2Number == *number) return;
    // A mapping to a non-negative number becomes an edit of the argument; a row mapping 5 to 7
    // would turn the argument "5" into "7". A negative number means there is no counterpart.
    if (mapping->c2Number >= 0) {
      const std::string c2Number = std::to_string(mapping->c2Number);
      noteFix(command, span, c2Number, named + " -> " + c2Number + ", its number in Creatures 2");
      return;
    }
    // STIM forms deliver the chemical through a stimulus, so there a missing chemical means the
    // stimulus gives nothing.
    const bool stimulus = command.form->name.substr(0, 4) == "STIM";
    std::string consequence =
        stimulus ? "the stimulus gives nothing" : "the number names no chemical there";
    if (!c2Label.empty())
      consequence = "there " + std::to_string(*number) + " is " + quoted(c2Label);
    note(FindingKind::kScriptCheck, command,
         named + " does not exist in Creatures 2; " + consequence);
  }

  void checkEvent(const CaosCommand& command, size_t index) {
    const std::optional<int64_t> number = literal(command, index, "the event");
    if (!number) return;
    const std::string_view c1 = labelIn(eventsOf(Game::kCreatures1), *number);
    const std::string_view c2 = labelIn(eventsOf(Game::kCreatures2), *number);
    if (sameMeaning(c1, c2)) return;
    note(FindingKind::kScriptCheck, command,
         differentMeaning("event " + std::to_string(*number), c1, c2) +
             ", so the script runs at another moment, or never");
  }

  void checkGenusOf(const CaosCommand& command, int64_t family, int64_t genus) {
    const std::string_view c1 = genusLabel(Game::kCreatures1, family, genus);
    const std::string_view c2 = genusLabel(Game::kCreatures2, family, genus);
    if (sameMeaning(c1, c2)) return;
    note(FindingKind::kScriptCheck, command,
         differentMeaning(
             "classifier genus " + std::to_string(family) + " " + std::to_string(genus), c1, c2) +
             ", and creatures treat it as that");
  }

  void checkGenus(const CaosCommand& command, size_t index) {
    // Both literals are asked for first, so each argument that is not a number gets its own line
    // even when the other one failed.
    const std::optional<int64_t> family = literal(command, index, "the family");
    const std::optional<int64_t> genus = literal(command, index + 1, "the genus");
    if (family && genus) checkGenusOf(command, *family, *genus);
  }

  void checkTouch(const CaosCommand& command, size_t index) {
    const std::optional<int64_t> value = literal(command, index, "the BHVR touch value");
    if (!value) return;
    const std::string_view c1 = labelIn(bhvrTouchOf(Game::kCreatures1), *value);
    const std::string c2 = creatures2Touch(*value);
    if (sameMeaning(c1, c2)) return;
    note(FindingKind::kScriptCheck, command,
         differentMeaning("BHVR touch value " + std::to_string(*value), c1, c2));
  }

  // setv of ATTR: each bit set whose meaning differs.
  void checkSetValue(const CaosCommand& command) {
    const CaosArgument& target = command.arguments[0];
    // The check applies only when the value set is a command whose valueList is "Attributes".
    if (target.kind != ArgumentKind::kValueCommand ||
        reading_.commands[target.command].form->valueList != "Attributes") {
      return;
    }
    const std::optional<int64_t> value = literal(command, 1, "the ATTR value");
    // Values outside 0 to 65535 are passed over with no line.
    if (!value || *value < 0 || *value > 0xFFFF) return;
    // For example, 6 has its bits 2 and 4 compared one at a time, each giving its own line when
    // the meanings differ.
    for (int64_t bit = 1; bit <= *value; bit <<= 1) {
      if (!(*value & bit)) continue;
      const std::string_view c1 = labelIn(attributeBitsOf(Game::kCreatures1), bit);
      const std::string_view c2 = labelIn(attributeBitsOf(Game::kCreatures2), bit);
      if (!sameMeaning(c1, c2)) {
        note(FindingKind::kScriptCheck, command,
             differentMeaning("ATTR bit " + std::to_string(bit), c1, c2));
      }
    }
  }

  // sndv [x] -> snde x, for x a 4-letter name: Creatures 2 plays sounds with snde.
  void checkSndv(const CaosCommand& command) {
    if (command.arguments.size() != 1) return;
    const std::string_view text = textOf(command.arguments[0].span);
    // Drops the first and last characters, the brackets: "[abcd]" gives "abcd".
    const std::string_view inside = text.substr(1, text.size() - 2);
    if (inside.size() == 4 && std::all_of(inside.begin(), inside.end(), isLetterOrDigit)) {
      // The edit replaces the whole command span, so the bracketed argument goes with it.
      noteFix(command, command.span, "snde " + std::string(inside),
              "sndv " + std::string(text) + " -> snde " + std::string(inside) +
                  ", as Creatures 2 plays a sound");
      return;
    }
    note(FindingKind::kScriptCheck, command,
         "Creatures 2 plays sounds with snde and a 4-letter name, and " + shownText(text) +
             " is not one; the script may not run there");
  }

  // setv clas N -> setv cls2 F G S, for N a whole classifier: Creatures 2 objects set their
  // classifier with cls2. Every other use of clas is a check line.
  void checkClas(const CaosCommand& command) {
    const CaosCommand& statement = reading_.commands[command.statement];
    // The clas counts as set only when it is, by address, the first argument of a two-argument
    // SETV in its own statement.
    const bool set = statement.form->name == "SETV" && statement.arguments.size() == 2 &&
                     statement.arguments[0].kind == ArgumentKind::kValueCommand &&
                     &reading_.commands[statement.arguments[0].command] == &command;
    if (!set) {
      note(FindingKind::kScriptCheck, command,
           "Creatures 2 objects set and read their classifier with cls2, not clas; the script "
           "may not run there");
      return;
    }
    // The classifier is SETV's second argument, not an argument of clas.
    const std::optional<int64_t> value = literal(statement, 1, "the classifier");
    if (!value) return;
    if (*value < 0 || *value > 0xFFFFFFFF || (*value & 0xFF) != 0) {
      note(FindingKind::kScriptCheck, command,
           "clas " + std::to_string(*value) +
               " is no whole classifier (family, genus and species, lowest byte 0), so it "
               "cannot become cls2; the script may not run in Creatures 2");
      return;
    }
    // For example, 33882880 is 2 << 24 | 5 << 16 | 3 << 8, which gives family 2, genus 5 and
    // species 3.
    const int64_t family = *value >> 24;
    const int64_t genus = (*value >> 16) & 0xFF;
    const int64_t species = (*value >> 8) & 0xFF;
    const std::string cls2 = "cls2 " + std::to_string(family) + " " + std::to_string(genus) + " " +
                             std::to_string(species);
    // The span runs from clas to the end of the value, so "setv clas 33882880" becomes "setv cls2
    // 2 5 3".
    noteFix(command, {command.span.begin, statement.arguments[1].span.end}, cls2,
            "clas " + std::to_string(*value) + " -> " + cls2 +
                ", as Creatures 2 objects set their classifier");
    // The new classifier's genus is then compared between the games like any other genus.
    checkGenusOf(command, family, genus);
  }

  std::string_view script_;
  const ScriptReading& reading_;
  std::string scriptName_;
  // The offset is the start of the span, used only for sorting.
  std::vector<std::pair<size_t, Finding>> placed_;  // each finding and where its span begins
  // The empty where for the cached statement; note fills it once a statement is met.
  Span lastStatement_{1, 0};                        // no statement's span
  std::string lastWhere_;
  ScriptCheck result_;
};

}  // namespace

std::string findingLine(const Finding& finding) {
  switch (finding.kind) {
    case FindingKind::kScriptCheck:
      return "Script check (" + finding.where + "): " + finding.what;
    case FindingKind::kScriptFix:
      return "Script fix (" + finding.where + "): " + finding.what;
    case FindingKind::kObjectFix:
      break;
  }
  // Object fix lines carry no where, and so does any kind not listed above.
  return "Object fix: " + finding.what;
}

std::string objectScriptName(std::string_view script, const ScriptReading& reading,
                             size_t ordinal) {
  if (!reading.commands.empty()) {
    const CaosCommand& first = reading.commands.front();
    // A first command "scrp 2 5 3 1" names the script "object script 2 5 3 1"; any other script is
    // named by its ordinal.
    const bool numbered =
        first.form->name == "SCRP" && first.arguments.size() == 4 &&
        std::all_of(first.arguments.begin(), first.arguments.end(),
                    [](const CaosArgument& a) { return a.kind == ArgumentKind::kNumber; });
    if (numbered) {
      std::string name = "object script";
      for (const CaosArgument& argument : first.arguments) {
        name += " " + shownText(argument.span.of(script));
      }
      return name;
    }
  }
  return "object script number " + std::to_string(ordinal);
}

ScriptCheck checkScript(std::string_view script, const ScriptReading& reading,
                        std::string_view scriptName) {
  return Checker(script, reading, scriptName).check();
}

std::string applyEdits(std::string_view script, const std::vector<ScriptEdit>& edits) {
  std::string edited;
  edited.reserve(script.size());
  size_t done = 0;
  for (const ScriptEdit& edit : edits) {
    // Copies the text between the previous edit's end and this edit's start, then adds the
    // replacement.
    edited.append(script.substr(done, edit.span.begin - done));
    edited += edit.replacement;
    done = edit.span.end;
  }
  edited.append(script.substr(done));
  return edited;
}

std::string shownText(std::string_view text) {
  std::string shown;
  bool space = false;
  for (char c : text) {
    // Runs of spaces and of the characters from \t to \r become one space. Leading runs are
    // dropped, and trailing runs are dropped because a space is added only before a following
    // character.
    if (c == ' ' || (c >= '\t' && c <= '\r')) {
      space = !shown.empty();
      continue;
    }
    // "..." is added only when more than 60 characters that are not spaces are present.
    if (shown.size() >= kShownLength) return shown + "...";
    if (space) shown += ' ';
    space = false;
    // Bytes outside printable ASCII, such as those of accented letters, show as '?'.
    shown += c >= 0x20 && c < 0x7F ? c : '?';
  }
  return shown;
}

}  // namespace vellumar
