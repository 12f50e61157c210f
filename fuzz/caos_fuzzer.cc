// Feeds CAOS-like text through the script reader, the check and its fixes, and through the port
// of an object whose scripts it is. Aborts, so that libFuzzer keeps the input, when:
// - a command's or an argument's byte range leaves the script or its command;
// - a fix changes other bytes than the number or the words it replaces (a chemical number, clas
//   and its number, sndv and its text), or a line is not plain printable ASCII;
// - the port as is writes anything but the object as read, converted: its output must not
//   depend on what the check finds.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "c1cob/c1cob.h"
#include "caos/check.h"
#include "coding/little_endian.h"
#include "coding/memory_input.h"
#include "convert/convert.h"
#include "fuzz/checks.h"
#include "port/port.h"

namespace vellumar {
namespace {

bool within(Span inner, Span outer) {
  return outer.begin <= inner.begin && inner.begin <= inner.end && inner.end <= outer.end;
}

void checkReading(std::string_view script, const ScriptReading& reading) {
  const Span whole{0, script.size()};
  for (const CaosCommand& command : reading.commands) {
    require(within(command.span, whole), "a command lies in its script");
    require(within(command.name, command.span), "a command's name lies in the command");
    require(command.arguments.size() <= command.form->paramCount, "no more arguments than params");
    size_t after = command.name.end;
    for (const CaosArgument& argument : command.arguments) {
      require(within(argument.span, command.span), "an argument lies in its command");
      require(argument.span.begin >= after, "arguments follow each other");
      after = argument.span.end;
    }
  }
  for (const ReadProblem& problem : reading.problems) {
    require(within(problem.span, whole), "a problem lies in its script");
  }
}

bool allDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool startsWithWord(std::string_view text, std::string_view lowerWord) {
  if (text.size() < lowerWord.size()) return false;
  for (size_t i = 0; i < lowerWord.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
    if (c != lowerWord[i]) return false;
  }
  return true;
}

// What each fix may replace, and with what.
bool isSureFix(std::string_view replaced, std::string_view replacement) {
  if (allDigits(replaced)) return allDigits(replacement);  // a chemical's number
  if (startsWithWord(replaced, "clas")) return replacement.substr(0, 5) == "cls2 ";
  return startsWithWord(replaced, "sndv") && replacement.substr(0, 5) == "snde " &&
         replacement.size() == 9;
}

void checkFixes(std::string_view script, const ScriptCheck& check) {
  size_t fixes = 0;
  for (const Finding& finding : check.findings) {
    const std::string line = findingLine(finding);
    require(std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7F; }),
            "a line is printable ASCII");
    if (finding.kind == FindingKind::kScriptFix) ++fixes;
  }
  require(fixes == check.edits.size(), "each fix is one change");
  const std::string fixed = applyEdits(script, check.edits);
  size_t from = 0;  // in the script
  size_t to = 0;    // in the fixed script
  for (const ScriptEdit& edit : check.edits) {
    require(edit.span.begin >= from && within(edit.span, {0, script.size()}),
            "changes are in order and apart");
    const size_t kept = edit.span.begin - from;
    require(fixed.compare(to, kept, script, from, kept) == 0, "bytes between fixes are kept");
    require(isSureFix(edit.span.of(script), edit.replacement), "a fix replaces what it may");
    require(fixed.compare(to + kept, edit.replacement.size(), edit.replacement) == 0,
            "a fix writes its replacement");
    from = edit.span.end;
    to += kept + edit.replacement.size();
  }
  require(fixed.compare(to, std::string::npos, script, from) == 0, "bytes after fixes are kept");
}

void appendU16(std::string* bytes, uint16_t value) {
  char field[2];
  encodeU16(field, value);
  bytes->append(field, 2);
}

// An object as the game writes it, quantity 255 and no picture, with `script` as its one object
// script and its install script.
std::string objectAround(std::string_view script) {
  std::string bytes;
  // version 1, quantity 255, three u32s, one object script, one injection script, a u16
  for (int field : {1, 255, 0, 0, 0, 0, 0, 0, 1, 1, 0}) {
    appendU16(&bytes, static_cast<uint16_t>(field));
  }
  for (int copy = 0; copy < 2; ++copy) {
    bytes += '\xFF';
    appendU16(&bytes, static_cast<uint16_t>(script.size()));
    bytes += script;
  }
  bytes += std::string(10, '\0');  // a 0 x 0 picture
  return bytes + "\x03Toy";
}

// As is, the port writes the object as vellumar converts it; fixed, it ports as well.
void checkAsIs(std::string_view script) {
  const std::string object = objectAround(script.substr(0, 0xFFFF));
  std::ostringstream asIs;
  std::ostringstream fixed;
  PortReport report;
  PortReport fixedReport;
  const PortStatus status = portObject({object, std::nullopt, {}, true}, &asIs, &report);
  require(portObject({object, std::nullopt, {}, false}, &fixed, &fixedReport) == status,
          "fixes never change whether an object ports");
  if (status != PortStatus::kPorted) return;
  C1Cob source;
  MemoryInput input(object);
  require(source.readC1Cob(input) == ReadStatus::kComplete, "the object reads");
  C2Cob converted;
  require(convertCob(source, converted, {}, "") == ConvertStatus::kConverted, "it converts");
  std::ostringstream expected;
  require(converted.writeC2Cob(expected) == WriteStatus::kWritten, "it is written");
  require(asIs.str() == expected.str(), "as is, the port writes the object as read");
}

}  // namespace
}  // namespace vellumar

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vellumar;
  const std::string script(reinterpret_cast<const char*>(data), size);
  checkReading(script, readScript(script, Game::kCreatures2));
  const ScriptReading reading = readScript(script, Game::kCreatures1);
  checkReading(script, reading);
  checkFixes(script, checkScript(script, reading, "install script"));
  checkAsIs(script);
  return 0;
}
