// vellumar-port: ports Creatures 1 objects to Creatures 2 in one step, each into one Creatures 2
// object that carries the sprite files and sounds its scripts use (port/).

#ifndef VELLUMAR_APP_PORT_RUN_H_
#define VELLUMAR_APP_PORT_RUN_H_

#include <string>
#include <vector>

#include "app/exit_status.h"

namespace vellumar {

// Runs the whole program for the arguments after the program's name: the banner, the options
// (port_command_line), what the other arguments stand for (port_selection), a look over every
// object and the files it uses (port_look), every target checked against every other and every
// input (port_targets), then each object ported in turn with its lines (port_object). The
// status is kConverted when every object was written.
ExitStatus runVellumarPort(const std::vector<std::string>& arguments);

}  // namespace vellumar

#endif  // VELLUMAR_APP_PORT_RUN_H_
