// A binary input stream over bytes held in memory, read in place: the readers that take a file
// take bytes given by a caller (a web page, a fuzzer) the same way, without a copy.

#ifndef VELLUMAR_CODING_MEMORY_INPUT_H_
#define VELLUMAR_CODING_MEMORY_INPUT_H_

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
};

class MemoryInput : private MemoryBuffer, public std::istream {
 public:
  explicit MemoryInput(std::string_view bytes)
      : MemoryBuffer(bytes), std::istream(static_cast<MemoryBuffer*>(this)) {}
};

}  // namespace vellumar

#endif  // VELLUMAR_CODING_MEMORY_INPUT_H_
