// What one operation of the page leaves behind for it: what to tell the player and the pictures
// to show. The converted file itself has left the module as it was written (web/page_files.h).

#ifndef VELLUMAR_WEB_OUTCOME_H_
#define VELLUMAR_WEB_OUTCOME_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vellumar {

// A picture to show, in 16-bit colours (5 bits red, 6 green, 5 blue; 0 is transparent), top row
// first.
struct Picture {
  std::string group;  // what it belongs to: "thumbnail", or the file it comes from
  uint16_t width = 0;
  uint16_t height = 0;
  std::vector<uint16_t> colours;
};

// A file whose images are shown: how many it holds, shown or not.
struct PictureGroup {
  std::string name;
  uint64_t images = 0;
};

// One file the object's scripts use, by the names the player knows. Every text of an outcome is
// UTF-8.
struct UsedFile {
  std::string kind;        // "sprite" or "sound"
  std::string wantedName;  // the name the game looks for, such as spra.spr
  std::string storedName;  // its name in the new object, such as spra.s16
  std::string givenName;   // the name of the player's file that was packed; empty when missing
  uint64_t count = 0;      // a packed sprite file's images, or a packed sound's bytes
};

// A line of the check of an object's scripts against Creatures 2, as vellumar-port writes it.
struct CheckLine {
  std::string kind;  // "check": works otherwise, or not at all, in Creatures 2; "fix": changed
  std::string line;
};

struct Outcome {
  bool converted = false;
  std::string refusal;             // the line the command-line program writes, when not converted
  std::string saveName;            // the name the command-line program gives the file it writes
  uint64_t outputSize = 0;         // the bytes of the file written
  std::string objectName;          // an object's name, shown to the player
  std::vector<std::string> notes;  // further lines about the operation
  std::vector<CheckLine> checkLines;
  std::vector<UsedFile> usedFiles;
  std::vector<PictureGroup> pictureGroups;
  std::vector<Picture> pictures;  // those shown, a bounded number of them (web/pictures.h)

  // The outcome as JSON text for the page: every field above but the colours.
  std::string reportJson() const;
};

// `name` with its extension, if any, replaced by `extension`: the name a command-line program
// gives the file it writes.
std::string withExtension(const std::string& name, std::string_view extension);

}  // namespace vellumar

#endif  // VELLUMAR_WEB_OUTCOME_H_
