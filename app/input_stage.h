#ifndef VELLUMAR_APP_INPUT_STAGE_H_
#define VELLUMAR_APP_INPUT_STAGE_H_

#include <string>
#include <vector>

namespace vellumar {

enum class ExitStatus {
  kConverted = 0,   // the target file was written completely
  kFailed = 1,      // the run ended without a complete target file
  kWrongUsage = 2,  // the number of arguments was wrong
};

// Runs the whole program for the arguments after the program's name: reads the source object
// and the optional remover, converts, and writes the target through the output stage.
ExitStatus runVellumar(const std::vector<std::string>& arguments);

}  // namespace vellumar

#endif  // VELLUMAR_APP_INPUT_STAGE_H_
