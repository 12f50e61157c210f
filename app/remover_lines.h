// The lines that say why a remover gives no remove script, for every program that takes one.
// A remover problem never stops a run: the new object gets an empty remove script.

#ifndef VELLUMAR_APP_REMOVER_LINES_H_
#define VELLUMAR_APP_REMOVER_LINES_H_

#include <string>

namespace vellumar {

enum class RemoverProblem {
  kCannotOpen,
  kNotEnoughMemory,
  kCreatures2Cob,
  kCutShort,
  kNoInjectionScript,
};

// Writes the line for `problem` with the remover named by `argument`.
void reportRemoverProblem(RemoverProblem problem, const std::string& argument);

}  // namespace vellumar

#endif  // VELLUMAR_APP_REMOVER_LINES_H_
