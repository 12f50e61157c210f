// Reading Creatures 1 objects: counted strings, the header, the picture and files cut short.

#include "c1cob/c1cob.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/cob_bytes.h"
#include "tests/stream_buffers.h"

namespace vellumar {
namespace {

using testing::C1CobParts;
using testing::C2CobParts;
using testing::countedString;
using testing::u16le;
using testing::u32le;
using testing::UnseekableBuffer;

// `size` non-zero text bytes, varied so that a misplaced byte shows.
std::string textOf(size_t size) {
  // Byte i is 'a' + i mod 26, so textOf(28) ends in "zab" and holds no 0x00 that would end a read
  // text early.
  std::string text(size, '\0');
  for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 26);
  return text;
}

// The 22-byte head of a Creatures 1 object: two u16s, three u32s, the object and injection script
// counts and a last u16, with fillers 1 to 6 where the tests don't care.
std::string headerBytes(uint16_t objectScriptCount, uint16_t injectionScriptCount) {
  return u16le(1) + u16le(2) + u32le(3) + u32le(4) + u32le(5) + u16le(objectScriptCount) +
         u16le(injectionScriptCount) + u16le(6);
}

// The two zeros are skipped and the third byte, 3, is the length, so exactly "abc" is read.
TEST(ReadCountedStringTest, SkipsZerosBeforeTheLength) {
  std::istringstream input(std::string("\0\0\3abc", 6));
  std::string value;
  EXPECT_EQ(C1Cob::readCountedString(input, &value), StringStatus::kRead);
  EXPECT_EQ(value, "abc");
}

TEST(ReadCountedStringTest, ReadsEachEncodingAndConsumesAllTextBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string value;
  };
  // A length byte below 0xFF counts the text's bytes, and 0xFF is followed by a u16 length of up
  // to 65535. The text ends at its first 0x00, yet all declared bytes are consumed: "\3a\0c" reads
  // "a" and leaves the stream after "c".
  const Case cases[] = {
      {"zeros skipped", std::string("\0\0\3abc", 6), "abc"},
      {"short length 1, text 0x00", std::string("\x01\0", 2), ""},
      {"short length 0xFE", "\xFE" + textOf(0xFE), textOf(0xFE)},
      {"wide length 0", std::string("\xFF\0\0", 3), ""},
      {"wide length for a short text", "\xFF" + u16le(3) + "abc", "abc"},
      {"wide length 300", "\xFF" + u16le(300) + textOf(300), textOf(300)},
      {"wide length 65535", "\xFF" + u16le(0xFFFF) + textOf(0xFFFF), textOf(0xFFFF)},
      {"zeros before a wide length", std::string("\0\0\xFF\x01\0q", 6), "q"},
      {"text cut at its first 0x00", std::string("\3a\0c", 4), "a"},
      {"text starting with 0x00", std::string("\x02\0b", 3), ""},
      {"wide text cut at its first 0x00", "\xFF" + u16le(4) + std::string("xy\0z", 4), "xy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The byte after the string must be the next one read.
    std::istringstream input(c.bytes + "#");
    // Starting from "old" shows that a read giving an empty text replaces the value.
    std::string value = "old";
    ASSERT_EQ(C1Cob::readCountedString(input, &value), StringStatus::kRead);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(input.get(), '#');
  }
}

TEST(ReadCountedStringTest, ReportsWhereTheInputEnds) {
  struct Case {
    const char* name;
    std::string bytes;
    StringStatus status;
  };
  // An end met before any non-zero byte means there is no length prefix at all. Once the prefix
  // has begun, an end anywhere before the text's last declared byte is kCutShort, as with 299 of
  // 300 bytes.
  const Case cases[] = {
      {"empty input", "", StringStatus::kNoLengthPrefix},
      {"only zeros", std::string(3, '\0'), StringStatus::kNoLengthPrefix},
      {"inside a short text", "\3ab", StringStatus::kCutShort},
      {"right after a short length", "\x03", StringStatus::kCutShort},
      {"right after 0xFF", "\xFF", StringStatus::kCutShort},
      {"inside a wide length", "\xFF\x05", StringStatus::kCutShort},
      {"zeros, then inside a wide length", std::string("\0\0\xFF\x05", 4), StringStatus::kCutShort},
      {"inside a wide text", "\xFF" + u16le(300) + textOf(299), StringStatus::kCutShort},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream input(c.bytes);
    std::string value;
    EXPECT_EQ(C1Cob::readCountedString(input, &value), c.status);
  }
}

TEST(ReadC1CobTest, ReadsHeaderFieldsAndListsInFileOrder) {
  // Every header field holds a distinct value so that a swapped or misplaced field shows. The
  // scripts are followed by width 2, height 1, the unused u16 and pixels 7 and 8.
  const std::string file =
      u16le(0xA1B2) + u16le(0xC3D4) + u32le(0x01020304) + u32le(0x05060708) + u32le(0x090A0B0C) +
      u16le(2) + u16le(1) + u16le(0xE5F6) + countedString("first") + countedString("second") +
      countedString("third") + u32le(2) + u32le(1) + u16le(0) + "\x07\x08" + countedString("Ball");
  std::istringstream input(file);
  C1Cob cob;
  ASSERT_EQ(cob.readC1Cob(input), ReadStatus::kComplete);
  EXPECT_EQ(cob.headWord1, 0xA1B2);
  EXPECT_EQ(cob.headWord2, 0xC3D4);
  EXPECT_EQ(cob.headLong1, 0x01020304u);
  EXPECT_EQ(cob.headLong2, 0x05060708u);
  EXPECT_EQ(cob.headLong3, 0x090A0B0Cu);
  EXPECT_EQ(cob.objectScriptCount, 2);
  EXPECT_EQ(cob.injectionScriptCount, 1);
  EXPECT_EQ(cob.headWord3, 0xE5F6);
  // The first objectScriptCount strings are object scripts and the next injectionScriptCount are
  // injection scripts, in file order.
  EXPECT_EQ(cob.objectScripts, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(cob.injectionScripts, (std::vector<std::string>{"third"}));
  EXPECT_EQ(cob.picture.width, 2);
  EXPECT_EQ(cob.picture.height, 1);
  EXPECT_EQ(cob.picture.pixels, (std::vector<uint8_t>{7, 8}));
  EXPECT_EQ(cob.title, "Ball");
}

TEST(ReadC1CobTest, FollowsThePictureRules) {
  struct Case {
    const char* name;
    uint32_t widthField;
    uint32_t heightField;
    uint16_t unused;
    std::string pixels;
    std::string beforeTitle;  // between the last pixel and the title's length prefix
    std::string afterTitle;
    uint16_t width;
    uint16_t height;
  };
  // Width and height are u32 fields of which only the low 16 bits count. 0x00010002 gives 2 and
  // 0xFFFF0001 gives 1, so 2 pixel bytes follow; 0x10000 gives width 0 and no pixel bytes.
  const Case cases[] = {
      {"no scripts: picture right after the header", 2, 2, 0, "\x01\x02\x03\x04", "", "", 2, 2},
      {"high 16 bits of the sizes discarded", 0x00010002, 0xFFFF0001, 0, "\x05\x06", "", "", 2, 1},
      {"the unused u16 is skipped whatever it holds", 1, 1, 0xFFFF, "\xFF", "", "", 1, 1},
      {"width 0: no pixel bytes", 0, 5, 0, "", "", "", 0, 5},
      {"height 0: no pixel bytes", 7, 0, 0, "", "", "", 7, 0},
      {"width 0x10000 counts as 0", 0x10000, 3, 0, "", "", "", 0, 3},
      {"zeros before the title skipped", 1, 2, 0, "\x09\x0A", std::string(4, '\0'), "", 1, 2},
      {"bytes after the title ignored", 1, 1, 0, "\x0B", "", "\x03xyz\xFF\xFF", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With both counts 0, the width field comes right after the 22-byte head.
    std::istringstream input(headerBytes(0, 0) + u32le(c.widthField) + u32le(c.heightField) +
                             u16le(c.unused) + c.pixels + c.beforeTitle + countedString("Ti") +
                             c.afterTitle);
    C1Cob cob;
    ASSERT_EQ(cob.readC1Cob(input), ReadStatus::kComplete);
    EXPECT_TRUE(cob.objectScripts.empty());
    EXPECT_TRUE(cob.injectionScripts.empty());
    EXPECT_EQ(cob.picture.width, c.width);
    EXPECT_EQ(cob.picture.height, c.height);
    EXPECT_EQ(cob.picture.pixels, std::vector<uint8_t>(c.pixels.begin(), c.pixels.end()));
    EXPECT_EQ(cob.title, "Ti");
  }
}

TEST(ReadC1CobTest, ReadsAPictureOfSeveralMegabytesWhole) {
  // Larger than the first step in which pixel memory is taken, and not a multiple of it. A
  // stream that shows its length has the memory taken at once; one that does not, step by step.
  C1CobParts parts;
  parts.widthField = 1100;
  parts.heightField = 1000;
  // Values run 0, 7, 14 and so on modulo 251, so a byte lost or repeated at a step boundary
  // changes the data.
  for (size_t i = 0; i < 1100 * 1000; ++i) parts.pixels += static_cast<char>(i * 7 % 251);
  parts.title = "big";
  const std::vector<uint8_t> expected(parts.pixels.begin(), parts.pixels.end());

  std::istringstream seekable(parts.bytes());
  UnseekableBuffer buffer(parts.bytes());
  std::istream unseekable(&buffer);
  for (std::istream* input : {static_cast<std::istream*>(&seekable), &unseekable}) {
    SCOPED_TRACE(input == &seekable ? "seekable" : "unseekable");
    C1Cob cob;
    ASSERT_EQ(cob.readC1Cob(*input), ReadStatus::kComplete);
    EXPECT_TRUE(cob.picture.pixels == expected);
    // For both streams the pixels must take exactly 1,100,000 bytes of capacity, with nothing
    // spare.
    EXPECT_EQ(cob.picture.pixels.capacity(), expected.size());
    EXPECT_EQ(cob.title, "big");
  }
}

TEST(ReadC1CobTest, FileCutAtAnyLengthIsCutShortUnlessOnlyTheTitleIsMissing) {
  // Two object scripts and one injection script: "abc" after two skipped zeros, a wide "wxyz", and
  // "in", whose text stops at its 0x00 though all five declared bytes are read.
  std::string file = headerBytes(2, 1) + std::string(2, '\0') + countedString("abc") + "\xFF" +
                     u16le(4) + "wxyz" + std::string("\5in\0jx", 6);
  const size_t scriptsEnd = file.size();
  file += u32le(2) + u32le(2) + u16le(0) + "\x01\x02\x03\x04";
  // Ending anywhere from the last pixel to where the title's length prefix starts leaves a
  // complete record with an empty title.
  const size_t titleMayBeMissingFrom = file.size();
  // Zeros before the title's length are skipped, so a cut among them finds no length prefix and
  // the read still counts as complete.
  file += std::string(3, '\0');
  const size_t titleMayBeMissingTo = file.size();
  file += "\xFF" + u16le(5) + "title";

  std::istringstream wholeInput(file);
  C1Cob whole;
  ASSERT_EQ(whole.readC1Cob(wholeInput), ReadStatus::kComplete);
  EXPECT_EQ(whole.objectScripts, (std::vector<std::string>{"abc", "wxyz"}));
  EXPECT_EQ(whole.injectionScripts, (std::vector<std::string>{"in"}));
  EXPECT_EQ(whole.title, "title");
  // length starts one byte short of the whole file and goes down to 0, so every proper prefix is
  // tried.
  for (size_t length = file.size(); length-- > 0;) {
    SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
    std::istringstream input(file.substr(0, length));
    C1Cob cob;
    // Example: the last pixel ends at titleMayBeMissingFrom. That length and the three zeros after
    // it, up to titleMayBeMissingTo, give kComplete with an empty title, while keeping the 0xFF as
    // well gives kCutShort.
    if (length >= titleMayBeMissingFrom && length <= titleMayBeMissingTo) {
      ASSERT_EQ(cob.readC1Cob(input), ReadStatus::kComplete);
      EXPECT_EQ(cob.picture.pixels, (std::vector<uint8_t>{1, 2, 3, 4}));
      EXPECT_EQ(cob.title, "");
    } else {
      EXPECT_EQ(cob.readC1Cob(input), ReadStatus::kCutShort);
    }
    // The head and the scripts alone are whole once the scripts end, whatever follows.
    std::istringstream scriptsInput(file.substr(0, length));
    C1Cob scripts;
    EXPECT_EQ(scripts.readC1CobScripts(scriptsInput),
              length >= scriptsEnd ? ReadStatus::kComplete : ReadStatus::kCutShort);
    // A scripts-only read stops before the picture, so it never fills pixels even when they
    // follow.
    EXPECT_TRUE(scripts.picture.pixels.empty());
    if (length >= scriptsEnd) {
      EXPECT_EQ(scripts.injectionScripts, whole.injectionScripts);
    }
  }
}

TEST(ReadC1CobTest, InputStartingWithCob2IsACreatures2ObjectHoweverShort) {
  const C2CobParts converted;
  const struct {
    const char* name;
    std::string bytes;
    ReadStatus status;
    ReadStatus scriptsStatus;  // of the head and the scripts alone
  } cases[] = {
      {"a whole converted object", converted.bytes(), ReadStatus::kCreatures2Cob,
       ReadStatus::kCreatures2Cob},
      {"its first 21 bytes", converted.bytes().substr(0, 21), ReadStatus::kCreatures2Cob,
       ReadStatus::kCreatures2Cob},
      {"the four bytes alone", "cob2", ReadStatus::kCreatures2Cob, ReadStatus::kCreatures2Cob},
      {"three of them", "cob", ReadStatus::kCutShort, ReadStatus::kCutShort},
      {"another format's start", "cob1" + headerBytes(0, 0).substr(4), ReadStatus::kCutShort,
       ReadStatus::kComplete},
  };
  // The four bytes "cob2" alone settle the kind for both reads, while "cob" is too short to tell.
  // "cob1" plus the rest of a 22-byte head with no scripts reads as a Creatures 1 head: complete
  // for the scripts, but cut short before its picture.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream input(c.bytes);
    C1Cob cob;
    EXPECT_EQ(cob.readC1Cob(input), c.status);
    std::istringstream scriptsInput(c.bytes);
    // Each read gets a fresh record and stream, so the scripts-only result does not depend on the
    // full read.
    EXPECT_EQ(C1Cob().readC1CobScripts(scriptsInput), c.scriptsStatus);
  }
}

TEST(ReadC1CobTest, ShortFileDeclaringAHugePictureIsCutShortCheaply) {
  // A file that declares 65535 x 65535 pixels but holds far fewer takes memory in proportion to
  // what it holds, not to what it declares.
  for (const size_t held : {size_t{0}, size_t{100}, size_t{3} << 20}) {
    SCOPED_TRACE(std::to_string(held) + " pixel bytes held");
    C1CobParts parts;
    parts.widthField = 0xFFFF;
    parts.heightField = 0xFFFF;
    parts.pixels.assign(held, '\x11');
    const std::string file = parts.bytes();
    std::istringstream input(file);
    C1Cob cob;
    // Starts at kComplete so that a read which throws leaves a value the next check fails.
    ReadStatus status = ReadStatus::kComplete;
    EXPECT_NO_THROW(status = cob.readC1Cob(input));
    EXPECT_EQ(status, ReadStatus::kCutShort);
    // 65535 x 65535 is about 4 GiB. The bound allows twice the file plus 16 MiB, so capacity must
    // follow the bytes held rather than the declared size.
    EXPECT_LE(cob.picture.pixels.capacity(), 2 * file.size() + (size_t{16} << 20));
  }
}

TEST(ReadC1CobTest, PictureMemoryFollowsWhatIsLeftAfterTheReadPosition) {
  // The object starts 32 MiB into the stream and declares a 16 MiB picture, but only 100 pixel
  // bytes follow. The stream is longer than the picture, what is left of it is not: the memory
  // must not be taken at once.
  C1CobParts parts;
  parts.widthField = 4096;
  parts.heightField = 4096;
  parts.pixels.assign(100, '\x22');
  const std::string skipped(size_t{32} << 20, '\x7F');
  std::istringstream input(skipped + parts.bytes());
  // seekg leaves the read position 32 MiB in. A reader that sized memory from the stream's whole
  // length, rather than from what follows the position, would reserve all 16 MiB.
  input.seekg(static_cast<std::streamoff>(skipped.size()));
  C1Cob cob;
  EXPECT_EQ(cob.readC1Cob(input), ReadStatus::kCutShort);
  // 4096 x 4096 is 16,777,216 pixels; 2 MiB leaves room for stepwise reading but not for taking
  // that at once.
  EXPECT_LE(cob.picture.pixels.capacity(), size_t{2} << 20);
}

}  // namespace
}  // namespace vellumar
