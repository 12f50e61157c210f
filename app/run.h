#ifndef VELLUMAR_APP_RUN_H_
#define VELLUMAR_APP_RUN_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellumar {

// How a run of any of the project's programs ends.
enum class ExitStatus {
  kConverted = 0,   // the target file was written completely
  kFailed = 1,      // the run ended without a complete target file
  kWrongUsage = 2,  // the number of arguments was wrong
};

// The command line's arguments, exactly as typed.
struct RunArguments {
  std::string sourcePath;
  std::string targetPath;
  std::string imageFile;
  std::optional<std::string> removerPath;
};

// Runs the whole program for the arguments after the program's name: the banner, the check of
// the arguments, then the input stage (source and remover) and the output stage (conversion and
// target), in that order.
ExitStatus runVellumar(const std::vector<std::string>& arguments);

// Runs `convert`, the part of a run whose memory grows with the files. When it runs out of
// memory, or asks for more than the address space holds, the run ends with a line that names
// the source (a `sourceKind` such as "creatures 1 cob file") and a file at the target path left
// as it was.
ExitStatus convertWithinMemory(std::string_view sourceKind, const std::string& sourceArgument,
                               const std::function<ExitStatus()>& convert);

}  // namespace vellumar

#endif  // VELLUMAR_APP_RUN_H_
