// What the arguments of vellumar-port stand for. An argument that names an existing file the
// port reads is an input, wherever it stands: an object, or by its extension a remover (.rcb), a
// sprite file (.spr) or a sound (.wav), which go with the objects of the same selection. A
// folder stands for the objects in it. Only the last argument may name where the new objects
// go: an existing folder, or for one object a file that is not there yet, a Creatures 2 object
// (which is replaced) or a device. docs/arguments.md describes the rules for players.

#ifndef VELLUMAR_APP_PORT_SELECTION_H_
#define VELLUMAR_APP_PORT_SELECTION_H_

#include <string>
#include <vector>

#include "app/port_command_line.h"
#include "app/port_targets.h"

namespace vellumar {

// The files named on the command line that go with the objects, as typed.
struct NamedFiles {
  std::vector<std::string> removers;
  std::vector<std::string> sprites;
  std::vector<std::string> sounds;
};

struct PortSelection {
  std::vector<PortJob> jobs;  // in the order given, a folder's objects in name order
  NamedFiles named;
  // Lines for standard output: the entries of folders given that were skipped.
  std::vector<std::string> notes;
  // Lines for standard error when there is no object: why each argument is none.
  std::vector<std::string> refusals;
};

enum class SelectionStatus {
  kSelected,    // `jobs` holds at least one object
  kNoObject,    // no argument is or holds an object: `refusals` says why
  kWrongUsage,  // the arguments fit no form of the command line: `problem` says why, if it can
};

SelectionStatus selectPort(const PortCommandLine& commandLine, PortSelection* selection,
                           std::string* problem);

}  // namespace vellumar

#endif  // VELLUMAR_APP_PORT_SELECTION_H_
