/*
 * Turns a port's statuses into the user's lines: portRefusal picks the refusal text for each
 * status that stops a port, removerProblemOf maps RemoverStatus onto RemoverProblem, and
 * nonFileWordLine words a script word that names no file.
 */
#include "port/port_lines.h"

namespace vellumar {

std::string portRefusal(PortStatus status, std::string_view objectName,
                        std::string_view problemFile, ReadStatus spriteStatus) {
  switch (status) {
    case PortStatus::kCutShort:
      return objectReadRefusal(ReadStatus::kCutShort, objectName);
    case PortStatus::kCreatures2Cob:
      return objectReadRefusal(ReadStatus::kCreatures2Cob, objectName);
    case PortStatus::kManyInjectionScripts:
      return std::string(kManyInjectionScriptsLines);
    case PortStatus::kSpriteRefused:
      return spriteReadRefusal(spriteStatus, problemFile);
    case PortStatus::kTooLarge:
    case PortStatus::kPorted:
      break;
  }
  // Reached for kTooLarge: an empty problemFile means the agnt block itself would not fit, so the
  // object is named; otherwise the named file's block was too large.
  if (problemFile.empty()) return tooLargeRefusal(kObjectSource, objectName);
  return couldNotLine("pack", "file", "it is too large", problemFile);
}

RemoverProblem removerProblemOf(RemoverStatus status) {
  switch (status) {
    case RemoverStatus::kCutShort:
      return RemoverProblem::kCutShort;
    case RemoverStatus::kCreatures2Cob:
      return RemoverProblem::kCreatures2Cob;
    case RemoverStatus::kNoInjectionScript:
      return RemoverProblem::kNoInjectionScript;
    // Neither a missing remover nor one whose script was used is a problem to report.
    case RemoverStatus::kNone:
    case RemoverStatus::kUsed:
      break;
  }
  return RemoverProblem::kNone;
}

std::string nonFileWordLine(const NonFileWord& word) {
  return "Script word names no file: " + word.command + " " + word.word +
         ", nothing will be packed for it.";
}

}  // namespace vellumar
