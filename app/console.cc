#include "app/console.h"

#include <cstddef>

namespace vellumar {
namespace {

template <size_t N>
void writeLines(std::ostream& stream, const std::string_view (&lines)[N]) {
  for (std::string_view line : lines) writeLine(stream, {line});
}

}  // namespace

void writeLine(std::ostream& stream, std::initializer_list<std::string_view> pieces) {
  for (std::string_view piece : pieces) stream << piece;
  stream << '\n' << std::flush;
}

void writeBanner(std::ostream& stream) {
  writeLine(stream, {"Vellumar V0.2", " - ", "written by the Vellumar developers"});
  writeLine(stream, {});
}

void writeUsage(std::ostream& stream) {
  static constexpr std::string_view kUsage[] = {
      "usage: Vellumar <c1.cob> <c2.cob> <image_file.s16> [remover.rcb]",
      "Converts the Creatures 1 cob called <c1.cob> into the creatures 2",
      "cob format.",
      "<image_file.s16> should be the image file that this cob uses. If there",
      "is no image file just use one that exists already like cmac.s16.",
      "[remover.rcb] is an optional filename for a creatures 1 cob remover.",
      "If this provided then the remove script will be added to <c2.cob>.",
      "For example,",
      "Vellumar \"My Cob.cob\" \"My Cob2.cob\" pets.s16 \"My Cob.rcb\"",
      "",
      "This will create a cob that will work with the Creatures 2 object",
      "injector. Copy 'My Cob2.cob' into the 'Objects' subdirectory",
      "of your Creatures 2 installation and it will be ready for use.",
  };
  writeLines(stream, kUsage);
}

void writeSpriteUsage(std::ostream& stream) {
  static constexpr std::string_view kUsage[] = {
      "usage: vellumar-sprite <c1.spr> <c2.s16>",
      "Converts the Creatures 1 sprite file called <c1.spr> into the creatures 2",
      "sprite format and writes it to <c2.s16>.",
      "<c2.s16> should be the image file name that the converted cob uses.",
      "For example,",
      "vellumar-sprite \"My Cob.spr\" mycob.s16",
      "",
      "Copy 'mycob.s16' into the 'Images' subdirectory of your Creatures 2",
      "installation, and the converted cob will be drawn with it.",
  };
  writeLines(stream, kUsage);
}

}  // namespace vellumar
