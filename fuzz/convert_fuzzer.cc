// Feeds arbitrary bytes through the converter the way a run does, but in memory: read the
// Creatures 1 object, refuse it when cut short, convert it with the size check and write the
// Creatures 2 object. Aborts, so that libFuzzer keeps the input, when a written object breaks
// what must always hold for it.
//
// Remover files go through the same reader (C1Cob::readC1Cob), so this target covers them too.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "c1cob/c1cob.h"
#include "c2cob/c2cob.h"
#include "coding/little_endian.h"
#include "convert/colour_table.h"
#include "convert/convert.h"
#include "fuzz/checks.h"

namespace vellumar {
namespace {

constexpr char kImageFile[] = "pets.s16";
constexpr char kRemoveScript[] = "kill";
constexpr size_t kLengthFieldEnd = 12;  // "cob2agnt" and the u32 block length
constexpr size_t kFirstTextStart = 38;

struct Run {
  bool converted = false;
  C1Cob source;
  size_t consumed = 0;  // input bytes the reader took; all of them when it met the end
};

// Reads `input`, converts and writes into `output`, stopping at the first refusal as the
// program does: a file cut short, more than one injection script or a result too large for its
// length field.
Run convertBytes(const std::string& input, std::ostream& output) {
  Run run;
  std::istringstream stream(input);
  if (run.source.readC1Cob(stream) != ReadStatus::kComplete) return run;
  run.consumed = stream.good() ? static_cast<size_t>(stream.tellg()) : input.size();
  C2Cob target;
  const C2Dependency image{C2Dependency::kSprite, kImageFile};
  if (convertCob(run.source, target, {image}, kRemoveScript) != ConvertStatus::kConverted) {
    return run;
  }
  require(target.writeC2Cob(output) == WriteStatus::kWritten, "a converted object is written");
  run.converted = true;
  return run;
}

// The picture closes the file: width, height, then each row's colours, the last row first.
void checkPicture(const C1Picture& source, const std::string& target) {
  const size_t width = source.width;
  const size_t height = source.height;
  require(source.pixels.size() == width * height, "source pixels are width x height");
  const size_t pixelBytes = 2 * width * height;
  require(target.size() >= kFirstTextStart + 4 + pixelBytes, "room for the picture");
  const size_t start = target.size() - pixelBytes;
  require(decodeU16(bytesAt(target, start - 4)) == width &&
              decodeU16(bytesAt(target, start - 2)) == height,
          "width and height stand before the pixels");
  size_t at = start;
  for (size_t row = height; row-- > 0;) {
    for (size_t column = 0; column < width; ++column, at += 2) {
      require(decodeU16(bytesAt(target, at)) ==
                  (colourTable[source.pixels[row * width + column]] & 0xFFFF),
              "pixel is the flipped, recoloured source pixel");
    }
  }
}

void checkTarget(const Run& run, const std::string& target) {
  require(target.size() >= kFirstTextStart && target.compare(0, 8, "cob2agnt") == 0,
          "starts with cob2agnt");
  require(decodeU32(bytesAt(target, 8)) == target.size() - kLengthFieldEnd,
          "length field is the block");
  const std::string& title = run.source.title;
  require(target.compare(kFirstTextStart, 2 * (title.size() + 1), title + '\0' + title + '\0') == 0,
          "title written twice");
  checkPicture(run.source.picture, target);
}

void checkInput(const std::string& input) {
  std::ostringstream output;
  const Run run = convertBytes(input, output);
  const std::string target = output.str();
  if (!run.converted) {
    require(target.empty(), "a refused input writes nothing");
    return;
  }
  checkTarget(run, target);

  std::ostringstream again;
  convertBytes(input, again);
  require(again.str() == target, "the same input converts to the same bytes");

  // Bytes after the title are never read: the object converts the same without them.
  if (run.consumed < input.size()) {
    std::ostringstream shorter;
    require(
        convertBytes(input.substr(0, run.consumed), shorter).converted && shorter.str() == target,
        "bytes after the title change nothing");
  }
}

}  // namespace
}  // namespace vellumar

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vellumar::checkInput(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
