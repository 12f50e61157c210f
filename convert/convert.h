#ifndef VELLUMAR_CONVERT_CONVERT_H_
#define VELLUMAR_CONVERT_CONVERT_H_

#include <string>
#include <vector>

#include "c1cob/c1cob.h"
#include "c2cob/c2cob.h"

namespace vellumar {

enum class ConvertStatus {
  kConverted,
  kTooLarge,  // the block length would not fit its 32-bit field
};

// Fills the empty `target` from `source`, the files the new object uses (for vellumar, the one
// image file named on its command line) and its remove script. The title becomes both texts and the
// picture is recoloured through colourTable. A result too large for its block length field
// (C2Cob::fitsLengthField, with every field set) is refused before memory is taken for its picture.
// Memory exhaustion raises std::bad_alloc.
ConvertStatus convertCob(const C1Cob& source, C2Cob& target, std::vector<C2Dependency> dependencies,
                         const std::string& removeScript);

}  // namespace vellumar

#endif  // VELLUMAR_CONVERT_CONVERT_H_
