// Fixed-width unsigned little-endian integers, as every file format of the project stores them.
// Explicit shifts make the result independent of the host's byte order.

#ifndef VELLUMAR_CODING_LITTLE_ENDIAN_H_
#define VELLUMAR_CODING_LITTLE_ENDIAN_H_

#include <cstdint>

namespace vellumar {

inline void encodeU16(char* bytes, uint16_t value) {
  bytes[0] = static_cast<char>(value & 0xFF);
  bytes[1] = static_cast<char>(value >> 8);
}

inline void encodeU32(char* bytes, uint32_t value) {
  encodeU16(bytes, static_cast<uint16_t>(value & 0xFFFF));
  encodeU16(bytes + 2, static_cast<uint16_t>(value >> 16));
}

inline uint16_t decodeU16(const unsigned char* bytes) {
  return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

inline uint32_t decodeU32(const unsigned char* bytes) {
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
         uint32_t{bytes[3]} << 24;
}

}  // namespace vellumar

#endif  // VELLUMAR_CODING_LITTLE_ENDIAN_H_
