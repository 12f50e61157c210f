// vellumar-port's command line: its options, and the other arguments as typed, in order. What
// those arguments stand for (objects, their files, where the new objects go) is the selection's
// job (port_selection.h). docs/arguments.md describes both.

#ifndef VELLUMAR_APP_PORT_COMMAND_LINE_H_
#define VELLUMAR_APP_PORT_COMMAND_LINE_H_

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vellumar {

struct PortCommandLine {
  std::optional<std::string> remover;     // -r
  std::vector<std::string> imageFolders;  // -i, in order
  std::vector<std::string> soundFolders;  // -s, in order
  bool dryRun = false;
  bool check = false;  // each object checked against Creatures 2, every argument an input
  bool asIs = false;   // neither checked nor fixed
  bool help = false;
  bool version = false;
  std::vector<std::string> operands;
};

// Reads `arguments` into `commandLine`. False, with the line that says why in `problem`, when an
// option is unknown, lacks its value or is given twice, or when a folder given with -i or -s is
// none. "--" ends the options; "-i=DIR" and "--images=DIR" give a value too.
bool readPortCommandLine(const std::vector<std::string>& arguments, PortCommandLine* commandLine,
                         std::string* problem);

// The usage text.
void writePortUsage(std::ostream& stream);

}  // namespace vellumar

#endif  // VELLUMAR_APP_PORT_COMMAND_LINE_H_
