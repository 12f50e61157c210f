// The first step of vellumar-port for each object, before anything is written: reading the
// object and its remover, and finding the files its scripts use. The run checks every target
// against every file found here before the second step (port_object.h) writes any.

#ifndef VELLUMAR_APP_PORT_LOOK_H_
#define VELLUMAR_APP_PORT_LOOK_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/port_command_line.h"
#include "app/port_selection.h"
#include "app/port_targets.h"
#include "coding/status.h"
#include "port/port.h"

namespace vellumar {

// A line to say when the object's turn comes, and on which stream.
struct SaidLine {
  bool onError = false;  // standard error, else standard output
  std::string text;
};

// The refusal of a port that `status` (not kPorted) stops, on the stream vellumar uses for it:
// the two lines for several injection scripts on standard output, the others on standard error.
// `problemFile` and `spriteStatus` are as port/port_lines.h's portRefusal takes them.
SaidLine portRefusalLine(PortStatus status, const std::string& source, std::string_view problemFile,
                         ReadStatus spriteStatus);

// A file a script uses, found: its name as offered to the port, and where it was read from as a
// user would type it.
struct FoundFile {
  std::string name;
  std::string argument;
  bool sprite = false;
};

struct LookedObject {
  PortJob job;
  std::vector<SaidLine> lines;         // in the order of the run
  bool refused = false;                // the lines say why; nothing is written for it
  std::optional<std::string> remover;  // the remover read, as typed or found
  std::vector<FoundFile> files;        // in the order the scripts use them
  // The object's bytes as read, when kept for its port (see lookOver).
  std::optional<std::string> keptBytes;
};

// Reads the object of `job`, its remover and scans its scripts, and finds the files they use:
// first among the files `named` on the command line, then in the object's folder, then in the
// folders of `commandLine`. Nothing is said yet. With `onlyObject` (the one object of a run):
// a remover named alone goes with it whatever its name, as the player gave the two together,
// and its bytes are kept for the port, which would read them again at once; a run of many
// objects holds none of them between the two steps.
LookedObject lookOver(const PortJob& job, const PortCommandLine& commandLine,
                      const NamedFiles& named, bool onlyObject);

// Every file that looking over `object` found to read: the object, its remover, its files.
std::vector<std::string> inputsOf(const LookedObject& object);

}  // namespace vellumar

#endif  // VELLUMAR_APP_PORT_LOOK_H_
