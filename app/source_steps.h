// Opening the source, with the line that reports a failure: the step that every program of the
// project takes on the file it converts. `kind` names that file in the line, such as
// "creatures 1 cob file".

#ifndef VELLUMAR_APP_SOURCE_STEPS_H_
#define VELLUMAR_APP_SOURCE_STEPS_H_

#include <fstream>
#include <string>
#include <string_view>

namespace vellumar {

// Opens the source named by `argument` (openInputFile); false, with a line saying so, when it
// cannot.
bool openSource(std::string_view kind, const std::string& argument, std::ifstream& input);

}  // namespace vellumar

#endif  // VELLUMAR_APP_SOURCE_STEPS_H_
