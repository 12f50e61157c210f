/*
 * Turns a conversion that ran out of memory into a line naming the source, plus a failed status.
 */
#include "app/memory_guard.h"

#include <iostream>

#include "app/console.h"
#include "lines/lines.h"

namespace vellumar {

ExitStatus convertWithinMemory(std::string_view sourceKind, const std::string& sourceArgument,
                               const std::function<ExitStatus()>& convert) {
  // Any status the conversion returns is passed on unchanged.
  if (const std::optional<ExitStatus> status = withinMemory(convert)) return *status;
  writeLine(std::cerr, {notEnoughMemoryRefusal(sourceKind, sourceArgument)});
  return ExitStatus::kFailed;
}

}  // namespace vellumar
