#include "engine/ProgramRun.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "base/Component.h"
#include "base/ProjectReader.h"
#include "engine/SetupProject.h"

namespace engine {

int RunSetupProgram(const std::vector<std::string>& arguments,
                    const std::function<std::string()>& projectText, std::ostream& out, std::ostream& err) {
  const bool check = std::find(arguments.begin(), arguments.end(), "--check") != arguments.end();
  try {
    RegisterSetupProjectClasses();
    std::unique_ptr<base::TComponent> project(base::ReadComponents(projectText(), nullptr));
    if (check) out << "Loaded " << project->ComponentCount() + 1 << " components\n";
    return 0;
  } catch (const std::exception& error) {
    err << error.what() << '\n';
    return 1;
  }
}

}  // namespace engine
