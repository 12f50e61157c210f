// The words of the lines that the command-line programs write and the page shows: each line is
// built here alone, without any I/O and from plain values (port/port_lines.h tells a port's
// statuses in these words), so that the programs (app/) and the page (web/) say the same
// thing. The programs choose the stream and the moment; the page shows the line as it is.

#ifndef VELLUMAR_LINES_LINES_H_
#define VELLUMAR_LINES_LINES_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "coding/status.h"

namespace vellumar {

// What the lines call the files.
constexpr std::string_view kObjectSource = "creatures 1 cob file";
constexpr std::string_view kObjectTarget = "creatures 2 cob file";
constexpr std::string_view kSpriteSource = "creatures 1 sprite file";
constexpr std::string_view kSpriteTarget = "creatures 2 sprite file";
constexpr std::string_view kSoundFile = "sound file";

// What ends the name of the new object that vellumar-port and the page make: ball.cob's is
// ball-c2.cob.
constexpr std::string_view kPortEnding = "-c2.cob";

// The two lines for an object with more than one injection script.
constexpr std::string_view kManyInjectionScriptsLines =
    "Sorry, Vellumar cannot currently convert cobs that have\n"
    "more than one injection/import script.";

// "Could not <verb> <kind>: <name>".
std::string couldNotLine(std::string_view verb, std::string_view kind, std::string_view name);

// "Could not <verb> <kind> (<reason>): <name>".
std::string couldNotLine(std::string_view verb, std::string_view kind, std::string_view reason,
                         std::string_view name);

// The refusal of the object `name` that reading found to be `status`, not a complete Creatures 1
// object.
std::string objectReadRefusal(ReadStatus status, std::string_view name);

// The refusal of the sprite file `name` that reading found to be `status`, not a complete
// Creatures 1 sprite file.
std::string spriteReadRefusal(ReadStatus status, std::string_view name);

// The refusal of a source of `kind` whose converted file would not fit its format.
std::string tooLargeRefusal(std::string_view kind, std::string_view name);

// The refusal of a source of `kind` whose conversion ran out of memory.
std::string notEnoughMemoryRefusal(std::string_view kind, std::string_view name);

// Why a remover gives no remove script. A remover problem never stops a run: the new object
// gets an empty remove script.
enum class RemoverProblem {
  kNone,  // the remover gives its script, or there is none
  kCannotOpen,
  kNotEnoughMemory,
  kCreatures2Cob,
  kCutShort,
  kNoInjectionScript,
};

// The line for `problem` (not kNone) with the remover `name`.
std::string removerProblemLine(RemoverProblem problem, std::string_view name);

// The line for a remover found or given and used.
std::string usingRemoverLine(std::string_view name);

// Why a file given where a Creatures 1 object belongs cannot be one.
enum class NotAnObject {
  kTextFile,          // by its extension, .txt
  kSpriteFile,        // by its extension, .spr, or by its content
  kCreatures2Sprite,  // by its content: a Creatures 2 sprite file
  kSound,             // by its extension, .wav, or by its content (a RIFF file)
  kRemover,           // by its extension, .rcb: a remover goes with an object
  kNonsense,          // its first word is not the format's version
};

// The refusal of the file `name`, given where an object belongs, that `why` says is none.
std::string notAnObjectRefusal(NotAnObject why, std::string_view name);

// The refusal of a folder given for its objects that holds none.
std::string noObjectInFolderRefusal(std::string_view folder);

// Why vellumar-port cannot follow its command line; the usage text follows the line.
enum class UsageProblem {
  kUnknownOption,
  kOptionNeedsValue,
  kOptionGivenTwice,
  kOptionsApart,         // two options that cannot go together
  kRemoverForOneObject,  // -r with several objects
  kNotAFolder,           // a -i or -s folder, or a new name last after several objects
};

// "<why>: <argument>", such as "Not a folder: nowhere".
std::string usageProblemLine(UsageProblem problem, std::string_view argument);

// "Converting <name>...", with which vellumar and vellumar-sprite start on their source.
std::string convertingLine(std::string_view name);

// vellumar-port's lines, in the order of a port ("Checking <name>..." for --check).
std::string portingLine(bool checking, std::string_view objectName);
// A file of `kind` that the port found by itself but takes only as a regular file of its own.
std::string skippedLine(std::string_view kind, bool symbolicLink, std::string_view name);
std::string notFoundLine(std::string_view kind, std::string_view lookedIn, std::string_view name);
// "Packed ball.s16 (3 images) from ball.spr", or "Would pack" for a dry run.
std::string packedLine(bool dryRun, std::string_view stored, bool sprite, uint64_t count,
                       std::string_view from);
std::string wroteLine(bool dryRun, std::string_view kind, std::string_view name);

// The refusal of a run two of whose targets are one file: `other` is the source of the other.
std::string twoTargetsRefusal(std::string_view target, std::string_view other);

// The refusal of a run whose target `target` is a file of the player's that is no Creatures 2
// object.
std::string notAPortRefusal(std::string_view target);

// The refusal of a run whose target `target` is the file `input` that the run reads.
std::string targetIsAnInputRefusal(std::string_view target, std::string_view input);

}  // namespace vellumar

#endif  // VELLUMAR_LINES_LINES_H_
