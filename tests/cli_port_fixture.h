// What the command-line tests of vellumar-port share: small objects and sprite files, and a
// fixture that runs vellumar-port and knows the example.

#ifndef VELLUMAR_TESTS_CLI_PORT_FIXTURE_H_
#define VELLUMAR_TESTS_CLI_PORT_FIXTURE_H_

#include <filesystem>
#include <string>

#include "tests/cli_harness.h"
#include "tests/cob_bytes.h"
#include "tests/sprite_bytes.h"

namespace vellumar {

inline const std::string kNul(1, '\0');

inline std::string porting(const std::string& source) { return "Porting " + source + "...\n"; }

// An object whose install script makes a sprite "pic" and plays "boom".
inline std::string objectUsing(const std::string& scripts) {
  testing::C1CobParts object;
  object.injectionScripts = {scripts};
  object.title = "Toy";
  return object.bytes();
}

inline const std::string kObject = objectUsing("new: simp pic 2 0 1000 0,snde boom");
inline const std::string kFound =
    "Could not find sound file (looked in .): boom.wav, it will not be packed.\n";
// kObject has no picture: the port gives it the first image its install script shows.
inline const std::string kPictureFix =
    "Object fix: no picture -> image 0 of pic.spr (1 x 1), which the install script shows "
    "first\n";
// Two images, 1 x 1 and 2 x 1.
inline const std::string kSprite =
    testing::C1SpriteParts{{{1, 1, "\x0B", {}}, {2, 1, std::string("\x00\xF1", 2), {}}}}.bytes();

inline std::string readExample(const std::string& name) {
  return readFileBytes((std::filesystem::path(examplesFolder()) / name).string());
}

// The block of a carried file.
inline std::string fileBlock(uint16_t type, const std::string& name, const std::string& bytes) {
  const std::string data = testing::u16le(type) + testing::u32le(0) +
                           testing::u32le(static_cast<uint32_t>(bytes.size())) + name + kNul +
                           bytes;
  return "file" + testing::u32le(static_cast<uint32_t>(data.size())) + data;
}

class CliPortTest : public CliTest {
 protected:
  CliPortTest() { program_ = Program::kVellumarPort; }

  // `name` in `folder` as the program writes it when it puts the two together.
  std::string inside(const std::string& folder, const std::string& name) const {
    return folder + (runsWindowsProgram() ? "\\" : "/") + name;
  }

  void copyExamples(const std::string& folder) {
    makeFiles({{folder, kFolder}});
    for (const char* name : {"ball.cob", "ball.rcb", "ball.spr", "ball.wav"}) {
      writeFileBytes(pathOf(folder + "/" + name), readExample(name));
    }
  }

  // The example ported: vellumar's own conversion of it, with the dependency list of
  // ball.s16 and ball.wav in place of the one image file, then their two file blocks.
  std::string portedExample() {
    const ProcessResult converted = runProgram(
        Program::kVellumar, {"game/ball.cob", "v.cob", "ball.s16", "game/ball.rcb"}, folder_);
    EXPECT_EQ(converted.exitStatus, 0);
    std::string agent = readFileBytes(pathOf("v.cob"));
    std::filesystem::remove(pathOf("v.cob"));
    const std::string oneImage = testing::u16le(1) + testing::u16le(0) + "ball.s16" + kNul;
    const std::string both = testing::u16le(2) + testing::u16le(0) + "ball.s16" + kNul +
                             testing::u16le(1) + "ball.wav" + kNul;
    const size_t at = agent.rfind(oneImage);
    EXPECT_NE(at, std::string::npos);
    agent.replace(at, oneImage.size(), both);
    agent.replace(8, 4, testing::u32le(static_cast<uint32_t>(agent.size() - 12)));
    return agent + fileBlock(0, "ball.s16", testing::convertedExampleSprite()) +
           fileBlock(1, "ball.wav", readExample("ball.wav"));
  }
};

}  // namespace vellumar

#endif  // VELLUMAR_TESTS_CLI_PORT_FIXTURE_H_
