#ifndef VELLUMAR_APP_RUN_H_
#define VELLUMAR_APP_RUN_H_

#include <optional>
#include <string>
#include <vector>

namespace vellumar {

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

}  // namespace vellumar

#endif  // VELLUMAR_APP_RUN_H_
