#include "app/port_object.h"

#include <fstream>
#include <iostream>
#include <map>

#include "app/console.h"
#include "app/file_names.h"
#include "app/memory_guard.h"
#include "app/target_steps.h"
#include "lines/lines.h"
#include "port/port.h"

namespace vellumar {
namespace {

// The bytes of the file named by `argument`, or nothing when it cannot be read whole.
std::optional<std::string> readFile(const std::string& argument) {
  std::ifstream input;
  std::string bytes;
  if (!openInputFile(argument, input) || !readToEnd(input, &bytes)) return std::nullopt;
  return bytes;
}

// The files found, read: the offered files, whose bytes `bytes` holds, and by their names the
// files they came from as a user would type them.
struct ReadFiles {
  std::vector<std::string> bytes;
  std::vector<OfferedFile> offered;
  std::map<std::string, std::string> arguments;
};

bool readFiles(const std::vector<FoundFile>& files, ReadFiles* read) {
  read->bytes.reserve(files.size());  // the offered files point into these strings
  for (const FoundFile& file : files) {
    std::optional<std::string> bytes = readFile(file.argument);
    if (!bytes) {
      const std::string_view kind = file.sprite ? kSpriteSource : kSoundFile;
      writeLine(std::cerr, {couldNotLine("open", kind, file.argument)});
      return false;
    }
    read->bytes.push_back(std::move(*bytes));
    read->arguments[file.name] = file.argument;
    read->offered.push_back({file.name, read->bytes.back()});
  }
  return true;
}

// True for a port that can go on; otherwise false, with the line that says why.
bool reportPort(PortStatus status, const std::string& source, const PortReport& report,
                const ReadFiles& files) {
  if (status == PortStatus::kPorted) return true;
  const auto known = files.arguments.find(report.problemFile);
  const std::string& problemFile =
      known == files.arguments.end() ? report.problemFile : known->second;
  const SaidLine line = portRefusalLine(status, source, problemFile, report.spriteStatus);
  writeLine(line.onError ? std::cerr : std::cout, {line.text});
  return false;
}

// The check and fix lines, written at once; they never change a run's status.
void reportFindings(const PortReport& report) {
  if (report.findings.empty()) return;
  std::string lines;
  for (const Finding& finding : report.findings) {
    lines += (lines.empty() ? "" : "\n") + findingLine(finding);
  }
  writeLine(std::cout, {lines});
}

void reportPacked(const PortReport& report, const ReadFiles& files, bool dryRun) {
  for (const PortedFile& file : report.files) {
    if (!file.offeredName) continue;
    const bool sprite = file.file.type == C2Dependency::kSprite;
    writeLine(std::cout,
              {packedLine(dryRun, file.file.name, sprite, sprite ? file.imageCount : file.size,
                          files.arguments.at(*file.offeredName))});
  }
}

ExitStatus planAndWrite(const LookedObject& object, const PortCommandLine& commandLine) {
  const bool dryRun = commandLine.dryRun;
  const PortJob& job = object.job;
  // The source stays open until the target has been written and closed.
  std::ifstream input;
  std::string readBytes;
  if (!openInputFile(job.source, input) || (!object.keptBytes && !readToEnd(input, &readBytes))) {
    writeLine(std::cerr, {couldNotLine("read", kObjectSource, job.source)});
    return ExitStatus::kFailed;
  }
  const std::string& objectBytes = object.keptBytes ? *object.keptBytes : readBytes;
  const std::optional<std::string> removerBytes =
      object.remover ? readFile(*object.remover) : std::nullopt;
  ReadFiles files;
  if (!readFiles(object.files, &files)) return ExitStatus::kFailed;

  PortInput portInput{objectBytes, std::nullopt, files.offered};
  if (removerBytes) portInput.remover = *removerBytes;
  portInput.asIs = commandLine.asIs;
  PortPlan plan;
  PortReport report;
  if (!reportPort(planPort(portInput, &plan, &report), job.source, report, files)) {
    return ExitStatus::kFailed;
  }
  reportFindings(report);
  if (commandLine.check) return ExitStatus::kConverted;
  const auto writeObject = [&plan](std::ostream& output) {
    writePort(plan, output);
    return true;  // the stream's state tells the rest
  };
  if (dryRun ? !checkTarget(kObjectTarget, job.target)
             : !writeTarget(kObjectTarget, job.target, writeObject)) {
    return ExitStatus::kFailed;
  }
  reportPacked(report, files, dryRun);
  writeLine(std::cout, {wroteLine(dryRun, kObjectTarget, job.target)});
  return ExitStatus::kConverted;
}

}  // namespace

ExitStatus portLookedObject(const LookedObject& object, const PortCommandLine& commandLine) {
  for (const SaidLine& line : object.lines) {
    writeLine(line.onError ? std::cerr : std::cout, {line.text});
  }
  if (object.refused) return ExitStatus::kFailed;
  return convertWithinMemory(kObjectSource, object.job.source,
                             [&] { return planAndWrite(object, commandLine); });
}

}  // namespace vellumar
