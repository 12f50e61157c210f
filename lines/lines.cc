/*
 * Builds each line that the programs and the page write by joining fixed words with the caller's
 * values, with no I/O and no shared state, so calls may come in any order. Most refusals go
 * through the two couldNotLine overloads and so share the form "Could not <verb> <kind>
 * (<reason>): <name>". The switches map a status or problem to its reason words. A status without
 * words of its own falls back to a default: cut short for the read refusals, the generic "not a
 * creatures 1 cob" for objects, and an empty string for kNone. The remover lines add a closing
 * note that the script will not be added.
 */
#include "lines/lines.h"

#include <initializer_list>

namespace vellumar {
namespace {

// Shared reason words, so that a short object, sprite file or remover is described in the same
// words.
constexpr std::string_view kCutShort = "it is cut short";
constexpr std::string_view kNotEnoughMemory = "not enough memory";
constexpr std::string_view kRemover = "remover cob file";
constexpr std::string_view kNotAdded = ", script will not be added.";

// Appends the pieces in order into one new string; for example, {"Not a folder", ": ", "nowhere"}
// gives "Not a folder: nowhere". The views only need to live through the call, since their bytes
// are copied into the result.
std::string joined(std::initializer_list<std::string_view> pieces) {
  std::string line;
  for (const std::string_view piece : pieces) line.append(piece);
  return line;
}

}  // namespace

std::string usageProblemLine(UsageProblem problem, std::string_view argument) {
  std::string_view why;
  switch (problem) {
    case UsageProblem::kUnknownOption:
      why = "Unknown option";
      break;
    case UsageProblem::kOptionNeedsValue:
      why = "Option needs a value";
      break;
    case UsageProblem::kOptionGivenTwice:
      why = "Option given twice";
      break;
    case UsageProblem::kOptionsApart:
      why = "Options cannot go together";
      break;
    case UsageProblem::kRemoverForOneObject:
      why = "Option takes one creatures 1 cob file only";
      break;
    case UsageProblem::kNotAFolder:
      why = "Not a folder";
      break;
  }
  // For example, kOptionGivenTwice with "-r" gives "Option given twice: -r".
  return joined({why, ": ", argument});
}

std::string couldNotLine(std::string_view verb, std::string_view kind, std::string_view name) {
  return joined({"Could not ", verb, " ", kind, ": ", name});
}

// The reason goes in parentheses between the kind and the name: ("read", kObjectSource, kCutShort,
// "ball.cob") gives "Could not read creatures 1 cob file (it is cut short): ball.cob".
std::string couldNotLine(std::string_view verb, std::string_view kind, std::string_view reason,
                         std::string_view name) {
  return joined({"Could not ", verb, " ", kind, " (", reason, "): ", name});
}

// Only kCreatures2Cob has words of its own and the verb "convert". Every other status is reported
// as "read ... (it is cut short)".
std::string objectReadRefusal(ReadStatus status, std::string_view name) {
  if (status == ReadStatus::kCreatures2Cob) {
    return couldNotLine("convert", kObjectSource, "it is already a creatures 2 cob", name);
  }
  return couldNotLine("read", kObjectSource, kCutShort, name);
}

std::string spriteReadRefusal(ReadStatus status, std::string_view name) {
  // Only the two other-kind statuses use "convert". kComplete, kCutShort and kCreatures2Cob leave
  // the switch and get the cut-short line below.
  switch (status) {
    case ReadStatus::kCreatures2Sprite:
      return couldNotLine("convert", kSpriteSource, "it is already a creatures 2 sprite file",
                          name);
    case ReadStatus::kCreatures1Cob:
      return couldNotLine("convert", kSpriteSource, "it is a creatures 1 cob file", name);
    case ReadStatus::kComplete:
    case ReadStatus::kCutShort:
    case ReadStatus::kCreatures2Cob:  // found by the object reader alone
      break;
  }
  return couldNotLine("read", kSpriteSource, kCutShort, name);
}

std::string tooLargeRefusal(std::string_view kind, std::string_view name) {
  return couldNotLine("convert", kind, "the result would be too large", name);
}

std::string notEnoughMemoryRefusal(std::string_view kind, std::string_view name) {
  return couldNotLine("convert", kind, kNotEnoughMemory, name);
}

// Every problem line ends with kNotAdded, for example "Could not open remover cob file: x.rcb,
// script will not be added.". The two statuses that have no verb use their own sentence instead of
// couldNotLine.
std::string removerProblemLine(RemoverProblem problem, std::string_view name) {
  switch (problem) {
    case RemoverProblem::kCannotOpen:
      return couldNotLine("open", kRemover, name) + std::string(kNotAdded);
    case RemoverProblem::kNotEnoughMemory:
      return couldNotLine("read", kRemover, kNotEnoughMemory, name) + std::string(kNotAdded);
    case RemoverProblem::kCutShort:
      return couldNotLine("read", kRemover, kCutShort, name) + std::string(kNotAdded);
    case RemoverProblem::kCreatures2Cob:
      return joined({"Remover cob file is a creatures 2 cob: ", name, kNotAdded});
    case RemoverProblem::kNoInjectionScript:
      return joined({"Remover cob file has no injection script: ", name, kNotAdded});
    case RemoverProblem::kNone:
      break;
  }
  // Reached only for kNone, which yields an empty string.
  return {};
}

std::string usingRemoverLine(std::string_view name) {
  return joined({"Using remover cob file: ", name});
}

std::string notAnObjectRefusal(NotAnObject why, std::string_view name) {
  // Starts with the generic reason, which kNonsense keeps because its case leaves the switch
  // without changing it.
  std::string_view reason = "it is not a creatures 1 cob";
  switch (why) {
    case NotAnObject::kTextFile:
      reason = "it is a text file";
      break;
    case NotAnObject::kSpriteFile:
      reason = "it is a creatures 1 sprite file";
      break;
    case NotAnObject::kCreatures2Sprite:
      reason = "it is a creatures 2 sprite file";
      break;
    case NotAnObject::kSound:
      reason = "it is a sound file";
      break;
    case NotAnObject::kRemover:
      reason = "it is a remover cob file";
      break;
    case NotAnObject::kNonsense:
      break;
  }
  return couldNotLine("convert", kObjectSource, reason, name);
}

std::string noObjectInFolderRefusal(std::string_view folder) {
  // The folder goes in the reason and the pattern in the name slot: "Could not find creatures 1
  // cob file (looked in x): *.cob".
  return couldNotLine("find", kObjectSource, joined({"looked in ", folder}), "*.cob");
}

std::string convertingLine(std::string_view name) { return joined({"Converting ", name, "..."}); }

std::string portingLine(bool checking, std::string_view objectName) {
  return joined({checking ? "Checking " : "Porting ", objectName, "..."});
}

std::string skippedLine(std::string_view kind, bool symbolicLink, std::string_view name) {
  // Anything that is not a symbolic link is described as "no file".
  return joined({"Skipped ", kind, symbolicLink ? " (it is a symbolic link)" : " (it is no file)",
                 ": ", name, ", only a file of your own is taken."});
}

std::string notFoundLine(std::string_view kind, std::string_view lookedIn, std::string_view name) {
  return joined(
      {"Could not find ", kind, " (looked in ", lookedIn, "): ", name, ", it will not be packed."});
}

std::string packedLine(bool dryRun, std::string_view stored, bool sprite, uint64_t count,
                       std::string_view from) {
  // A count of exactly 1 drops the plural: 1 gives "1 image" and 3 gives "3 images". When sprite
  // is false, bytes are counted instead.
  const std::string amount =
      std::to_string(count) + (sprite ? " image" : " byte") + (count == 1 ? "" : "s");
  return joined({dryRun ? "Would pack " : "Packed ", stored, " (", amount, ") from ", from});
}

std::string wroteLine(bool dryRun, std::string_view kind, std::string_view name) {
  return joined({dryRun ? "Would write " : "Wrote ", kind, ": ", name});
}

std::string twoTargetsRefusal(std::string_view target, std::string_view other) {
  return couldNotLine("create", kObjectTarget, joined({"it is also the port of ", other}), target);
}

std::string notAPortRefusal(std::string_view target) {
  return couldNotLine("create", kObjectTarget, "it would replace a file that is no creatures 2 cob",
                      target);
}

std::string targetIsAnInputRefusal(std::string_view target, std::string_view input) {
  return couldNotLine("create", kObjectTarget, joined({"it would replace the input file ", input}),
                      target);
}

}  // namespace vellumar
