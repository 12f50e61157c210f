/*
 * Builds the refusal lines the command-line programs write, and the names of the files they save.
 */
#include "web/refusals.h"

namespace vellumar {

std::string refusalLine(std::string_view kind, std::string_view verb, std::string_view reason,
                        const std::string& name) {
  std::string line = "Could not ";
  line.append(verb).append(" ").append(kind).append(" (").append(reason).append("): ");
  return line + name;
}

std::string spriteReadRefusal(ReadStatus status, const std::string& name) {
  // Only these two statuses have their own reason; every other status, even one that is not a
  // refusal, gives the cut-short line.
  switch (status) {
    case ReadStatus::kCreatures2Sprite:
      return refusalLine(kSpriteSource, "convert", "it is already a creatures 2 sprite file", name);
    case ReadStatus::kCreatures1Cob:
      return refusalLine(kSpriteSource, "convert", "it is a creatures 1 cob file", name);
    case ReadStatus::kComplete:
    case ReadStatus::kCutShort:
    case ReadStatus::kCreatures2Cob:
      break;
  }
  return refusalLine(kSpriteSource, "read", kCutShort, name);
}

std::string withExtension(const std::string& name, std::string_view extension) {
  const size_t dot = name.find_last_of('.');
  // A dot at position 0 is not an extension, so ".spr" with ".s16" becomes ".spr.s16". Only the
  // last dot counts: "a.b.spr" becomes "a.b.s16".
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  return stem + std::string(extension);
}

}  // namespace vellumar
