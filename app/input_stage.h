// Opening and reading the source object and the remover, with the lines that report them.

#ifndef VELLUMAR_APP_INPUT_STAGE_H_
#define VELLUMAR_APP_INPUT_STAGE_H_

#include <fstream>
#include <string>

#include "c1cob/c1cob.h"

namespace vellumar {

// Opens the source object named by `argument`; false, with a line saying so, when it cannot.
bool openSource(const std::string& argument, std::ifstream& input);

// The remover's first injection script, or an empty script, with a line saying why, when the
// remover named by `argument` cannot give one. A remover problem never stops the conversion.
std::string takeRemoveScript(const std::string& argument);

// Announces the conversion and reads the opened source into `source`; false, with a line
// saying why, when the source cannot be converted.
bool readSource(std::istream& input, const std::string& argument, C1Cob* source);

}  // namespace vellumar

#endif  // VELLUMAR_APP_INPUT_STAGE_H_
