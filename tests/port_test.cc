// Porting from memory: the exact bytes of a small port, its report, and each refusal.

#include "port/port.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "port/file_block.h"
#include "tests/cob_bytes.h"
#include "tests/sprite_bytes.h"
#include "tests/stream_buffers.h"

namespace vellumar {
namespace {

using testing::C1CobParts;
using testing::C1SpriteParts;
using testing::NoBytesBuffer;
using testing::u16le;
using testing::u32le;

const std::string kNul(1, '\0');

// An object whose install script uses a sprite file "ball" and a sound "boing", and its object
// script a sound "ball" and a missing "gone"; its remover uses a missing sound "bye".
C1CobParts smallObject() {
  C1CobParts object;
  object.objectScripts = {"snde ball,snde gone"};
  object.injectionScripts = {"new: simp ball 1 0 1000 0,snde boing"};
  object.title = "Ball";
  return object;
}

const std::string kRemover = testing::smallSource({"snde bye"}).bytes();
// One 2 x 1 image: palette indices 0 and 241.
const std::string kSprite = C1SpriteParts{{{2, 1, std::string("\x00\xF1", 2), {}}}}.bytes();

struct Ported {
  PortStatus status;
  PortReport report;
  std::string bytes;
};

Ported port(const PortInput& input) {
  Ported result;
  std::ostringstream output;
  result.status = portObject(input, &output, &result.report);
  result.bytes = output.str();
  return result;
}

// As is: the object's fields and scripts exactly as they are read, as every port was before
// the scripts were checked; these tests pin those bytes.
PortInput smallInput(const std::string& object) {
  return PortInput{object,
                   kRemover,
                   {{"BALL.SPR", kSprite},
                    {"Ball.wav", "RIFFwave"},
                    {"boing.WAV", "bo"},
                    {"ball.wav", "not this one"}},
                   true};
}

TEST(PortObjectTest, WritesTheAgentBlockThenEachCarriedFileInTheListsOrder) {
  const std::string object = smallObject().bytes();
  const Ported ported = port(smallInput(object));
  ASSERT_EQ(ported.status, PortStatus::kPorted);

  std::string agent = u16le(0x0102) + std::string(4 + 4 + 16, '\0');
  agent += "Ball" + kNul + "Ball" + kNul;
  agent += "new: simp ball 1 0 1000 0,snde boing" + kNul;  // the install script
  agent += "snde bye" + kNul;                              // the remove script
  agent += u16le(1) + "snde ball,snde gone" + kNul;        // the object scripts
  agent += u16le(3) + u16le(0) + "ball.s16" + kNul + u16le(1) + "boing.wav" + kNul + u16le(1) +
           "ball.wav" + kNul;    // the dependencies
  agent += u16le(0) + u16le(0);  // a 0 x 0 picture
  const std::string convertedSprite =
      u32le(1) + u16le(1) + u32le(14) + u16le(2) + u16le(1) + u16le(0) + u16le(0xF7BD);
  std::string expected = "cob2agnt" + u32le(static_cast<uint32_t>(agent.size())) + agent;
  expected +=
      "file" + u32le(37) + u16le(0) + u32le(0) + u32le(18) + "ball.s16" + kNul + convertedSprite;
  expected += "file" + u32le(22) + u16le(1) + u32le(0) + u32le(2) + "boing.wav" + kNul + "bo";
  expected += "file" + u32le(27) + u16le(1) + u32le(0) + u32le(8) + "ball.wav" + kNul + "RIFFwave";
  EXPECT_EQ(ported.bytes, expected);

  std::ostringstream again;
  PortReport report;
  ASSERT_EQ(portObject(smallInput(object), &again, &report), PortStatus::kPorted);
  EXPECT_EQ(again.str(), expected);
}

TEST(PortObjectTest, ReportsEveryFileTheScriptsUseAndEachWordThatNamesNone) {
  C1CobParts object = smallObject();
  object.objectScripts.push_back("snde \"quoted\",snde ../up");
  const std::string bytes = object.bytes();
  NoBytesBuffer noBytes;
  std::ostream output(&noBytes);
  for (std::ostream* stream : {static_cast<std::ostream*>(nullptr), &output}) {
    PortInput input = smallInput(bytes);
    input.files.front().bytes = "\x01";  // the sprite file cut short stops a port ...
    PortReport report;
    EXPECT_EQ(portObject(input, stream, &report), PortStatus::kSpriteRefused);
    EXPECT_EQ(report.problemFile, "BALL.SPR");
    EXPECT_EQ(report.spriteStatus, ReadStatus::kCutShort);
  }

  PortReport report;
  ASSERT_EQ(portObject(smallInput(bytes), nullptr, &report), PortStatus::kPorted);  // dry run
  EXPECT_EQ(report.title, "Ball");
  EXPECT_EQ(report.remover, RemoverStatus::kUsed);
  struct Expected {
    uint16_t type;
    const char* name;
    const char* offered;  // nullptr: missing
    uint16_t imageCount;
    uint64_t size;
  };
  const Expected expected[] = {
      {C2Dependency::kSprite, "ball.s16", "BALL.SPR", 1, 18},
      {C2Dependency::kSound, "boing.wav", "boing.WAV", 0, 2},
      {C2Dependency::kSound, "ball.wav", "Ball.wav", 0, 8},
      {C2Dependency::kSound, "gone.wav", nullptr, 0, 0},
      {C2Dependency::kSound, "bye.wav", nullptr, 0, 0},
  };
  ASSERT_EQ(report.files.size(), std::size(expected));
  for (size_t i = 0; i < report.files.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    const PortedFile& file = report.files[i];
    EXPECT_EQ(file.file.type, expected[i].type);
    EXPECT_EQ(file.file.name, expected[i].name);
    EXPECT_EQ(file.wantedName.substr(file.wantedName.size() - 4),
              expected[i].type == C2Dependency::kSprite ? ".spr" : ".wav");
    EXPECT_EQ(file.offeredName,
              expected[i].offered ? std::optional<std::string>(expected[i].offered) : std::nullopt);
    EXPECT_EQ(file.imageCount, expected[i].imageCount);
    EXPECT_EQ(file.size, expected[i].size);
  }
  ASSERT_EQ(report.nonFileWords.size(), 2u);
  EXPECT_EQ(report.nonFileWords[0].word, "\"quoted\"");
  EXPECT_EQ(report.nonFileWords[1].word, "../up");

  // Scanned alone, the port lists the same files, none taken, whatever is offered: even the
  // sprite file cut short does not stop it.
  PortInput offeringACutSprite = smallInput(bytes);
  offeringACutSprite.files.front().bytes = "\x01";
  PortReport scanned;
  ASSERT_EQ(scanPort(offeringACutSprite, &scanned), PortStatus::kPorted);
  EXPECT_EQ(scanned.remover, RemoverStatus::kUsed);
  ASSERT_EQ(scanned.files.size(), report.files.size());
  for (size_t i = 0; i < scanned.files.size(); ++i) {
    EXPECT_EQ(scanned.files[i].file.name, report.files[i].file.name);
    EXPECT_EQ(scanned.files[i].wantedName, report.files[i].wantedName);
    EXPECT_EQ(scanned.files[i].offeredName, std::nullopt);
  }
  EXPECT_EQ(scanned.nonFileWords.size(), 2u);
}

TEST(PortObjectTest, RefusesWhatVellumarRefusesAndWritesNothing) {
  C1CobParts twoScripts = smallObject();
  twoScripts.injectionScripts.push_back("inject");
  const std::string object = smallObject().bytes();
  struct Case {
    const char* name;
    std::string object;
    PortStatus status;
  };
  const Case cases[] = {
      {"cut short", object.substr(0, object.size() - 6), PortStatus::kCutShort},
      {"empty", "", PortStatus::kCutShort},
      {"a Creatures 2 object", "cob2", PortStatus::kCreatures2Cob},
      {"two injection scripts", twoScripts.bytes(), PortStatus::kManyInjectionScripts},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NoBytesBuffer noBytes;
    std::ostream output(&noBytes);
    PortReport report;
    EXPECT_EQ(portObject(smallInput(c.object), &output, &report), c.status);
    // A scan stops before the picture: a title cut short is the plan's to find.
    EXPECT_EQ(scanPort(smallInput(c.object), &report),
              std::string(c.name) == "cut short" ? PortStatus::kPorted : c.status);
  }
}

TEST(PortObjectTest, ARemoverProblemLeavesAnEmptyRemoveScript) {
  const std::string object = smallObject().bytes();
  struct Case {
    std::optional<std::string> remover;
    RemoverStatus status;
  };
  const Case cases[] = {
      {std::nullopt, RemoverStatus::kNone},
      {kRemover.substr(0, 10), RemoverStatus::kCutShort},
      {"cob2agnt", RemoverStatus::kCreatures2Cob},
      {testing::smallSource({}).bytes(), RemoverStatus::kNoInjectionScript},
  };
  for (const Case& c : cases) {
    PortInput input = smallInput(object);
    input.remover = c.remover;
    const Ported ported = port(input);
    EXPECT_EQ(ported.status, PortStatus::kPorted);
    EXPECT_EQ(ported.report.remover, c.status);
    const std::string removeScript = kNul + kNul + u16le(1) + "snde ball";  // none, then scripts
    EXPECT_NE(ported.bytes.find(removeScript), std::string::npos);
    EXPECT_EQ(ported.report.files.size(), 4u);  // the remover's "bye" is not scanned
  }
}

// 32768 images of 256 x 256 over the same 64 KiB: a small file whose conversion would be longer
// than a u32 counts, so that its file block cannot be written.
TEST(PortObjectTest, RefusesASpriteFileTooLargeForItsBlock) {
  C1SpriteParts huge;
  huge.images.assign(32768, {256, 256, "", 2 + 8 * 32768});
  huge.images[0].pixels.assign(256 * 256, '\x0B');
  const std::string object = smallObject().bytes();
  const std::string bytes = huge.bytes();
  PortInput input = smallInput(object);
  input.files.front().bytes = bytes;
  NoBytesBuffer noBytes;
  std::ostream output(&noBytes);
  PortReport report;
  EXPECT_EQ(portObject(input, &output, &report), PortStatus::kTooLarge);
  EXPECT_EQ(report.problemFile, "BALL.SPR");
}

// `text` with its one `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string linesOf(const PortReport& report) {
  std::string lines;
  for (const Finding& finding : report.findings) lines += findingLine(finding) + "\n";
  return lines;
}

// An object as the game writes it (quantity 255, no picture) whose scripts need each fix; its
// sprite file's second image, 1 x 2, is what its install script shows first.
struct FixedObject {
  std::string object;
  std::string sprite = C1SpriteParts{{{2, 1, std::string("\x00\xF1", 2), {}},
                                      {1, 2, std::string("\x00\xF1", 2), {}}}}
                           .bytes();

