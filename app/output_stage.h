// Checking the target's name, converting the source, and writing the target, with the lines
// that report them.

#ifndef VELLUMAR_APP_OUTPUT_STAGE_H_
#define VELLUMAR_APP_OUTPUT_STAGE_H_

#include <string>
#include <vector>

#include "c1cob/c1cob.h"
#include "c2cob/c2cob.h"

namespace vellumar {

// False, with a line saying so, when the target named by `targetArgument` is one of the input
// files named by `inputArguments`, by whatever path.
bool acceptTarget(const std::string& targetArgument,
                  const std::vector<std::string>& inputArguments);

// Converts `source` (named by `sourceArgument`) into `target`; false, with a line saying so,
// when the result would be too large for its format.
bool convertSource(const C1Cob& source, const std::string& sourceArgument,
                   const std::string& imageFile, const std::string& removeScript, C2Cob* target);

// Writes `target` to the file named by `targetArgument`; false, with a line saying why, when it
// cannot be created or written.
bool writeTarget(const C2Cob& target, const std::string& targetArgument);

}  // namespace vellumar

#endif  // VELLUMAR_APP_OUTPUT_STAGE_H_
