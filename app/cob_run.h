// vellumar: converts a Creatures 1 object, and the remove script of its remover, into a
// Creatures 2 object.

#ifndef VELLUMAR_APP_COB_RUN_H_
#define VELLUMAR_APP_COB_RUN_H_

#include <string>
#include <vector>

#include "app/exit_status.h"
#include "c1cob/c1cob.h"
#include "c2cob/c2cob.h"
#include "coding/status.h"

namespace vellumar {

// Runs the whole program for the arguments after the program's name: the banner, the check of
// the arguments, then opening the source, taking the remover's script, reading the source,
// checking the target's name, converting and writing the target, in that order.
ExitStatus runVellumar(const std::vector<std::string>& arguments);

// The run's conversion step, open to its tests: converts `source` (named by `sourceArgument`)
// into the empty `target`; false, with the line that says why, when convertCob refuses it.
bool convertSource(const C1Cob& source, const std::string& sourceArgument,
                   const std::string& imageFile, const std::string& removeScript, C2Cob* target);

}  // namespace vellumar

#endif  // VELLUMAR_APP_COB_RUN_H_
