// setuparc: looks inside the setup's archives and makes them, for authors and support staff.
// Each command exits 0 on success; otherwise it prints one line with the error to standard error
// and exits 1 (2 for a mistake in the command line itself).

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"

#ifdef _WIN32
#include "base/Unicode.h"
#endif

namespace {

constexpr const char* kUsage =
    "usage: setuparc list ARCHIVE [--offset N] [--json]\n"
    "       setuparc add ARCHIVE FILE... [--append] [--level none|fastest|default|max] [--id N]\n"
    "       setuparc extract ARCHIVE DIR [MEMBER...] [--offset N]\n"
    "                [--overwrite always|never|version|date|versiondate]\n"
    "       setuparc split ARCHIVE DIR --volume-size BYTES [--name NAME] [--offset N]\n"
    "       setuparc verify ARCHIVE [--offset N]\n"
    "       setuparc filelist FILELIST [--json]\n"
    "A self-extracting setup given as ARCHIVE (without --offset) stands for the archives it carries:\n"
    "list and verify show both, extract writes each into a directory of its name under DIR.\n";

// The error's text on one line.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

int Run(const std::vector<std::string>& arguments) {
  try {
    if (arguments.empty()) throw setuparc::EUsage("No command given");
    const std::string& command = arguments[0];
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    if (command == "list") {
      setuparc::ListCommand(rest);
    } else if (command == "add") {
      setuparc::AddCommand(rest);
    } else if (command == "extract") {
      setuparc::ExtractCommand(rest);
    } else if (command == "split") {
      setuparc::SplitCommand(rest);
    } else if (command == "verify") {
      setuparc::VerifyCommand(rest);
    } else if (command == "filelist") {
      setuparc::FileListCommand(rest);
    } else {
      throw setuparc::EUsage("Unknown command \"" + command + "\"");
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
  } catch (const setuparc::EUsage& e) {
    std::fprintf(stderr, "%s\n%s", OneLine(e.what()).c_str(), kUsage);
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", OneLine(e.what()).c_str());
    return 1;
  }
}

}  // namespace

#ifdef _WIN32
// The wide entry point: arguments arrive as UTF-16 whatever the code page.
int wmain(int argc, wchar_t** argv);
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(base::Narrow(argv[i]));
  return Run(arguments);
}
#else
int main(int argc, char** argv) {
  return Run(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
