// The second step of vellumar-port for each object, once every target of the run is known to be
// safe: its lines said, then the port planned once, from the files the first step found, and
// written, or for a dry run the target checked as the writing would check it.

#ifndef VELLUMAR_APP_PORT_OBJECT_H_
#define VELLUMAR_APP_PORT_OBJECT_H_

#include "app/exit_status.h"
#include "app/port_command_line.h"
#include "app/port_look.h"

namespace vellumar {

// Says the lines of `object`, then ports it unless it was refused, as `commandLine` asks: as is
// or fixed, with the check's lines. kConverted when its new object was written (or, for a dry
// run, could be; for a check, when it was checked).
ExitStatus portLookedObject(const LookedObject& object, const PortCommandLine& commandLine);

}  // namespace vellumar

#endif  // VELLUMAR_APP_PORT_OBJECT_H_
