// Which files a Creatures 1 object's scripts use, from their readings (caos/reader.h): the
// game loads a sprite file <word>.spr (<word>.s16 in Creatures 2) for an argument that the
// Creatures 1 table marks as one (new: simp ball ...), and plays a sound <word>.wav for one
// marked as a sound (snde boom, sndv [boom]). Words anywhere else, text in brackets included,
// name no file.

#ifndef VELLUMAR_PORT_SCRIPT_FILES_H_
#define VELLUMAR_PORT_SCRIPT_FILES_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "caos/reader.h"

namespace vellumar {

// A file a script uses: its type (C2Dependency::kSprite or kSound) and its word, lower-cased.
struct FileUse {
  uint16_t type = 0;
  std::string word;
};

// A word where a file's name belongs that names no file: nothing is ever opened for it.
struct NonFileWord {
  std::string command;  // as written, its words one space apart, such as "snde" or "new: simp"
  std::string word;     // as written (inside the brackets for text)
};

struct ScriptUses {
  std::vector<FileUse> files;             // each once, in the order of first use
  std::vector<NonFileWord> nonFileWords;  // each word once, in the order met
};

// The files that `scripts` use, in order; `readings` holds the reading of each script.
ScriptUses filesOfScripts(const std::vector<std::string_view>& scripts,
                          const std::vector<ScriptReading>& readings);

// Whether `word` can be a file's name without its extension, on any system: not a number, not
// a quoted string ("..." or [...]), no path separator, no "." or "..", no character that no
// Windows name may hold, no final dot, and no Windows device name (CON, NUL, COM1 …), which
// would open a device instead of a file.
bool isPlainFileName(std::string_view word);

}  // namespace vellumar

#endif  // VELLUMAR_PORT_SCRIPT_FILES_H_
