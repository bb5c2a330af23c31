// ProjectBDE.exe: the setup program. It initialises the application object, reads the setup
// project compiled into it and ends.

#include <iostream>
#include <string>
#include <vector>

#include "base/Unicode.h"
#include "engine/ProgramRun.h"
#include "engine/ProjectResource.h"
#include "forms/Application.h"

// The C runtime calls wmain by its C name (linked with -municode).
extern "C" int wmain(int argc, wchar_t** argv);

extern "C" int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(base::Narrow(argv[i]));
  forms::Application().Initialize();
  return engine::RunSetupProgram(
      arguments, [] { return engine::LoadProjectResource(); }, std::cout, std::cerr);
}