  FixedObject() {
    C1CobParts parts;
    parts.headWord2 = 255;
    parts.injectionScripts = {"new: simp ball 2 1 1000 0,setv clas 34223104,endm"};
    parts.objectScripts = {"scrp 2 10 52 1,stim writ targ 0 0 0 0 33 1 0 0 0 0 0 0,sndv [boom]"};
    parts.title = "Pup";
    object = parts.bytes();
  }

  PortInput input(bool asIs) const {
    return PortInput{object, std::nullopt, {{"ball.spr", sprite}, {"boom.wav", "RIFF"}}, asIs};
  }
};

TEST(PortObjectTest, MakesTheSureFixesAndOnlyThoseUnlessAskedForTheObjectAsIs) {
  const FixedObject fixture;
  const Ported asIs = port(fixture.input(true));
  const Ported fixed = port(fixture.input(false));
  ASSERT_EQ(asIs.status, PortStatus::kPorted);
  ASSERT_EQ(fixed.status, PortStatus::kPorted);

  // The reader finds the sound in sndv's text, and each port carries it.
  ASSERT_EQ(fixed.report.files.size(), 2u);
  EXPECT_EQ(fixed.report.files[1].file.name, "boom.wav");
  EXPECT_TRUE(fixed.report.files[1].offeredName);

  // As is, the fields and scripts as read: quantity 255, the scripts, a 0 x 0 picture.
  EXPECT_EQ(asIs.bytes.substr(12, 2), u16le(255));
  EXPECT_NE(asIs.bytes.find("setv clas 34223104"), std::string::npos);
  // Fixed: those bytes alone change. The picture is image 1, top row (index 0) first.
  std::string expected = asIs.bytes;
  expected.replace(12, 2, u16le(65535));
  expected = replaced(expected, "setv clas 34223104", "setv cls2 2 10 52");
  expected = replaced(expected, "0 33 1 0", "0 35 1 0");
  expected = replaced(expected, "sndv [boom]", "snde boom");
  expected = replaced(expected, "boom.wav" + kNul + u16le(0) + u16le(0),
                      "boom.wav" + kNul + u16le(1) + u16le(2) + u16le(0) + u16le(0xF7BD));
  const uint32_t length = static_cast<uint32_t>(expected.find("file") - 12);
  expected.replace(8, 4, u32le(length));
  EXPECT_EQ(fixed.bytes, expected);

  const std::string checks =
      "Script check (install script: setv clas 34223104): classifier genus 2 10 is \"Animal\" "
      "in Creatures 1 but \"Cliff Edge\" in Creatures 2, and creatures treat it as that\n"
      "Script check (object script 2 10 52 1: scrp 2 10 52 1): classifier genus 2 10 is "
      "\"Animal\" in Creatures 1 but \"Cliff Edge\" in Creatures 2, and creatures treat it as "
      "that\n";
  EXPECT_EQ(linesOf(fixed.report),
            "Object fix: quantity 255 -> 65535, unlimited in Creatures 2 (255, the Creatures 1 "
            "default, would let it be injected 255 times)\n"
            "Object fix: no picture -> image 1 of ball.spr (1 x 2), which the install script "
            "shows first\n"
            "Script fix (install script: setv clas 34223104): clas 34223104 -> cls2 2 10 52, as "
            "Creatures 2 objects set their classifier\n" +
                checks +
                "Script fix (object script 2 10 52 1: stim writ targ 0 0 0 0 33 1 0 0 0 0 0 0): "
                "chemical 33 (Pain Decrease) -> 35, its number in Creatures 2\n"
                "Script fix (object script 2 10 52 1: sndv [boom]): sndv [boom] -> snde boom, as "
                "Creatures 2 plays a sound\n");
  // As is, nothing is checked.
  EXPECT_TRUE(asIs.report.findings.empty());
}

TEST(PortObjectTest, SaysWhenTheObjectGetsNoPicture) {
  const FixedObject fixture;
  PortInput input = fixture.input(false);
  input.files.erase(input.files.begin());  // no sprite file
  const Ported ported = port(input);
  ASSERT_EQ(ported.status, PortStatus::kPorted);
  EXPECT_NE(linesOf(ported.report)
                .find("Script check (install script: new: simp ball 2 1 1000 0): the object has "
                      "no picture, and ball.spr is not carried, so injectors show it without a "
                      "thumbnail\n"),
            std::string::npos);
  EXPECT_NE(ported.bytes.find("boom.wav" + kNul + u16le(0) + u16le(0)), std::string::npos);
}

TEST(FileBlockTest, LengthAndSizeFitTheirU32Fields) {
  const C2Dependency sound{C2Dependency::kSound, "a.wav"};  // 11 fixed bytes and 5 of name
  EXPECT_EQ(fileBlockLength(sound, 0), 16u);
  EXPECT_TRUE(fileBlockFits(sound, 0xFFFFFFFFu - 16));
  EXPECT_FALSE(fileBlockFits(sound, 0xFFFFFFFFu - 15));
  EXPECT_FALSE(fileBlockFits(sound, uint64_t{1} << 40));
}

}  // namespace
}  // namespace vellumar
