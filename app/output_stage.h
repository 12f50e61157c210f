#ifndef VELLUMAR_APP_OUTPUT_STAGE_H_
#define VELLUMAR_APP_OUTPUT_STAGE_H_

#include <optional>
#include <string>

#include "app/input_stage.h"
#include "c1cob/c1cob.h"

namespace vellumar {

// The command line's arguments, exactly as typed.
struct RunArguments {
  std::string sourcePath;
  std::string targetPath;
  std::string imageFile;
  std::optional<std::string> removerPath;
};

// Converts the accepted `source` and writes the target file. The target is created only once
// the conversion has succeeded; a target left incomplete by a failed write is removed.
ExitStatus runOutputStage(const C1Cob& source, const std::string& removeScript,
                          const RunArguments& arguments);

}  // namespace vellumar

#endif  // VELLUMAR_APP_OUTPUT_STAGE_H_
