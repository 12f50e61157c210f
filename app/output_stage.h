// Converting the source object, with the line that reports a refusal.

#ifndef VELLUMAR_APP_OUTPUT_STAGE_H_
#define VELLUMAR_APP_OUTPUT_STAGE_H_

#include <string>

#include "c1cob/c1cob.h"
#include "c2cob/c2cob.h"

namespace vellumar {

// Converts `source` (named by `sourceArgument`) into `target`; false, with a line saying so,
// when the result would be too large for its format.
bool convertSource(const C1Cob& source, const std::string& sourceArgument,
                   const std::string& imageFile, const std::string& removeScript, C2Cob* target);

}  // namespace vellumar

#endif  // VELLUMAR_APP_OUTPUT_STAGE_H_
