#ifndef VELLUMAR_CONVERT_COLOUR_TABLE_H_
#define VELLUMAR_CONVERT_COLOUR_TABLE_H_

#include <array>
#include <cstdint>

namespace vellumar {

// For each Creatures 1 palette index, the 16-bit Creatures 2 colour exactly as the target
// picture stores it. Every byte value has an entry, so no lookup can fall outside the table.
extern const std::array<uint32_t, 256> colourTable;

}  // namespace vellumar

#endif  // VELLUMAR_CONVERT_COLOUR_TABLE_H_
