// Reading runs of bytes from a binary stream without trusting the sizes a file declares.

#ifndef VELLUMAR_CODING_BYTE_READER_H_
#define VELLUMAR_CODING_BYTE_READER_H_

#include <cstddef>
#include <cstdint>
#include <istream>
#include <vector>

namespace vellumar {

// Reads exactly `size` bytes; false when the input ends first.
bool readExactly(std::istream& input, void* destination, size_t size);

// Appends bytes read from `input` until `bytes` holds `size` of them; false, with every byte
// that was read appended, when the input ends first. Memory is taken only as the input proves to
// hold the bytes, so a file that declares far more than it holds is found cut short having taken
// memory in proportion to its real length.
bool readDeclaredBytes(std::istream& input, size_t size, std::vector<uint8_t>* bytes);

// Reads on until `bytes`, which holds the input's first bytes, holds its first `length` bytes;
// false when the input ends first. A vector holds at most max_size() bytes (2 GiB in a 32-bit
// program): an input that reaches further is read that far to tell whether it ends first, and
// when it does not, std::bad_alloc is raised, as it does not fit in memory.
bool readLeadingBytes(std::istream& input, uint64_t length, std::vector<uint8_t>* bytes);

}  // namespace vellumar

#endif  // VELLUMAR_CODING_BYTE_READER_H_
