/*
 * Writes the few lines each program shows when a double click starts it with no file to work on.
 * Each of the three writers matches WriteHelp, so a runner can take one as a pointer, as cob_main
 * passes the object converter's to runProgram.
 */
#include "app/double_click.h"

#include "app/console.h"

namespace vellumar {

// A double click happens on Windows alone, so the lines speak of Explorer and a command prompt.

void writeVellumarDoubleClickHelp(std::ostream& stream) {
  // writeLines writes each string as a line of its own and flushes after it, so these lines keep
  // their place among the other output of the run.
  writeLines(stream, {
                         "vellumar converts a Creatures 1 object (.cob) at a command prompt.",
                         "The easy way: drop the object on vellumar-port.exe instead, or open",
                         "vellumar.html in your web browser.",
                         "At a command prompt (Start, type cmd), type for example:",
                         "  vellumar \"My Cob.cob\" \"My Cob2.cob\" mycob.s16 \"My Cob.rcb\"",
                         "README.txt says more.",
                     });
}

// The sprite converter's lines send the player to vellumar-port.exe instead, because porting an
// object converts its sprite files too.
void writeSpriteDoubleClickHelp(std::ostream& stream) {
  writeLines(stream, {
                         "vellumar-sprite converts a Creatures 1 sprite file (.spr) at a command",
                         "prompt. The easy way: drop the object (.cob) on vellumar-port.exe",
                         "instead, which converts its sprite files too, or open vellumar.html",
                         "in your web browser.",
                         "At a command prompt (Start, type cmd), type for example:",
                         "  vellumar-sprite \"My Cob.spr\" mycob.s16",
                         "README.txt says more.",
                     });
}

// Unlike the other two, these lines show no command prompt: dropping an object on the program is
// the way to use it.
void writePortDoubleClickHelp(std::ostream& stream) {
  writeLines(stream, {
                         "vellumar-port ports a Creatures 1 object to Creatures 2 in one step.",
                         "To port one, drop a Creatures 1 object (.cob) on me in Explorer.",
                         "The new object, <name>-c2.cob, appears beside it with its pictures",
                         "and sounds inside: copy it into the Objects folder of Creatures 2.",
                         "README.txt says more.",
                     });
}

}  // namespace vellumar
