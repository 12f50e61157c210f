// Telling a file given as a Creatures 1 object that cannot be one, before anything else is done
// with it (no remover is looked for): a text file, a sprite file of either game, a sound, or
// bytes that read as nonsense. The object format has no magic number; its first word, the version,
// is 1.

#ifndef VELLUMAR_APP_NOT_AN_OBJECT_H_
#define VELLUMAR_APP_NOT_AN_OBJECT_H_

#include <optional>
#include <string>
#include <string_view>

#include "lines/lines.h"

namespace vellumar {

// The extension of the file named by `argument`, such as ".cob", in lower case; "" for none.
std::string lowerExtensionOf(const std::string& argument);

// Why the file named by `argument`, whose bytes are `bytes`, cannot be a Creatures 1 object, or
// nothing when it may be one: reading it may still find it cut short, or a Creatures 2 object.
std::optional<NotAnObject> whyNotAnObject(const std::string& argument, std::string_view bytes);

}  // namespace vellumar

#endif  // VELLUMAR_APP_NOT_AN_OBJECT_H_
