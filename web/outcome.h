// What one operation of the page leaves behind for it: the file to save, what to tell the
// player, and the pictures to show.

#ifndef VELLUMAR_WEB_OUTCOME_H_
#define VELLUMAR_WEB_OUTCOME_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vellumar {

// A picture to show, in 16-bit colours (5 bits red, 6 green, 5 blue), top row first.
struct Picture {
  std::string group;  // what it belongs to: "thumbnail", or the sprite file it comes from
  uint16_t width = 0;
  uint16_t height = 0;
  std::vector<uint16_t> colours;
};

// One file the object's scripts use.
struct UsedFile {
  std::string kind;  // "sprite" or "sound"
  std::string storedName;
  bool packed = false;
  uint64_t count = 0;  // a packed sprite file's images, or a packed sound's bytes
};

struct Outcome {
  bool converted = false;
  std::string refusal;             // the line the command-line program writes, when not converted
  std::string saveName;            // the name the command-line program gives the file it writes
  std::string objectName;          // an object's name, shown to the player
  std::vector<std::string> notes;  // further lines about the operation
  std::vector<UsedFile> usedFiles;
  std::vector<Picture> pictures;
  std::string output;  // the converted file's bytes

  // The outcome as JSON text for the page: every field above but the bytes and the colours.
  std::string reportJson() const;
};

// `name` with its extension, if any, replaced by `extension`: the name a command-line program
// gives the file it writes.
std::string withExtension(const std::string& name, std::string_view extension);

}  // namespace vellumar

#endif  // VELLUMAR_WEB_OUTCOME_H_
