#include "app/remover_lines.h"

#include <iostream>
#include <string_view>

#include "app/console.h"

namespace vellumar {

void reportRemoverProblem(RemoverProblem problem, const std::string& argument) {
  constexpr std::string_view kNotAdded = ", script will not be added.";
  switch (problem) {
    case RemoverProblem::kCannotOpen:
      writeLine(std::cout, {"Could not open remover cob file: ", argument, kNotAdded});
      return;
    case RemoverProblem::kNotEnoughMemory:
      writeLine(std::cout,
                {"Could not read remover cob file (not enough memory): ", argument, kNotAdded});
      return;
    case RemoverProblem::kCreatures2Cob:
      writeLine(std::cout, {"Remover cob file is a creatures 2 cob: ", argument, kNotAdded});
      return;
    case RemoverProblem::kCutShort:
      writeLine(std::cout,
                {"Could not read remover cob file (it is cut short): ", argument, kNotAdded});
      return;
    case RemoverProblem::kNoInjectionScript:
      writeLine(std::cout, {"Remover cob file has no injection script: ", argument, kNotAdded});
      return;
  }
}

}  // namespace vellumar
