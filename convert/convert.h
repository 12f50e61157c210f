#ifndef VELLUMAR_CONVERT_CONVERT_H_
#define VELLUMAR_CONVERT_CONVERT_H_

#include <string>
#include <vector>

#include "c1cob/c1cob.h"
#include "c2cob/c2cob.h"
#include "coding/status.h"

namespace vellumar {

// Whether the injection scripts of `source` fit the one place the target has for them. Readers
// of the target take its texts by position and find the install script after the two titles,
// so a source with no injection script converts with an empty one in that place, and a source
// with more than one cannot be converted: this is the one check of that rule.
bool fitsOneInjectionScript(const C1Cob& source);

// Fills the empty `target` from `source`, the files the new object uses (for vellumar, the one
// image file named on its command line) and its remove script. The title becomes both texts
// and the picture is recoloured through colourTable. A source with more than one injection
// script (fitsOneInjectionScript) is refused (kManyInjectionScripts), and so is a result too
// large for its block length field (C2Cob::fitsLengthField, with every field set, kTooLarge),
// both before memory is taken for the picture. Memory exhaustion raises std::bad_alloc.
ConvertStatus convertCob(const C1Cob& source, C2Cob& target, std::vector<C2Dependency> dependencies,
                         const std::string& removeScript);

}  // namespace vellumar

#endif  // VELLUMAR_CONVERT_CONVERT_H_
