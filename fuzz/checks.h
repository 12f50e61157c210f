// What the fuzz targets check their results with: a rule that aborts when broken, so that
// libFuzzer keeps the input, and little-endian fields read straight from the bytes, apart from
// the code under test.

#ifndef VELLUMAR_FUZZ_CHECKS_H_
#define VELLUMAR_FUZZ_CHECKS_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vellumar {

inline void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

inline uint32_t u16At(const std::string& bytes, size_t offset) {
  return uint32_t{static_cast<unsigned char>(bytes[offset])} |
         uint32_t{static_cast<unsigned char>(bytes[offset + 1])} << 8;
}

inline uint32_t u32At(const std::string& bytes, size_t offset) {
  return u16At(bytes, offset) | u16At(bytes, offset + 2) << 16;
}

}  // namespace vellumar

#endif  // VELLUMAR_FUZZ_CHECKS_H_
