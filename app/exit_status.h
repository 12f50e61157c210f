// How a run of any of the project's programs ends: the status the program returns.

#ifndef VELLUMAR_APP_EXIT_STATUS_H_
#define VELLUMAR_APP_EXIT_STATUS_H_

namespace vellumar {

enum class ExitStatus {
  kConverted = 0,   // the target file was written completely
  kFailed = 1,      // the run ended without a complete target file
  kWrongUsage = 2,  // the number of arguments was wrong
};

}  // namespace vellumar

#endif  // VELLUMAR_APP_EXIT_STATUS_H_
