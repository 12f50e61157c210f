// Reading a script command by command, as a game's table of command forms says (caos/tables.h).
//
// A script is CAOS text: words separated by white space and commas, in any letter case. A
// command is its name, one or more words ("inst", "new: simp"), then its arguments, each as its
// form's table says: a number (-12), text in brackets ([hello], which may hold spaces and
// commas), a word (a sprite file's name), a variable (var0, obv2), a command that gives a value
// with its own arguments (targ, chem 4), or, for doif and untl, values compared (var0 eq 1 and
// attr ne 0).
//
// Every command and every argument keeps its byte range in the script, so that a fix replaces
// exactly the bytes of a number or a word and leaves every other byte as it was.
//
// What cannot be read is a problem in the reading, never an exception: the reader notes it and
// goes on from the next word that starts a command.

#ifndef VELLUMAR_CAOS_READER_H_
#define VELLUMAR_CAOS_READER_H_

#include <cstddef>
#include <string_view>
#include <vector>

#include "caos/tables.h"

namespace vellumar {

// The bytes [begin, end) of a script.
struct Span {
  size_t begin = 0;
  size_t end = 0;

  std::string_view of(std::string_view script) const { return script.substr(begin, end - begin); }
};

enum class ArgumentKind : uint8_t {
  kNumber,        // a whole number as written: 12, -3
  kText,          // text in brackets; the span holds the brackets
  kWord,          // a word where the form takes one (a sprite file's or a sound's name, a label)
  kVariable,      // var0 ... var9, obv0 ... obv2
  kValueCommand,  // a command giving a value; CaosArgument::command is its index
  kCondition,     // values compared; the value commands inside are read as commands too
};

struct CaosArgument {
  ArgumentKind kind = ArgumentKind::kNumber;
  Span span;
  size_t command = 0;  // for kValueCommand: its index in ScriptReading::commands
};

struct CaosCommand {
  const CaosForm* form = nullptr;
  CaosRole role = kCommandRole;  // how the script uses it: as a command, a value, a value set
  Span name;                     // its name as written, every word of it
  Span span;                     // the name and every argument read
  size_t statement = 0;          // the index of the command at the top that holds it, or its own
  std::vector<CaosArgument> arguments;  // one for each of its form's params when read whole
};

enum class ReadProblemKind : uint8_t {
  kUnknownWord,      // a word that no command of the game has, where a command or value belongs
  kMissingArgument,  // the script ends, or a command that gives no value stands, where a
                     // command's argument belongs
  kWrongArgument,    // an argument of another kind than the form takes (text for a number)
  kUnclosedText,     // a "[" with no "]" after it
};

struct ReadProblem {
  ReadProblemKind kind = ReadProblemKind::kUnknownWord;
  Span span;                       // the word met, or the end of the script
  const CaosForm* form = nullptr;  // for an argument: the command that takes it,
  size_t param = 0;                // which of its params,
  size_t statement = 0;            // and the index of the command at the top being read
};

struct ScriptReading {
  // In the order they start: a value command comes after the command that takes it.
  std::vector<CaosCommand> commands;
  std::vector<ReadProblem> problems;  // in the order met
};

// Reads `script` with the forms of `game`.
ScriptReading readScript(std::string_view script, Game game);

}  // namespace vellumar

#endif  // VELLUMAR_CAOS_READER_H_
