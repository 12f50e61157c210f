/*
 * Reads a block of bytes in place through a std::istream. The get area is the bytes themselves,
 * and seeking only moves the read pointer within that area, so seeking to the end tells the
 * length.
 */
#include "web/byte_stream.h"

namespace vellumar {

ByteBuffer::ByteBuffer(const uint8_t* bytes, uint32_t size) {
  // The get area only reads, though std::streambuf wants a pointer it could write through.
  char* first = const_cast<char*>(reinterpret_cast<const char*>(bytes));
  setg(first, first, first + size);
}

ByteBuffer::pos_type ByteBuffer::seekoff(off_type offset, std::ios_base::seekdir from,
                                         std::ios_base::openmode which) {
  if (!(which & std::ios_base::in)) return pos_type(off_type(-1));
  off_type base = 0;
  if (from == std::ios_base::cur) base = gptr() - eback();
  if (from == std::ios_base::end) base = egptr() - eback();
  const off_type target = base + offset;
  // The end itself is a valid place: with 10 bytes, seeking 0 from the end gives 10, while a
  // target of 11 fails.
  if (target < 0 || target > egptr() - eback()) return pos_type(off_type(-1));
  setg(eback(), eback() + target, egptr());
  return pos_type(target);
}

ByteBuffer::pos_type ByteBuffer::seekpos(pos_type position, std::ios_base::openmode which) {
  return seekoff(off_type(position), std::ios_base::beg, which);
}

}  // namespace vellumar
