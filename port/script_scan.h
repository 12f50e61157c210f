// Which files a Creatures 1 object's scripts use.
//
// Scripts are CAOS text: commands and their words separated by commas and white space, in any
// letter case. The game loads a sprite file for the word after "new:" and one of simp, comp,
// vhcl, bkbd, scen, cbtn or lift (<word>.spr, or <word>.s16 in Creatures 2), and plays a sound
// for the word after snde, sndc, sndl, sndq, sndv or plds (<word>.wav in either game).

#ifndef VELLUMAR_PORT_SCRIPT_SCAN_H_
#define VELLUMAR_PORT_SCRIPT_SCAN_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vellumar {

// A file a script uses: its type (C2Dependency::kSprite or kSound) and its word, lower-cased.
struct FileUse {
  uint16_t type = 0;
  std::string word;
};

// A word where a file's name belongs that names no file: nothing is ever opened for it.
struct NonFileWord {
  std::string command;  // as written, such as "snde" or "new: simp"
  std::string word;     // as written
};

struct ScriptUses {
  std::vector<FileUse> files;             // each once, in the order of first use
  std::vector<NonFileWord> nonFileWords;  // each word once, in the order met
};

// Scans `scripts`, in order, for the files they use.
ScriptUses scanScripts(const std::vector<std::string_view>& scripts);

// Whether `word` can be a file's name without its extension, on any system: not a number, not
// a quoted string ("..." or [...]), no path separator, no "." or "..", no character that no
// Windows name may hold, no final dot, and no Windows device name (CON, NUL, COM1 …), which
// would open a device instead of a file.
bool isPlainFileName(std::string_view word);

}  // namespace vellumar

#endif  // VELLUMAR_PORT_SCRIPT_SCAN_H_
