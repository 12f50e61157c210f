// The "file" block of a Creatures 2 object: a file that the object carries, which the game's
// object injector writes into the game's Images or Sounds folder when the game lacks it.
//
// All integers are unsigned little-endian.
//
//   offset  size  content
//   0       4     "file"
//   4       4     block length L: the number of bytes after this field
//   8       2     type: 0 a sprite file (.s16), 1 a sound file (.wav)
//   10      4     0
//   14      4     S, the size of the file
//   18            the file's name with its extension, in lower case, then 0x00
//                 the file's S bytes
//
// The block is 8 + L bytes long. Both L and S are u32 fields: fileBlockFits is the one check.

#ifndef VELLUMAR_PORT_FILE_BLOCK_H_
#define VELLUMAR_PORT_FILE_BLOCK_H_

#include <cstdint>
#include <ostream>

#include "c2cob/c2cob.h"  // C2Dependency

namespace vellumar {

// The block length L of a block carrying `file`, whose size is `fileSize`.
uint64_t fileBlockLength(const C2Dependency& file, uint64_t fileSize);

// Whether the block length (and so the file's size) fits its 32-bit field.
bool fileBlockFits(const C2Dependency& file, uint64_t fileSize);

// Writes the block up to the file's bytes, which the caller writes next; `fileSize` must fit
// (fileBlockFits).
void writeFileBlockHead(std::ostream& output, const C2Dependency& file, uint64_t fileSize);

}  // namespace vellumar

#endif  // VELLUMAR_PORT_FILE_BLOCK_H_
