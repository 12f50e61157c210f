// A binary input stream over bytes held in memory, read in place: the readers that take a file
// take bytes given by a caller (a web page, a fuzzer) the same way, without a copy. It tells its
// position and its length (seeking), as a file does, so that a reader takes the memory for the
// bytes it reads at once (coding/byte_reader.h) rather than growing it step by step.

#ifndef VELLUMAR_CODING_MEMORY_INPUT_H_
#define VELLUMAR_CODING_MEMORY_INPUT_H_

#include <ios>
#include <istream>
#include <streambuf>
#include <string_view>

namespace vellumar {

class MemoryBuffer : public std::streambuf {
 public:
  // The bytes stay the caller's and must outlive the buffer; they are only ever read.
  explicit MemoryBuffer(std::string_view bytes) {
    char* begin = const_cast<char*>(bytes.data());
    setg(begin, begin, begin + bytes.size());
  }

 protected:
  pos_type seekoff(off_type offset, std::ios_base::seekdir from,
                   std::ios_base::openmode which) override {
    const off_type size = egptr() - eback();
    const off_type base = from == std::ios_base::beg   ? 0
                          : from == std::ios_base::cur ? gptr() - eback()
                                                       : size;
    if (!(which & std::ios_base::in) || offset < -base || offset > size - base) {
      return pos_type(off_type(-1));
    }
    setg(eback(), eback() + base + offset, egptr());
    return pos_type(base + offset);
  }

  pos_type seekpos(pos_type position, std::ios_base::openmode which) override {
    return seekoff(off_type(position), std::ios_base::beg, which);
  }
};

class MemoryInput : private MemoryBuffer, public std::istream {
 public:
  explicit MemoryInput(std::string_view bytes)
      : MemoryBuffer(bytes), std::istream(static_cast<MemoryBuffer*>(this)) {}
};

}  // namespace vellumar

#endif  // VELLUMAR_CODING_MEMORY_INPUT_H_
