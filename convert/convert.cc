#include "convert/convert.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "convert/colour_table.h"

namespace vellumar {
namespace {

// Appends the colour of each palette index to `colours`. The colours pass through a small
// buffer and are appended in runs: the picture may take a gigabyte, and sizing it first would
// fill all of it with zeros only to overwrite them.
void appendColours(const std::vector<uint8_t>& indices, std::vector<uint32_t>* colours) {
  std::array<uint32_t, 4096> run;
  colours->reserve(indices.size());
  for (size_t done = 0; done < indices.size();) {
    const size_t count = std::min(run.size(), indices.size() - done);
    for (size_t i = 0; i < count; ++i) run[i] = colourTable[indices[done + i]];
    colours->insert(colours->end(), run.begin(), run.begin() + static_cast<std::ptrdiff_t>(count));
    done += count;
  }
}

}  // namespace

bool fitsOneInjectionScript(const C1Cob& source) { return source.injectionScripts.size() <= 1; }

ConvertStatus convertCob(const C1Cob& source, C2Cob& target, std::vector<C2Dependency> dependencies,
                         const std::string& removeScript) {
  if (!fitsOneInjectionScript(source)) return ConvertStatus::kManyInjectionScripts;
  target.agentWord = source.headWord2;
  target.agentLong1 = 0;
  target.agentLong2 = 0;
  target.firstText = source.title;
  target.secondText = source.title;
  target.injectionScripts = source.injectionScripts;
  if (target.injectionScripts.empty()) target.injectionScripts.emplace_back();  // its place kept
  target.objectScripts = source.objectScripts;
  target.removeScript = removeScript;
  target.dependencies = std::move(dependencies);
  target.picture.width = source.picture.width;
  target.picture.height = source.picture.height;
  if (!target.fitsLengthField()) return ConvertStatus::kTooLarge;

  appendColours(source.picture.pixels, &target.picture.pixels);
  return ConvertStatus::kConverted;
}

}  // namespace vellumar
