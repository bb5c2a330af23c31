/*
 * Builds the restart command line from the switches of the current run, with -r first.
 */
#include "engine/Continuation.h"

#include "base/Paths.h"
#include "base/Strings.h"

namespace engine {

namespace {
std::string Quoted(const std::string& argument) {
  return "\"" + argument + "\"";
}
}  // namespace

std::string ContinuationCommandLine(const std::string& programFile, const std::string& setupPath,
                                    const TSwitches& switches) {
  std::string line = Quoted(programFile) + " -r";
  // For "D:\Dist\setup.exe" this adds "-esetup.exe" and the next line "-sD:\Dist", each quoted
  // whole so that blanks in a name do not split it.
  if (switches.Has(TSwitch::swSelfExtract)) line += " " + Quoted("-e" + base::ExtractFileName(setupPath));
  line += " " + Quoted("-s" + base::RemoveBackslash(base::ExtractFilePath(setupPath)));
  if (switches.Has(TSwitch::swCleanup)) line += " -c";
  if (switches.Has(TSwitch::swQuiet)) line += " -q";
  return line;
}

}  // namespace engine
