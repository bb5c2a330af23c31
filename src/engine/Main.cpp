// ProjectBDE.exe: the setup program. It initialises the application, creates the main window from
// the setup project compiled into it, and runs the message loop; its exit status tells how the
// installation ended.

#include <string>
#include <vector>

#include "base/SystemLibraries.h"
#include "base/Unicode.h"
#include "engine/CommandLine.h"
#include "engine/ProgramRun.h"
#include "engine/ProjectResource.h"
#include "forms/Application.h"

// The C runtime calls wmain by its C name (linked with -municode).
extern "C" int wmain(int argc, wchar_t** argv);

extern "C" int wmain(int argc, wchar_t** argv) {
  // The program is started from the directory of a downloaded setup or of a copied distribution,
  // where anybody may have left a library of a name it loads.
  base::RestrictLibrarySearchToSystem();
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(base::Narrow(argv[i]));
  engine::SetProgramArguments(arguments);
  forms::Application().Initialize();
  return engine::RunSetupProgram([] { return engine::LoadProjectResource(); });
}
