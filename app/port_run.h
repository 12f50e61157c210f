// vellumar-port: ports Creatures 1 objects to Creatures 2 in one step, each into one Creatures 2
// object that carries the sprite files and sounds its scripts use (port/).

#ifndef VELLUMAR_APP_PORT_RUN_H_
#define VELLUMAR_APP_PORT_RUN_H_

#include <string>
#include <vector>

#include "app/exit_status.h"

namespace vellumar {

// Runs the whole program for the arguments after the program's name: the banner, the options
// and arguments, then for each object in turn: opening and reading it, its remover, the search
// for the files its scripts use, the lines about them, checking the target's name and writing
// the new object. The status is kConverted when every object was written.
ExitStatus runVellumarPort(const std::vector<std::string>& arguments);

}  // namespace vellumar

#endif  // VELLUMAR_APP_PORT_RUN_H_
