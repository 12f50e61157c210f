#include "port/file_block.h"

#include "coding/little_endian.h"

namespace vellumar {
namespace {

constexpr uint64_t kFixedBytes = 2 + 4 + 4 + 1;  // type, 0, size and the name's 0x00

}  // namespace

uint64_t fileBlockLength(const C2Dependency& file, uint64_t fileSize) {
  return kFixedBytes + file.name.size() + fileSize;
}

bool fileBlockFits(const C2Dependency& file, uint64_t fileSize) {
  return fileBlockLength(file, fileSize) <= 0xFFFFFFFF;
}

void writeFileBlockHead(std::ostream& output, const C2Dependency& file, uint64_t fileSize) {
  char head[18] = "file";  // the rest, the u32 0 among it, starts zeroed
  encodeU32(head + 4, static_cast<uint32_t>(fileBlockLength(file, fileSize)));
  encodeU16(head + 8, file.type);
  encodeU32(head + 14, static_cast<uint32_t>(fileSize));
  output.write(head, sizeof head);
  output.write(file.name.c_str(), static_cast<std::streamsize>(file.name.size() + 1));
}

}  // namespace vellumar
