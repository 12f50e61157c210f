#include "app/port_run.h"

#include <iostream>

#include "app/console.h"
#include "app/port_command_line.h"
#include "app/port_look.h"
#include "app/port_object.h"
#include "app/port_selection.h"
#include "app/port_targets.h"

namespace vellumar {
namespace {

ExitStatus refuseUsage(const std::string& problem) {
  if (!problem.empty()) writeLine(std::cerr, {problem});
  writePortUsage(std::cerr);
  return ExitStatus::kWrongUsage;
}

// Every file the run reads: those named with the objects, and each object's own.
std::vector<std::string> inputsOfRun(const NamedFiles& named,
                                     const std::vector<LookedObject>& objects) {
  std::vector<std::string> inputs = named.removers;
  inputs.insert(inputs.end(), named.sprites.begin(), named.sprites.end());
  inputs.insert(inputs.end(), named.sounds.begin(), named.sounds.end());
  for (const LookedObject& object : objects) {
    const std::vector<std::string> own = inputsOf(object);
    inputs.insert(inputs.end(), own.begin(), own.end());
  }
  return inputs;
}

// The jobs whose new objects would be written: a refused object writes nothing, nor a check.
std::vector<PortJob> jobsToWrite(const std::vector<LookedObject>& objects, bool check) {
  std::vector<PortJob> jobs;
  for (const LookedObject& object : objects) {
    if (!object.refused && !check) jobs.push_back(object.job);
  }
  return jobs;
}

}  // namespace

ExitStatus runVellumarPort(const std::vector<std::string>& arguments) {
  PortCommandLine commandLine;
  std::string problem;
  const bool understood = readPortCommandLine(arguments, &commandLine, &problem);
  if (understood && commandLine.version && !commandLine.help) {
    writeLine(std::cout, {"vellumar-port ", VELLUMAR_VERSION});
    return ExitStatus::kConverted;
  }
  writeBanner(std::cout);
  if (understood && commandLine.help) {
    writePortUsage(std::cout);
    return ExitStatus::kConverted;
  }
  if (!understood) return refuseUsage(problem);

  // What the arguments stand for.
  PortSelection selection;
  const SelectionStatus selected = selectPort(commandLine, &selection, &problem);
  if (selected == SelectionStatus::kWrongUsage) return refuseUsage(problem);
  for (const std::string& note : selection.notes) writeLine(std::cout, {note});
  if (selected == SelectionStatus::kNoObject) {
    for (const std::string& refusal : selection.refusals) writeLine(std::cerr, {refusal});
    return ExitStatus::kFailed;
  }

  // Every object read and its files found, then every target checked against all of them,
  // before anything is written.
  std::vector<LookedObject> objects;
  for (const PortJob& job : selection.jobs) {
    objects.push_back(lookOver(job, commandLine, selection.named, selection.jobs.size() == 1));
  }
  if (const std::optional<std::string> clash = findClash(jobsToWrite(objects, commandLine.check),
                                                         inputsOfRun(selection.named, objects))) {
    writeLine(std::cerr, {*clash});
    return ExitStatus::kFailed;
  }

  // Each object ported in turn; a refusal of one leaves the others.
  ExitStatus status = ExitStatus::kConverted;
  for (const LookedObject& object : objects) {
    if (portLookedObject(object, commandLine) != ExitStatus::kConverted) {
      status = ExitStatus::kFailed;
    }
  }
  return status;
}

}  // namespace vellumar
