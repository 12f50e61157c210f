// Where the lines go that say why a remover gives no remove script, for every program that takes
// one: standard output, as a remover problem never stops a run.

#ifndef VELLUMAR_APP_REMOVER_LINES_H_
#define VELLUMAR_APP_REMOVER_LINES_H_

#include <string>

#include "lines/lines.h"

namespace vellumar {

// Writes the line for `problem` with the remover named by `argument`; nothing for kNone.
void reportRemoverProblem(RemoverProblem problem, const std::string& argument);

}  // namespace vellumar

#endif  // VELLUMAR_APP_REMOVER_LINES_H_
