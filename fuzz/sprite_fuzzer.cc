// Feeds arbitrary bytes through the sprite conversion the way a run does, but in memory: read
// the Creatures 1 sprite file, refuse it when cut short, check the converted file's size and
// write the Creatures 2 sprite file, converting while writing. Aborts, so that libFuzzer keeps the
// input, when the reader disagrees with the format about where a file is cut short or about
// which files are of another kind, or when a written file breaks what must always hold for it.
// Every expectation is worked out from the input bytes themselves.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "convert/colour_table.h"
#include "fuzz/checks.h"
#include "sprite/c1sprite.h"
#include "sprite/c2sprite.h"

namespace vellumar {
namespace {

struct Entry {
  uint64_t offset;
  uint64_t width;
  uint64_t height;
};

// The source's table, or false when the input ends before it.
bool tableOf(const std::string& input, std::vector<Entry>* table) {
  if (input.size() < 2) return false;
  const uint64_t count = u16At(input, 0);
  if (input.size() < 2 + 8 * count) return false;
  for (uint64_t k = 0; k < count; ++k) {
    const uint64_t at = 2 + 8 * k;
    table->push_back({u32At(input, at), u16At(input, at + 4), u16At(input, at + 6)});
  }
  return true;
}

// Where the input may end: after the table and after the last byte that an image uses.
uint64_t usedLength(const std::vector<Entry>& table) {
  uint64_t length = 2 + 8 * table.size();
  for (const Entry& entry : table) {
    const uint64_t pixels = entry.width * entry.height;
    if (pixels > 0) length = std::max(length, entry.offset + pixels);
  }
  return length;
}

// The Creatures 2 sprite file rule: a pixel format 0 or 1, N, a first offset of 6 + 8N when
// N > 0, and every image inside the input.
bool isCreatures2Sprite(const std::string& input) {
  if (input.size() < 6 || u32At(input, 0) > 1) return false;
  const uint64_t count = u16At(input, 4);
  const uint64_t tableEnd = 6 + 8 * count;
  if (input.size() < tableEnd || (count > 0 && u32At(input, 6) != tableEnd)) return false;
  for (uint64_t k = 0; k < count; ++k) {
    const uint64_t at = 6 + 8 * k;
    const uint64_t pixelBytes = 2 * uint64_t{u16At(input, at + 4)} * u16At(input, at + 6);
    if (u32At(input, at) + pixelBytes > input.size()) return false;
  }
  return true;
}

// The object rule: one image, whose offset lies inside the table, or which has no pixels while
// the input goes on after the table.
bool isCreatures1Cob(const std::string& input, const std::vector<Entry>& table) {
  if (table.size() != 1) return false;
  return table[0].offset < 10 || (table[0].width * table[0].height == 0 && input.size() > 10);
}

// What the reader must say of `input`, worked out from its bytes.
ReadStatus expectedStatus(const std::string& input) {
  if (isCreatures2Sprite(input)) return ReadStatus::kCreatures2Sprite;
  std::vector<Entry> table;
  if (!tableOf(input, &table)) return ReadStatus::kCutShort;
  if (isCreatures1Cob(input, table)) return ReadStatus::kCreatures1Cob;
  return input.size() < usedLength(table) ? ReadStatus::kCutShort : ReadStatus::kComplete;
}

struct Run {
  ReadStatus status = ReadStatus::kCutShort;
  bool converted = false;
};

Run convertBytes(const std::string& input, std::ostream& output) {
  Run run;
  std::istringstream stream(input);
  C1Sprite source;
  run.status = source.readC1Sprite(stream);
  if (run.status != ReadStatus::kComplete) return run;
  require(source.holdsItsImages(), "a complete read holds its images");
  const std::streampos start = output.tellp();
  const bool written = writeConvertedSprite(source, output) == WriteStatus::kWritten;
  require(written == convertedSpriteFits(source), "written exactly when the file fits");
  if (!written) return run;
  require(output.tellp() - start == static_cast<std::streamoff>(convertedSpriteLength(source)),
          "the length announced is the length written");
  run.converted = true;
  return run;
}

// The head, the table with its offsets, the length, and each pixel the colour of the source
// index at the same place in the source image.
void checkTarget(const std::string& input, const std::vector<Entry>& table,
                 const std::string& target) {
  require(target.size() >= 6 + 8 * table.size(), "room for the head and the table");
  require(u32At(target, 0) == 1, "starts 01 00 00 00");
  require(u16At(target, 4) == table.size(), "N is the source's");
  uint64_t offset = 6 + 8 * table.size();
  for (size_t k = 0; k < table.size(); ++k) {
    const uint64_t at = 6 + 8 * k;
    require(u32At(target, at) == offset, "offset follows the image before");
    require(u16At(target, at + 4) == table[k].width && u16At(target, at + 6) == table[k].height,
            "width and height are the source's");
    const uint64_t pixels = table[k].width * table[k].height;
    require(offset + 2 * pixels <= target.size(), "room for the image");
    for (uint64_t i = 0; i < pixels; ++i) {
      const auto index = static_cast<unsigned char>(input[table[k].offset + i]);
      require(u16At(target, offset + 2 * i) == colourTable[index], "pixel is the recoloured index");
    }
    offset += 2 * pixels;
  }
  require(target.size() == offset, "the file ends with the last image");
}

void checkInput(const std::string& input) {
  std::ostringstream output;
  const Run run = convertBytes(input, output);
  const std::string target = output.str();
  require(run.status == expectedStatus(input),
          "cut short exactly when the input ends too early, other kinds told by their rules");
  if (!run.converted) {
    require(target.empty(), "a refused input writes nothing");
    return;
  }
  std::vector<Entry> table;
  tableOf(input, &table);
  checkTarget(input, table, target);

  std::ostringstream again;
  convertBytes(input, again);
  require(again.str() == target, "the same input converts to the same bytes");

  // Bytes after the last one used are read only to tell other kinds of file: when they do not
  // make the file another kind, it converts the same without them.
  const uint64_t used = usedLength(table);
  const std::string shorter = input.substr(0, used);
  if (used < input.size() && expectedStatus(shorter) == ReadStatus::kComplete) {
    std::ostringstream shorterOutput;
    require(convertBytes(shorter, shorterOutput).converted && shorterOutput.str() == target,
            "bytes after the last image change nothing");
  }
}

}  // namespace
}  // namespace vellumar

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vellumar::checkInput(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
