/*
 * Converts the source with its sprite file as the one dependency and the remover's script, and
 * reports on standard error when the result is too large.
 */
#include "app/output_stage.h"

#include <iostream>

#include "app/console.h"
#include "convert/convert.h"

namespace vellumar {

bool convertSource(const C1Cob& source, const std::string& sourceArgument,
                   const std::string& imageFile, const std::string& removeScript, C2Cob* target) {
  const C2Dependency image{C2Dependency::kSprite, imageFile};
  // Any status other than kConverted is reported as too large.
  if (convertCob(source, *target, {image}, removeScript) == ConvertStatus::kConverted) {
    return true;
  }
  writeLine(std::cerr, {"Could not convert creatures 1 cob file (the result would be too large): ",
                        sourceArgument});
  return false;
}

}  // namespace vellumar
