// What the fuzz targets check their results with: a rule that aborts when broken, so that
// libFuzzer keeps the input, and little-endian fields read straight from the bytes.

#ifndef VELLUMAR_FUZZ_CHECKS_H_
#define VELLUMAR_FUZZ_CHECKS_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "coding/little_endian.h"

namespace vellumar {

inline void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

inline const unsigned char* bytesAt(const std::string& bytes, size_t offset) {
  return reinterpret_cast<const unsigned char*>(bytes.data()) + offset;
}

inline uint16_t u16At(const std::string& bytes, size_t offset) {
  return decodeU16(bytesAt(bytes, offset));
}

inline uint32_t u32At(const std::string& bytes, size_t offset) {
  return decodeU32(bytesAt(bytes, offset));
}

}  // namespace vellumar

#endif  // VELLUMAR_FUZZ_CHECKS_H_
