/*
 * Converts one Creatures 1 sprite file into the Creatures 2 sprite format. runVellumarSprite
 * requires exactly two arguments and runs convertFiles inside convertWithinMemory. convertFiles
 * works in a fixed order: open the source, read it, check the target against the source, check
 * that the converted sprite fits, then write it through writeTarget. Each step writes its own
 * failure line, so convertFiles only maps false to kFailed.
 */
#include "app/sprite_run.h"

#include <fstream>
#include <iostream>

#include "app/console.h"
#include "app/memory_guard.h"
#include "app/source_steps.h"
#include "app/target_steps.h"
#include "coding/status.h"
#include "lines/lines.h"
#include "sprite/c1sprite.h"
#include "sprite/c2sprite.h"

namespace vellumar {
namespace {

void writeUsage(std::ostream& stream) {
  writeLines(stream,
             {
                 "usage: vellumar-sprite <c1.spr> <c2.s16>",
                 "Converts the Creatures 1 sprite file called <c1.spr> into the creatures 2",
                 "sprite format and writes it to <c2.s16>.",
                 "<c2.s16> should be the image file name that the converted cob uses.",
                 "For example,",
                 "vellumar-sprite \"My Cob.spr\" mycob.s16",
                 "",
                 "Copy 'mycob.s16' into the 'Images' subdirectory of your Creatures 2",
                 "installation, and the converted cob will be drawn with it.",
             });
}

// The converting line is written before reading, so any refusal follows it. Every read status
// other than kComplete is refused.
bool readSprite(std::istream& input, const std::string& argument, C1Sprite* source) {
  writeLine(std::cout, {convertingLine(argument)});
  const ReadStatus status = source->readC1Sprite(input);
  if (status == ReadStatus::kComplete) return true;
  writeLine(std::cerr, {spriteReadRefusal(status, argument)});
  return false;
}

// Runs after the target check and before writing, so an oversized sprite never reaches
// writeTarget.
bool checkConvertedSize(const C1Sprite& source, const std::string& argument) {
  if (convertedSpriteFits(source)) return true;
  writeLine(std::cerr, {tooLargeRefusal(kSpriteSource, argument)});
  return false;
}

ExitStatus convertFiles(const std::string& sourceArgument, const std::string& targetArgument) {
  // The source stays open until the target has been written and closed.
  std::ifstream input;
  C1Sprite source;
  if (!openSource(kSpriteSource, sourceArgument, input) ||
      !readSprite(input, sourceArgument, &source) ||
      !acceptTarget(kSpriteTarget, targetArgument, {sourceArgument})) {
    return ExitStatus::kFailed;
  }
  // The pixels are converted while the target is written.
  const auto writeSprite = [&source](std::ostream& output) {
    return writeConvertedSprite(source, output) == WriteStatus::kWritten;
  };
  if (!checkConvertedSize(source, sourceArgument) ||
      !writeTarget(kSpriteTarget, targetArgument, writeSprite)) {
    return ExitStatus::kFailed;
  }
  // Passing false marks this as a real write rather than a dry run.
  writeLine(std::cout, {wroteLine(false, kSpriteTarget, targetArgument)});
  return ExitStatus::kConverted;
}

}  // namespace

ExitStatus runVellumarSprite(const std::vector<std::string>& arguments) {
  writeBanner(std::cout);
  // Any count other than two gets the usage text on standard error and kWrongUsage.
  if (arguments.size() != 2) {
    writeUsage(std::cerr);
    return ExitStatus::kWrongUsage;
  }
  const std::string& source = arguments[0];
  const std::string& target = arguments[1];
  return convertWithinMemory(kSpriteSource, source, [&] { return convertFiles(source, target); });
}

}  // namespace vellumar
