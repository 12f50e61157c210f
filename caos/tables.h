// The facts of the Creatures 1 and Creatures 2 script languages that the reader and the check use:
// each game's command forms with their arguments, its variables, and what its chemical, event,
// classifier genus, ATTR and BHVR numbers mean. They come from the tables in caos/data/, which
// the build turns into caos_tables.cc (caos/generate_tables.py): one place to change a fact.
//
// Names are upper case, as in the tables ("NEW: SIMP"); scripts may write them in any case.

#ifndef VELLUMAR_CAOS_TABLES_H_
#define VELLUMAR_CAOS_TABLES_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vellumar {

enum class Game { kCreatures1, kCreatures2 };

// What an argument is written as.
enum class CaosType : uint8_t {
  kInteger,         // a number, a variable or a value command
  kToken,           // a word, such as a sprite file's name
  kBracketString,   // text in brackets: [hello]
  kAnim,            // an animation in brackets: [0120]
  kAgent,           // a variable or a value command that gives an object
  kAny,             // a number, a variable, a value command or text in brackets
  kCondition,       // values compared: var0 eq 1 and var1 ne 2
  kVariable,        // a variable, or a value command that can be set (ATTR)
  kPictDimensions,  // a word such as 3x3
  kHexadecimal,     // a word
  kString,          // a word
};

// What the values of an argument name, where the tables say.
enum class CaosMeaning : uint8_t {
  kNone,
  kSpriteFile,  // the game loads <word>.spr (Creatures 2: .s16)
  kSound,       // the game plays <word>.wav
  kChemical,
  kEvent,   // an object script's event number
  kFamily,  // a classifier's family, followed by its genus
  kGenus,
  kBhvrTouch,  // what a creature's touch does
};

struct CaosParam {
  std::string_view name;
  CaosType type;
  CaosMeaning meaning;
};

// The ways a form is used: as a command, as a value (rvalue), as a value set (lvalue).
enum CaosRole : uint8_t { kCommandRole = 1, kValueRole = 2, kSettableRole = 4 };

struct CaosForm {
  std::string_view name;  // upper case, words separated by one space
  uint8_t roles;          // CaosRole bits
  const CaosParam* params;
  uint8_t paramCount;
  std::string_view valueList;  // the list the form's value names ("Attributes" for ATTR), or ""
};

// Variables: <prefix><digits>, the digits making a number up to maxIndex (VAR0 ... VAR9).
struct CaosVariable {
  std::string_view prefix;
  uint8_t digits;
  uint16_t maxIndex;
};

// A number's label in one of the lists (chemicals, events, ATTR bits, BHVR touch values).
struct NumberLabel {
  uint32_t number;
  std::string_view label;
};

struct GenusLabel {
  uint8_t family;
  uint8_t genus;
  std::string_view label;
};

// A Creatures 1 chemical and the Creatures 2 chemical of the same name, if there is one.
struct ChemicalMapping {
  uint8_t c1Number;
  std::string_view c1Name;
  int c2Number;  // -1 when Creatures 2 has no chemical of that name
};

template <typename Row>
struct Rows {
  const Row* first = nullptr;
  size_t count = 0;
  const Row* begin() const { return first; }
  const Row* end() const { return first + count; }
};

// Each game's forms, sorted by name (forms of one name are adjacent).
Rows<CaosForm> formsOf(Game game);
Rows<CaosVariable> variablesOf(Game game);
// Each list sorted by number (genus: by family, then genus).
Rows<NumberLabel> chemicalsOf(Game game);
Rows<NumberLabel> eventsOf(Game game);
Rows<NumberLabel> attributeBitsOf(Game game);
Rows<NumberLabel> bhvrTouchOf(Game game);
Rows<GenusLabel> genusOf(Game game);
// By Creatures 1 number.
Rows<ChemicalMapping> chemicalMap();

}  // namespace vellumar

#endif  // VELLUMAR_CAOS_TABLES_H_
