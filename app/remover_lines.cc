/*
 * Writes the line explaining a remover problem to standard output, and writes nothing for kNone.
 */
#include "app/remover_lines.h"

#include <iostream>

#include "app/console.h"

namespace vellumar {

void reportRemoverProblem(RemoverProblem problem, const std::string& argument) {
  if (problem == RemoverProblem::kNone) return;
  writeLine(std::cout, {removerProblemLine(problem, argument)});
}

}  // namespace vellumar
