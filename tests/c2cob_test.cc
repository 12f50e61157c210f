// Writing Creatures 2 objects: the exact bytes of the file, its block length, and records that
// no conversion gives.

#include "c2cob/c2cob.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/cob_bytes.h"
#include "tests/stream_buffers.h"

namespace vellumar {
namespace {

using testing::NoBytesBuffer;
using testing::u16le;
using testing::u32le;

// The smallest record: no texts, no scripts, a 0 x 0 picture.
C2Cob minimalRecord() {
  C2Cob cob;
  // agentWord 0x0102 is chosen so that its bytes differ and show up in the file as 02 01, low byte
  // first.
  cob.agentWord = 0x0102;
  // A single sprite dependency with an empty name writes 01 00, 00 00, 00: a count of one, type 0
  // and a lone terminator.
  cob.dependencies = {{C2Dependency::kSprite, ""}};
  return cob;
}

std::string written(const C2Cob& cob) {
  std::ostringstream output;
  // A status other than kWritten fails the test, but whatever reached the stream is still returned
  // so the byte comparison can show what went wrong.
  EXPECT_EQ(cob.writeC2Cob(output), WriteStatus::kWritten);
  return output.str();
}

// Bytes 0 to 37 of a file written from a record built on minimalRecord().
std::string fileHead(uint32_t blockLength) {
  // 8 magic bytes, 4 for the length, 2 for agentWord, then 8 for the two agent longs and 16 zero
  // bytes make 38. The longs are zero because minimalRecord never sets them.
  return "cob2agnt" + u32le(blockLength) + u16le(0x0102) + std::string(8 + 16, '\0');
}

TEST(WriteC2CobTest, MinimalRecordGivesThe52ByteFile) {
  const unsigned char expected[] = {
      'c',  'o',  'b', '2', 'a', 'g', 'n', 't',  // magic and block type
      0x28, 0,    0,   0,                        // L = 40
      0x02, 0x01,                                // agentWord
      0,    0,    0,   0,   0,   0,   0,   0,    // agentLong1, agentLong2
      0,    0,    0,   0,   0,   0,   0,   0,    // sixteen zero bytes
      0,    0,    0,   0,   0,   0,   0,   0,    //
      0,    0,    0,                             // first text, second text, remove script
      0,    0,                                   // no object scripts
      1,    0,                                   // one dependency
      0,    0,                                   // a sprite file
      0,                                         // its name
      0,    0,    0,   0,                        // width, height
  };
  static_assert(sizeof expected == 52);
  const C2Cob cob = minimalRecord();
  // The block length counts every byte after the 12 bytes of magic, block type and length field:
  // 52 - 12 = 40.
  EXPECT_EQ(cob.agentBlockLength(), 40u);
  EXPECT_EQ(written(cob), std::string(reinterpret_cast<const char*>(expected), sizeof expected));
}

TEST(WriteC2CobTest, WritesEachFieldInPlaceWithItsBlockLength) {
  struct Case {
    const char* name;
    C2Cob cob;
    uint32_t blockLength;
    std::string afterHead;  // the file from offset 38 on
  };
  // The tail of a file whose texts and scripts are all empty, from the script count on.
  const std::string emptyTail = u16le(0) + u32le(1) + std::string(1, '\0') + u32le(0);
  std::vector<Case> cases;
  {
    Case c{"one empty injection script", minimalRecord(), 41, ""};
    c.cob.injectionScripts = {""};
    // Injection scripts have no count. Each one is written null-terminated between the second text
    // and the remove script, so one empty script adds a single byte: 40 + 1 = 41.
    c.afterHead = std::string(2 + 1 + 1, '\0') + emptyTail;
    cases.push_back(c);
  }
  {
    Case c{"two injection scripts back to back, no count", minimalRecord(), 53, ""};
    c.cob.injectionScripts = {"abcde", "fghijk"};
    // 40 + "abcde\0" (6) + "fghijk\0" (7) = 53. The lone '\0' after them is the empty remove
    // script.
    c.afterHead = std::string(2, '\0') + std::string("abcde\0fghijk\0", 13) + '\0' + emptyTail;
    cases.push_back(c);
  }
  {
    Case c{"texts in order: first, second, remove", minimalRecord(), 52, ""};
    c.cob.firstText = "Ball";
    c.cob.secondText = "Toy";
    c.cob.injectionScripts = {"in"};
    c.cob.removeScript = "rm";
    // The order is first text, second text, injection scripts, remove script, each
    // null-terminated. 15 bytes replace the minimal 3, so 40 - 3 + 15 = 52.
    c.afterHead = std::string("Ball\0Toy\0in\0rm\0", 15) + emptyTail;
    cases.push_back(c);
  }
  {
    Case c{"object scripts of 2, 0 and 4 bytes", minimalRecord(), 49, ""};
    c.cob.objectScripts = {"ab", "", "cdef"};
    // Unlike injection scripts, object scripts carry a u16 count, and an empty one still costs its
    // terminator: 3 + 1 + 5 = 9 bytes, and 40 + 9 = 49.
    c.afterHead = std::string(3, '\0') + u16le(3) + std::string("ab\0\0cdef\0", 9) + u32le(1) +
                  std::string(1, '\0') + u32le(0);
    cases.push_back(c);
  }
  {
    Case c{"dependencies: the count, then each one's type and name", minimalRecord(), 60, ""};
    c.cob.dependencies = {{C2Dependency::kSprite, "pets.s16"}, {C2Dependency::kSound, "boing.wav"}};
    // The minimal record's 3 dependency bytes (type and empty name) give way to 2 + 9 and 2 + 10,
    // so 40 - 3 + 23 = 60.
    c.afterHead = std::string(3, '\0') + u16le(0) + u16le(2) + u16le(0) +
                  std::string("pets.s16\0", 9) + u16le(1) + std::string("boing.wav\0", 10) +
                  u32le(0);
    cases.push_back(c);
  }
  {
    Case c{"no dependencies", minimalRecord(), 37, ""};
    c.cob.dependencies.clear();
    // Only the u16 count of 0 remains, so 3 bytes drop out: 40 - 3 = 37.
    c.afterHead = std::string(3, '\0') + u16le(0) + u16le(0) + u32le(0);
    cases.push_back(c);
  }
  {
    Case c{"2 x 2 picture written last row first", minimalRecord(), 48, ""};
    c.cob.picture = {2, 2, {0xA1A1, 0xB2B2, 0xC3C3, 0xD4D4}};
    // Rows are stored top first in pixels but written bottom first. Within each row the order is
    // kept, so C3C3 D4D4 comes before A1A1 B2B2.
    c.afterHead = std::string(3, '\0') + u16le(0) + u32le(1) + std::string(1, '\0') + u16le(2) +
                  u16le(2) + u16le(0xC3C3) + u16le(0xD4D4) + u16le(0xA1A1) + u16le(0xB2B2);
    cases.push_back(c);
  }
  {
    Case c{"pixels by their low 16 bits", minimalRecord(), 44, ""};
    // 0xABCD1234 is written as 34 12: only the low 16 bits of each pixel reach the file.
    c.cob.picture = {2, 1, {0xF7BD, 0xABCD1234}};
    c.afterHead = std::string(3, '\0') + u16le(0) + u32le(1) + std::string(1, '\0') + u16le(2) +
                  u16le(1) + "\xBD\xF7\x34\x12";
    cases.push_back(c);
  }
  {
    Case c{"3 x 2 picture", minimalRecord(), 52, ""};
    c.cob.picture = {3, 2, {1, 2, 3, 4, 5, 6}};
    c.afterHead = std::string(3, '\0') + u16le(0) + u32le(1) + std::string(1, '\0') + u16le(3) +
                  u16le(2) + u16le(4) + u16le(5) + u16le(6) + u16le(1) + u16le(2) + u16le(3);
    cases.push_back(c);
  }
  {
    Case c{"7 x 0 picture: no pixels", minimalRecord(), 40, ""};
    c.cob.picture = {7, 0, {}};
    // A zero height leaves no pixels, so the block length stays at 40 even though width 7 is
    // written.
    c.afterHead = std::string(3, '\0') + u16le(0) + u32le(1) + std::string(1, '\0') + "\x07" +
                  std::string(3, '\0');
    cases.push_back(c);
  }
  {
    Case c{"0 x 5 picture: no pixels", minimalRecord(), 40, ""};
    c.cob.picture = {0, 5, {}};
    // Here the zero bytes are the name terminator and width 0, and height 5 follows as 05 00.
    c.afterHead = std::string(3, '\0') + u16le(0) + u32le(1) + std::string(3, '\0') + "\x05" +
                  std::string(1, '\0');
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = written(c.cob);
    EXPECT_EQ(file, fileHead(c.blockLength) + c.afterHead);
    EXPECT_EQ(c.cob.agentBlockLength(), c.blockLength);
    // The reported length must equal both the hand-counted value and the actual size minus 12, so
    // agentBlockLength cannot drift from the writer.
    EXPECT_EQ(c.cob.agentBlockLength(), file.size() - 12);
  }
}

TEST(WriteC2CobTest, WritesTheHeaderValues) {
  C2Cob cob = minimalRecord();
  cob.agentWord = 0xBEEF;
  cob.agentLong1 = 0x11223344;
  cob.agentLong2 = 0x55667788;
  const std::string file = written(cob);
  // From offset 12 on: agentWord, agentLong1 and agentLong2, each low byte first, then the sixteen
  // zero bytes.
  EXPECT_EQ(file.substr(12, 26),
            "\xEF\xBE\x44\x33\x22\x11\x88\x77\x66\x55" + std::string(16, '\0'));
}

TEST(WriteC2CobTest, FlipsALargePictureRowByRow) {
  // More pixel bytes than one write carries: many rows crossing write boundaries, and rows
  // each longer than one write.
  const std::pair<uint32_t, uint32_t> shapes[] = {{301, 250}, {40000, 3}};
  for (const auto& [width, height] : shapes) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    C2Cob cob = minimalRecord();
    cob.picture.width = static_cast<uint16_t>(width);
    cob.picture.height = static_cast<uint16_t>(height);
    for (uint32_t row = 0; row < height; ++row) {
      for (uint32_t column = 0; column < width; ++column) {
        // Bits 16 and 17 carry row % 4. The expected bytes drop them, so the check also confirms
        // that only the low 16 bits are written.
        cob.picture.pixels.push_back(((row * width + column) & 0xFFFF) | (row % 4) << 16);
      }
    }
    std::string pixelBytes;
    // `row-- > 0` walks from height - 1 down to 0 without wrapping the unsigned counter, building
    // the expected bottom-row-first order.
    for (uint32_t row = height; row-- > 0;) {
      for (uint32_t column = 0; column < width; ++column) {
        pixelBytes += u16le(static_cast<uint16_t>(row * width + column));
      }
    }
    const std::string file = written(cob);
    EXPECT_EQ(cob.agentBlockLength(), 40u + 2 * width * height);
    EXPECT_EQ(cob.agentBlockLength(), file.size() - 12);
    ASSERT_GE(file.size(), pixelBytes.size());
    EXPECT_TRUE(file.substr(file.size() - pixelBytes.size()) == pixelBytes);
    // The width and height fields sit just before the pixels, which end the file.
    EXPECT_EQ(file.substr(file.size() - pixelBytes.size() - 4, 4),
              u16le(cob.picture.width) + u16le(cob.picture.height));
  }
}

TEST(AgentBlockLengthTest, CountsBeyond32BitsWithoutOverflow) {
  C2Cob cob = minimalRecord();  // the picture counts by its size; no pixels are needed
  cob.picture.width = 0xFFFF;
  cob.picture.height = 0xFFFF;
  cob.firstText = "abc";
  // 40 + 3 + 2 x 65535 x 65535 = 8589672493, which is past 2^32. uint64_t keeps the expected value
  // itself from wrapping.
  EXPECT_EQ(cob.agentBlockLength(), 40 + 3 + 2 * uint64_t{0xFFFF} * 0xFFFF);
  EXPECT_FALSE(cob.fitsLengthField());
}

// A record of declared sizes only: a 65535 x 32768 picture (no pixels held) and texts of the
// given sizes, which leave 65495 bytes of the field for the image file and the remove script.
C2Cob recordOfDeclaredSize(size_t imageFileSize, size_t removeScriptSize) {
  C2Cob cob = minimalRecord();
  cob.picture.width = 0xFFFF;
  // 65535 x 32768 x 2 = 4294901760 pixel bytes. Adding the minimal 40 gives 4294901800, which is
  // 65495 short of 0xFFFFFFFF.
  cob.picture.height = 0x8000;
  cob.dependencies[0].name.assign(imageFileSize, 'i');
  cob.removeScript.assign(removeScriptSize, 'r');
  return cob;
}

TEST(AgentBlockLengthTest, FitsTheFieldUpTo0xFFFFFFFFWithEveryFieldCounted) {
  struct Case {
    size_t imageFileSize;
    size_t removeScriptSize;
    uint64_t blockLength;
    bool fits;
  };
  // The first two cases use exactly the 65495 spare bytes, whichever field holds them. The last
  // two go one byte over, to 2^32, which the 32-bit field cannot hold.
  const Case cases[] = {
      {65495, 0, 0xFFFFFFFF, true},
      {65494, 1, 0xFFFFFFFF, true},
      {65496, 0, 0x100000000, false},
      {65495, 1, 0x100000000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("image file " + std::to_string(c.imageFileSize) + " bytes, remove script " +
                 std::to_string(c.removeScriptSize));
    const C2Cob cob = recordOfDeclaredSize(c.imageFileSize, c.removeScriptSize);
    EXPECT_EQ(cob.agentBlockLength(), c.blockLength);
    EXPECT_EQ(cob.fitsLengthField(), c.fits);
  }
}

TEST(WriteC2CobTest, WritesNothingForARecordBeyondTheLengthField) {
  NoBytesBuffer buffer;
  std::ostream output(&buffer);
  // 65495 + 1 spare bytes give a block length of 2^32, so the writer must report kTooLarge from
  // the size check alone.
  EXPECT_EQ(recordOfDeclaredSize(65495, 1).writeC2Cob(output), WriteStatus::kTooLarge);
}

TEST(WriteC2CobTest, CountsAtMost65535Dependencies) {
  C2Cob cob = minimalRecord();
  // The added dependencies are default-constructed, so only the count, not their bytes, should
  // decide whether the record fits.
  cob.dependencies.resize(kMaxDependencies);
  EXPECT_TRUE(cob.fitsLengthField());
  cob.dependencies.emplace_back();
  // One dependency past kMaxDependencies adds only a few bytes, yet fitsLengthField turns false
  // because the u16 count could no longer hold it.
  EXPECT_FALSE(cob.fitsLengthField());
  NoBytesBuffer buffer;
  std::ostream output(&buffer);
  EXPECT_EQ(cob.writeC2Cob(output), WriteStatus::kTooLarge);
}

// Records whose buffers disagree with their sizes: the writer refuses each of them and writes
// nothing, while the records that come closest but are sound are written whole.
TEST(WriteC2CobTest, RefusesRecordsWhoseBuffersDisagreeWithTheirSizes) {
  struct Case {
    const char* name;
    uint16_t width;
    uint16_t height;
    size_t pixelCount;
    size_t objectScriptCount;
    bool consistent;
  };
  // A record is consistent only when its pixel count equals width x height and its object scripts
  // fit the u16 count. Each false case misses one rule by one, or for 0 x 3 by a single stray
  // pixel.
  const Case cases[] = {
      {"2 x 2 picture without pixels", 2, 2, 0, 0, false},
      {"2 x 2 picture, 3 pixels", 2, 2, 3, 0, false},
      {"2 x 2 picture, 5 pixels", 2, 2, 5, 0, false},
      {"0 x 3 picture, 1 pixel", 0, 3, 1, 0, false},
      {"65536 object scripts", 0, 0, 0, 0x10000, false},
      {"2 x 2 picture, 4 pixels", 2, 2, 4, 0, true},
      {"65535 object scripts", 0, 0, 0, 0xFFFF, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    C2Cob cob = minimalRecord();
    cob.picture.width = c.width;
    cob.picture.height = c.height;
    cob.picture.pixels.assign(c.pixelCount, 0x1234);
    cob.objectScripts.assign(c.objectScriptCount, "");
    EXPECT_EQ(cob.isConsistent(), c.consistent);
    if (c.consistent) {
      // A consistent record must write the whole file: its 12 fixed bytes plus the block length.
      EXPECT_EQ(written(cob).size(), 12 + cob.agentBlockLength());
      continue;
    }
    NoBytesBuffer buffer;
    std::ostream output(&buffer);
    // An inconsistent record is refused with kInconsistent rather than written partly.
    EXPECT_EQ(cob.writeC2Cob(output), WriteStatus::kInconsistent);
  }
}

}  // namespace
}  // namespace vellumar
