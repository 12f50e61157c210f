#include "coding/byte_reader.h"

#include <algorithm>
#include <new>

namespace vellumar {
namespace {

// The number of bytes between the stream's position and its end, or 0 when the stream cannot
// tell (a pipe, say). The position is left where it was.
uint64_t bytesLeft(std::istream& input) {
  const std::istream::pos_type here = input.tellg();
  if (here == std::istream::pos_type(-1)) return 0;
  input.seekg(0, std::ios::end);
  const std::istream::pos_type end = input.tellg();
  input.seekg(here);
  if (end == std::istream::pos_type(-1) || !input) {
    input.clear();
    input.seekg(here);
    return 0;
  }
  return static_cast<uint64_t>(end - here);
}

}  // namespace

bool readExactly(std::istream& input, void* destination, size_t size) {
  input.read(static_cast<char*>(destination), static_cast<std::streamsize>(size));
  return static_cast<size_t>(input.gcount()) == size;
}

// When the input shows that it holds all the bytes, the buffer is taken at once. Otherwise it
// grows step by step, each step at most doubling what the input has already proved to hold;
// each step is reserved exactly, so the finished buffer carries no slack.
bool readDeclaredBytes(std::istream& input, size_t size, std::vector<uint8_t>* bytes) {
  constexpr size_t kFirstStep = size_t{1} << 20;
  constexpr size_t kLargestStep = size_t{1} << 30;  // one read must fit a 32-bit streamsize
  if (bytes->size() >= size) return true;
  const bool holdsAll = bytesLeft(input) >= size - bytes->size();
  if (holdsAll) bytes->reserve(size);
  while (bytes->size() < size) {
    const size_t have = bytes->size();
    const size_t step = std::min({size - have, std::max(kFirstStep, have), kLargestStep});
    if (!holdsAll) bytes->reserve(have + step);
    bytes->resize(have + step);
    if (!readExactly(input, bytes->data() + have, step)) {
      bytes->resize(have + static_cast<size_t>(input.gcount()));  // keep only the bytes read
      return false;
    }
  }
  return true;
}

bool readLeadingBytes(std::istream& input, uint64_t length, std::vector<uint8_t>* bytes) {
  const size_t held = static_cast<size_t>(std::min<uint64_t>(length, bytes->max_size()));
  if (!readDeclaredBytes(input, held, bytes)) return false;
  if (held < length) throw std::bad_alloc();
  return true;
}

}  // namespace vellumar
