#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

// What the program does once started, apart from where its project text comes from: it reads the
// project through the class registry (every component runs Loaded) and ends. The exit code is 0,
// or 1 when the project cannot be loaded; then the error's text goes to err. With the switch
// "--check" it also writes "Loaded N components" to out (the root counts as one).
int RunSetupProgram(const std::vector<std::string>& arguments,
                    const std::function<std::string()>& projectText, std::ostream& out, std::ostream& err);

}  // namespace engine
