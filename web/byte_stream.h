// An input stream over bytes the page has already put in memory, read in place: a file the
// player drops is not copied again to be read. It can tell its length, as a file can, so the
// readers find a cut-short input without taking memory for what it declares.

#ifndef VELLUMAR_WEB_BYTE_STREAM_H_
#define VELLUMAR_WEB_BYTE_STREAM_H_

#include <cstdint>
#include <istream>
#include <streambuf>

namespace vellumar {

class ByteBuffer : public std::streambuf {
 public:
  ByteBuffer(const uint8_t* bytes, uint32_t size);

 protected:
  pos_type seekoff(off_type offset, std::ios_base::seekdir from,
                   std::ios_base::openmode which) override;
  pos_type seekpos(pos_type position, std::ios_base::openmode which) override;
};

class ByteStream : public std::istream {
 public:
  ByteStream(const uint8_t* bytes, uint32_t size) : std::istream(nullptr), buffer_(bytes, size) {
    rdbuf(&buffer_);
  }

 private:
  ByteBuffer buffer_;
};

}  // namespace vellumar

#endif  // VELLUMAR_WEB_BYTE_STREAM_H_
