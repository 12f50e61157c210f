#include "app/sprite_run.h"

#include <fstream>
#include <iostream>
#include <string_view>

#include "app/console.h"
#include "app/memory_guard.h"
#include "app/source_steps.h"
#include "app/target_steps.h"
#include "coding/status.h"
#include "sprite/c1sprite.h"
#include "sprite/c2sprite.h"

namespace vellumar {
namespace {

constexpr std::string_view kSourceKind = "creatures 1 sprite file";
constexpr std::string_view kTargetKind = "creatures 2 sprite file";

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

bool readSprite(std::istream& input, const std::string& argument, C1Sprite* source) {
  writeLine(std::cout, {"Converting ", argument, "..."});
  return reportSpriteRead(source->readC1Sprite(input), argument);
}

bool checkConvertedSize(const C1Sprite& source, const std::string& argument) {
  if (convertedSpriteFits(source)) return true;
  writeLine(std::cerr,
            {"Could not convert ", kSourceKind, " (the result would be too large): ", argument});
  return false;
}

ExitStatus convertFiles(const std::string& sourceArgument, const std::string& targetArgument) {
  // The source stays open until the target has been written and closed.
  std::ifstream input;
  C1Sprite source;
  if (!openSource(kSourceKind, sourceArgument, input) ||
      !readSprite(input, sourceArgument, &source) ||
      !acceptTarget(kTargetKind, targetArgument, {sourceArgument})) {
    return ExitStatus::kFailed;
  }
  // The pixels are converted while the target is written.
  const auto writeSprite = [&source](std::ostream& output) {
    return writeConvertedSprite(source, output) == WriteStatus::kWritten;
  };
  if (!checkConvertedSize(source, sourceArgument) ||
      !writeTarget(kTargetKind, targetArgument, writeSprite)) {
    return ExitStatus::kFailed;
  }
  return ExitStatus::kConverted;
}

}  // namespace

bool reportSpriteRead(ReadStatus status, const std::string& sourceArgument) {
  switch (status) {
    case ReadStatus::kComplete:
      return true;
    case ReadStatus::kCreatures2Sprite:
      writeLine(std::cerr, {"Could not convert ", kSourceKind,
                            " (it is already a creatures 2 sprite file): ", sourceArgument});
      return false;
    case ReadStatus::kCreatures1Cob:
      writeLine(std::cerr, {"Could not convert ", kSourceKind,
                            " (it is a creatures 1 cob file): ", sourceArgument});
      return false;
    case ReadStatus::kCutShort:
    case ReadStatus::kCreatures2Cob:  // found by the object reader alone
      break;
  }
  writeLine(std::cerr, {"Could not read ", kSourceKind, " (it is cut short): ", sourceArgument});
  return false;
}

ExitStatus runVellumarSprite(const std::vector<std::string>& arguments) {
  writeBanner(std::cout);
  if (arguments.size() != 2) {
    writeUsage(std::cerr);
    return ExitStatus::kWrongUsage;
  }
  const std::string& source = arguments[0];
  const std::string& target = arguments[1];
  return convertWithinMemory(kSourceKind, source, [&] { return convertFiles(source, target); });
}

}  // namespace vellumar
