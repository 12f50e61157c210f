// The lines the command-line programs write when they refuse a file, for the page to show in
// the same words, and the names they give the files they write.

#ifndef VELLUMAR_WEB_REFUSALS_H_
#define VELLUMAR_WEB_REFUSALS_H_

#include <string>
#include <string_view>

#include "coding/status.h"

namespace vellumar {

// What a refused file is, as the lines name it.
constexpr std::string_view kSpriteSource = "creatures 1 sprite file";
constexpr std::string_view kObjectSource = "creatures 1 cob file";

// Why it was refused.
constexpr std::string_view kCutShort = "it is cut short";
constexpr std::string_view kAlreadyCreatures2 = "it is already a creatures 2 cob";
constexpr std::string_view kTooLarge = "the result would be too large";
constexpr std::string_view kNotEnoughMemory = "not enough memory";

// The lines for an object with more than one injection script.
constexpr std::string_view kManyInjectionScripts =
    "Sorry, Vellumar cannot currently convert cobs that have\n"
    "more than one injection/import script.";

// The end of each line about a remover that gives no remove script.
constexpr std::string_view kNotAdded = ", script will not be added.";

// "Could not <verb> <kind> (<reason>): <name>".
std::string refusalLine(std::string_view kind, std::string_view verb, std::string_view reason,
                        const std::string& name);

// The line vellumar-sprite writes for a sprite file `name` that reading found to be `status`,
// not a complete Creatures 1 sprite file.
std::string spriteReadRefusal(ReadStatus status, const std::string& name);

// `name` with its extension, if any, replaced by `extension`.
std::string withExtension(const std::string& name, std::string_view extension);

}  // namespace vellumar

#endif  // VELLUMAR_WEB_REFUSALS_H_
