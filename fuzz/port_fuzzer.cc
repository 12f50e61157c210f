// Feeds arbitrary bytes through the whole port from memory, as vellumar-port and the web page
// port: an object, a remover, and one sprite file and one sound offered under every name the
// scripts use. Aborts, so that libFuzzer keeps the input, when a written object breaks what
// must always hold for it: every block's length field matches its bytes, the dependency list
// and the file blocks agree one to one, and each carried sprite file is the sprite program's
// output, each sound the sound's own bytes.
//
// The input is up to four parts separated by kSeparator: the object, the remover (none when
// empty), the sprite file and the sound.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "c2cob/c2cob.h"
#include "fuzz/checks.h"
#include "port/port.h"
#include "sprite/c1sprite.h"
#include "sprite/c2sprite.h"

namespace vellumar {
namespace {

constexpr std::string_view kSeparator = "|next|";

std::vector<std::string> partsOf(const std::string& input) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; parts.size() < 3 && (at = input.find(kSeparator, start)) != std::string::npos;
       start = at + kSeparator.size()) {
    parts.push_back(input.substr(start, at - start));
  }
  parts.push_back(input.substr(start));
  parts.resize(4);
  return parts;
}

// What vellumar-sprite writes for `sprite`, or nothing for a file it refuses.
std::string spriteProgramOutput(const std::string& sprite) {
  std::istringstream input(sprite);
  C1Sprite source;
  std::ostringstream output;
  if (source.readC1Sprite(input) == ReadStatus::kComplete) {
    static_cast<void>(writeConvertedSprite(source, output));
  }
  return output.str();
}

// A bounded cursor over a written object: every read is checked against its end.
class Cursor {
 public:
  Cursor(const std::string& bytes, size_t start, size_t end)
      : bytes_(bytes), at_(start), end_(end) {}

  void skip(size_t count) {
    require(end_ - at_ >= count, "a field lies inside its block");
    at_ += count;
  }
  uint16_t u16() {
    skip(2);
    return u16At(bytes_, at_ - 2);
  }
  uint32_t u32() {
    skip(4);
    return u32At(bytes_, at_ - 4);
  }
  std::string text() {
    const size_t nul = bytes_.find('\0', at_);
    require(nul != std::string::npos && nul < end_, "a text ends inside its block");
    std::string value = bytes_.substr(at_, nul - at_);
    at_ = nul + 1;
    return value;
  }
  std::string bytes(size_t count) {
    skip(count);
    return bytes_.substr(at_ - count, count);
  }
  bool atEnd() const { return at_ == end_; }

 private:
  const std::string& bytes_;
  size_t at_;
  size_t end_;
};

// The dependency list of the agnt block whose data is [start, end).
std::vector<C2Dependency> dependenciesOf(const std::string& object, size_t start, size_t end) {
  Cursor agent(object, start, end);
  agent.skip(2 + 4 + 4 + 16);
  for (int i = 0; i < 4; ++i) agent.text();  // two titles, the install and the remove script
  for (uint16_t count = agent.u16(); count > 0; --count) agent.text();
  std::vector<C2Dependency> dependencies(agent.u16());
  for (C2Dependency& dependency : dependencies) {
    dependency.type = agent.u16();
    dependency.name = agent.text();
  }
  const size_t width = agent.u16();
  const size_t height = agent.u16();
  agent.skip(2 * width * height);
  require(agent.atEnd(), "the agnt block ends after its picture");
  return dependencies;
}

void checkObject(const std::string& object, const PortReport& report, const std::string& sprite,
                 const std::string& sound) {
  require(object.compare(0, 4, "cob2") == 0, "starts with cob2");
  struct Block {
    std::string type;
    size_t start, end;
  };
  std::vector<Block> blocks;
  for (size_t at = 4; at < object.size();) {
    require(object.size() - at >= 8, "a block head is whole");
    const size_t length = u32At(object, at + 4);
    require(object.size() - at - 8 >= length, "a block's length field stays inside the file");
    blocks.push_back({object.substr(at, 4), at + 8, at + 8 + length});
    at += 8 + length;
  }
  require(!blocks.empty() && blocks[0].type == "agnt", "the agnt block comes first");
  const std::vector<C2Dependency> dependencies =
      dependenciesOf(object, blocks[0].start, blocks[0].end);
  require(dependencies.size() + 1 == blocks.size(), "one file block for each dependency");

  std::vector<const PortedFile*> carried;
  for (const PortedFile& file : report.files) {
    if (file.offeredName) carried.push_back(&file);
  }
  require(carried.size() == dependencies.size(), "the report lists every dependency carried");
  const std::string converted = spriteProgramOutput(sprite);
  for (size_t i = 0; i < dependencies.size(); ++i) {
    const Block& block = blocks[i + 1];
    require(block.type == "file", "a file block follows");
    Cursor file(object, block.start, block.end);
    const uint16_t type = file.u16();
    require(file.u32() == 0, "the u32 0 after the type");
    const uint32_t size = file.u32();
    require(type == dependencies[i].type && file.text() == dependencies[i].name &&
                dependencies[i].name == carried[i]->file.name,
            "the file block is the dependency's, in the list's order");
    const std::string bytes = file.bytes(size);
    require(file.atEnd(), "the file's size field is the rest of the block");
    require(bytes == (type == C2Dependency::kSprite ? converted : sound),
            "a carried sprite file is the sprite program's output, a sound its own bytes");
  }
}

void checkInput(const std::string& input) {
  const std::vector<std::string> parts = partsOf(input);
  PortInput port{parts[0], std::nullopt, {}};
  if (!parts[1].empty()) port.remover = parts[1];
  PortReport report;
  if (portObject(port, nullptr, &report) != PortStatus::kPorted) return;
  for (const PortedFile& file : report.files) {
    port.files.push_back(
        {file.wantedName, file.file.type == C2Dependency::kSprite ? parts[2] : parts[3]});
  }
  std::ostringstream output;
  const PortStatus status = portObject(port, &output, &report);
  if (status != PortStatus::kPorted) {
    require(output.str().empty(), "a refused port writes nothing");
    return;
  }
  checkObject(output.str(), report, parts[2], parts[3]);
}

}  // namespace
}  // namespace vellumar

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vellumar::checkInput(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
