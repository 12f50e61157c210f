#include "convert/convert.h"

#include <cstddef>

#include "convert/colour_table.h"

namespace vellumar {

ConvertStatus convertCob(const C1Cob& source, C2Cob& target, const std::string& imageFile) {
  target.agentWord = source.headWord2;
  target.agentLong1 = 0;
  target.agentLong2 = 0;
  target.firstText = source.title;
  target.secondText = source.title;
  target.injectionScripts = source.injectionScripts;
  // Readers of the target take its texts by position, so an object without an install script
  // still needs one, empty, in its place.
  if (target.injectionScripts.empty()) target.injectionScripts.emplace_back();
  target.objectScripts = source.objectScripts;
  target.imageRefLong = 1;
  target.imageFile = imageFile;
  target.picture.width = source.picture.width;
  target.picture.height = source.picture.height;
  if (target.agentBlockLength() > kMaxAgentBlockLength) return ConvertStatus::kTooLarge;

  const std::vector<uint8_t>& indices = source.picture.pixels;
  std::vector<uint32_t>& colours = target.picture.pixels;
  colours.resize(indices.size());
  for (size_t i = 0; i < indices.size(); ++i) colours[i] = colourTable[indices[i]];
  return ConvertStatus::kConverted;
}

}  // namespace vellumar
