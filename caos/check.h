// The check of a Creatures 1 script against Creatures 2, and the fixes that are sure.
//
// Each finding is one line of plain ASCII:
//   Script check (<where>): <what>   something that works otherwise, or not at all, in Creatures 2
//   Script fix (<where>): <what>     a change made to the script
//   Object fix: <what>               a change made to the object's fields (made by port/)
// <where> names the script and the command as written: "install script: setv clas 34931712",
// "object script 2 21 4 1: stim writ targ 0 0 0 0 102 100 0 0 0 0 0 0".
//
// The check reads the tables of both games (caos/tables.h). It finds:
// - a command form that Creatures 2 lacks, or takes with other arguments;
// - an event number, classifier genus, ATTR bit or BHVR touch value whose meaning differs
//   between the games (labels that differ only in wording, "Picked-Up" and "Pickup", mean the
//   same);
// - a chemical with no Creatures 2 chemical of the same name;
// - such a value that is not a number written in the script, which it cannot judge;
// - what the reader could not read.
// It fixes, changing only the bytes of the number or the words it replaces:
// - a chemical number, to the number of the Creatures 2 chemical of the same name;
// - setv clas N, N a whole classifier (F<<24 | G<<16 | S<<8), to setv cls2 F G S;
// - sndv [x], x a 4-letter name, to snde x.

#ifndef VELLUMAR_CAOS_CHECK_H_
#define VELLUMAR_CAOS_CHECK_H_

#include <string>
#include <string_view>
#include <vector>

#include "caos/reader.h"

namespace vellumar {

enum class FindingKind {
  kScriptCheck,
  kScriptFix,
  kObjectFix,
};

struct Finding {
  FindingKind kind = FindingKind::kScriptCheck;
  std::string where;  // empty for an object fix
  std::string what;
};

// The finding's line, as above.
std::string findingLine(const Finding& finding);

// A fix's change: the bytes of `span` become `replacement`.
struct ScriptEdit {
  Span span;
  std::string replacement;
};

struct ScriptCheck {
  std::vector<Finding> findings;  // in the order of the commands
  std::vector<ScriptEdit> edits;  // one or more for each fix, in script order, none overlapping
};

// The name of an object script in the lines: "object script F G S E" from its first command
// when that is scrp with four numbers, otherwise "object script number <ordinal>" (from 1).
std::string objectScriptName(std::string_view script, const ScriptReading& reading, size_t ordinal);

// Checks `script`, which `reading` read with the Creatures 1 forms; `scriptName` is its name in
// the lines ("install script").
ScriptCheck checkScript(std::string_view script, const ScriptReading& reading,
                        std::string_view scriptName);

// `script` with the edits made.
std::string applyEdits(std::string_view script, const std::vector<ScriptEdit>& edits);

// The command or word `text` as the lines show it: runs of white space as one space, any other
// byte that is not printable ASCII as "?", and at most 60 characters, then "...".
std::string shownText(std::string_view text);

}  // namespace vellumar

#endif  // VELLUMAR_CAOS_CHECK_H_
