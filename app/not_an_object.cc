/*
 * Decides from a file's extension and first bytes whether a file given as a Creatures 1 object is
 * plainly something else, and names what.
 */
#include "app/not_an_object.h"

#include "app/file_names.h"
#include "coding/letter_case.h"
#include "coding/memory_input.h"
#include "sprite/c1sprite.h"

namespace vellumar {

std::string lowerExtensionOf(const std::string& argument) {
  const std::optional<std::filesystem::path> path = pathOfArgument(argument);
  // If no path can be formed, or the extension cannot be given back as an argument, the result is
  // an empty string.
  return path ? lowerCase(argumentOfPath(path->extension()).value_or("")) : std::string();
}

std::optional<NotAnObject> whyNotAnObject(const std::string& argument, std::string_view bytes) {
  if (lowerExtensionOf(argument) == ".txt") return NotAnObject::kTextFile;
  if (bytes.substr(0, 4) == "cob2") return std::nullopt;  // the reader's own refusal says so
  if (bytes.substr(0, 4) == "RIFF") return NotAnObject::kSound;
  C1Sprite sprite;
  MemoryInput input(bytes);
  // A sprite read that completes, or that finds a Creatures 2 sprite, decides the answer; every
  // other status falls through to the version check.
  switch (sprite.readC1Sprite(input)) {
    case ReadStatus::kComplete:
      return NotAnObject::kSpriteFile;
    case ReadStatus::kCreatures2Sprite:
      return NotAnObject::kCreatures2Sprite;
    case ReadStatus::kCutShort:
    case ReadStatus::kCreatures2Cob:
    case ReadStatus::kCreatures1Cob:
      break;
  }
  // Fewer than two bytes count as version one, so an empty or one-byte file is left to the object
  // reader. Otherwise the first two bytes must be 1 then 0.
  const bool isVersionOne = bytes.size() < 2 || (bytes[0] == '\x01' && bytes[1] == '\x00');
  if (!isVersionOne) return NotAnObject::kNonsense;
  return std::nullopt;
}

}  // namespace vellumar
