// Checking the target's name and writing the target, with the lines that report them: the steps
// that every program of the project takes on the file it writes. `kind` names that file in the
// lines, such as "creatures 2 cob file".

#ifndef VELLUMAR_APP_TARGET_STEPS_H_
#define VELLUMAR_APP_TARGET_STEPS_H_

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vellumar {

// False, with a line saying so, when the target named by `targetArgument` is one of the input
// files named by `inputArguments`, by whatever path.
bool acceptTarget(std::string_view kind, const std::string& targetArgument,
                  const std::vector<std::string>& inputArguments);

// Writes the file named by `targetArgument` whole (writeTargetFile) through `write`, which
// returns false when it could not put out all of the bytes; false, with a line saying why, when
// the file cannot be created or written.
bool writeTarget(std::string_view kind, const std::string& targetArgument,
                 const std::function<bool(std::ostream&)>& write);

// Checks, for a dry run, that writeTarget could write the target named by `targetArgument`
// (checkTargetFile); false, with the line writeTarget would write, when it could not.
bool checkTarget(std::string_view kind, const std::string& targetArgument);

// Whether `target` names one of `inputs`, by whatever path. A path that does not exist names
// no input.
bool namesAnyOf(const std::filesystem::path& target,
                const std::vector<std::filesystem::path>& inputs);

}  // namespace vellumar

#endif  // VELLUMAR_APP_TARGET_STEPS_H_
