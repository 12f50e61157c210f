// Porting a Creatures 1 object into one Creatures 2 object that carries the sprite files and
// sounds its scripts use, from bytes in memory. vellumar-port (through scanPort for the files
// to find, then planPort once and writePort, checking before it opens its target), the web
// page and the fuzz target all port with this code, so the same bytes in give the same bytes
// out. Nothing here touches the file system: the caller offers the files it has (the program finds
// them in folders with app/found_files.h, the page takes the files dropped on it).
//
// The new object is "cob2", then blocks, each a 4-byte type, a u32 length of the data after it
// and the data:
//   "agnt"  the object as vellumar converts it (c2cob/c2cob.h), its dependency list naming each
//           file carried, in the order of first use: in the install script, the object
//           scripts, then the remove script, the order the game runs them in
//   "file"  one block for each dependency, in the list's order (port/file_block.h)
// A sprite file <word>.spr is converted as vellumar-sprite converts it and carried as
// <word>.s16; a sound <word>.wav is carried unchanged. A file the scripts use that is not
// offered is left out of the list, and the port goes on: the game may have its own. The files
// the scripts use are found by reading them (caos/reader.h, port/script_files.h).
//
// Unless the input asks for the object as is, the scripts are checked against Creatures 2
// (caos/check.h) and the sure fixes are made:
// - a quantity of 255, the Creatures 1 default, becomes 65535, unlimited in Creatures 2;
// - an object with no picture (0 x 0) gets as its thumbnail the image that the install script's
//   first new: command shows, from the carried sprite file (a check line when it is not carried);
// - the scripts' fixes (chemical numbers, setv clas, sndv).
// As is, the object's fields and scripts are written as they are read, and nothing is checked.

#ifndef VELLUMAR_PORT_PORT_H_
#define VELLUMAR_PORT_PORT_H_

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "c2cob/c2cob.h"  // C2Dependency
#include "caos/check.h"
#include "coding/status.h"
#include "port/script_files.h"

namespace vellumar {

struct OfferedFile {
  std::string name;        // in any letter case, such as "BALL.SPR" or "ball.wav"
  std::string_view bytes;  // the caller's, held until the port is written
};

struct PortInput {
  std::string_view object;  // the Creatures 1 object
  // A remover: its injection script becomes the remove script, read for the files it uses too.
  std::optional<std::string_view> remover;
  // The files the scripts may use. Names match in any letter case; of several offered files
  // whose names match, the first is taken.
  std::vector<OfferedFile> files;
  // No check and no fix: the object's fields and scripts as they are read.
  bool asIs = false;
};

enum class PortStatus {
  kPorted,                // the object can be written (and was, when an output was given)
  kCutShort,              // the object ends before a field it declares
  kCreatures2Cob,         // the object is already a Creatures 2 object
  kManyInjectionScripts,  // the object has more than one injection script
  kTooLarge,              // the agnt block, or a file block (PortReport::problemFile), would not
                          // fit its u32 length field
  kSpriteRefused,         // a sprite file (PortReport::problemFile) is not one vellumar-sprite
                          // converts: PortReport::spriteStatus says why
};

// What became of the remover; a remover problem never stops the port.
enum class RemoverStatus {
  kNone,               // no remover was given
  kUsed,               // its injection script is the remove script
  kCutShort,           // it ends before a field it declares: no remove script
  kCreatures2Cob,      // it is a Creatures 2 object: no remove script
  kNoInjectionScript,  // it has none: no remove script
};

// A file the scripts use.
struct PortedFile {
  C2Dependency file;                       // its type and its name in the new object
  std::string wantedName;                  // the name looked for: <word>.spr or <word>.wav
  std::optional<std::string> offeredName;  // the offered file carried; nothing when missing
  uint16_t imageCount = 0;                 // a carried sprite file's images
  uint64_t size = 0;                       // a carried file's bytes in the new object
};

struct PortReport {
  std::string title;  // the object's name
  RemoverStatus remover = RemoverStatus::kNone;
  std::vector<PortedFile> files;  // every file the scripts use, in the order of first use
  std::vector<NonFileWord> nonFileWords;
  // The check and fix lines (caos/check.h findingLine): the object's fixes first, then each
  // script's findings, in the order the game runs the scripts; none as is.
  std::vector<Finding> findings;
  std::string problemFile;  // the offered file that stopped the port, if one did
  // For kSpriteRefused, what reading the sprite file found: kCutShort, kCreatures2Sprite (a
  // Creatures 2 sprite file) or kCreatures1Cob (an object or a remover).
  ReadStatus spriteStatus = ReadStatus::kComplete;
};

// A file the new object carries: its listing, its size in the object and its bytes as offered.
struct CarriedFile {
  C2Dependency file;
  uint64_t size = 0;
  std::string_view bytes;  // the offered file's, a Creatures 1 sprite file for a sprite
};

// A port that has been checked and measured, ready to be written: the object as converted,
// with its dependency list, and the files it carries in the list's order.
struct PortPlan {
  C2Cob agent;
  std::vector<CarriedFile> files;
};

// Reads the head and the scripts of the object of `input`, and its remover, and scans their
// scripts, filling `report` with every file the scripts use (none offered, whatever `input`
// offers) but for the title: no file is measured, and the object's picture is neither read nor
// converted. kPorted when the scripts can be read; planPort may still refuse the object for its
// picture or title cut short, a file offered, or its size. Memory exhaustion raises
// std::bad_alloc.
PortStatus scanPort(const PortInput& input, PortReport* report);

// Checks and measures the port of `input` into `plan`, filling `report` as far as it gets.
// kPorted when writePort can write it. Memory exhaustion raises std::bad_alloc.
PortStatus planPort(const PortInput& input, PortPlan* plan, PortReport* report);

// Writes a plan that planPort made (kPorted), whose offered bytes are still held; the caller
// examines the stream's state. Memory exhaustion raises std::bad_alloc.
void writePort(const PortPlan& plan, std::ostream& output);

// Ports `input`, filling `report` as far as the port gets: planPort, then writePort. With an
// `output`, an object that can be ported is written to it whole, and nothing is written for one
// that cannot; without, nothing is written (a dry run). The caller examines the stream's state.
// Memory: the input's bytes, the object's record and, while a sprite file is measured or
// written, a copy of its bytes and a bounded buffer. Memory exhaustion raises std::bad_alloc.
PortStatus portObject(const PortInput& input, std::ostream* output, PortReport* report);

}  // namespace vellumar

#endif  // VELLUMAR_PORT_PORT_H_
