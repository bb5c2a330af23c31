// The installer's arguments as the loading program builds them, and the command line that carries
// them: whatever an argument holds, the installer splits the line back into the same arguments.
#include <gtest/gtest.h>

#include "base/WindowsApi.h"
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>
#include <vector>

#include "base/Unicode.h"
#include "loader/InstallerCall.h"

namespace {

std::vector<std::string> Split(const std::string& commandLine) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(base::Widen(commandLine).c_str(), &count);
  std::vector<std::string> result;
  for (int i = 0; i < count; ++i) result.push_back(base::Narrow(arguments[i]));
  LocalFree(arguments);
  return result;
}

TEST(InstallerCallTest, EveryArgumentSurvivesTheCommandLine) {
  const std::vector<std::string> arguments = {"-sC:\\My Setup",
                                              "-sD:\\",
                                              "plain",
                                              "",
                                              "two  blanks",
                                              "tab\there",
                                              "a \"quoted\" word",
                                              "\"",
                                              "back\\slash",
                                              "trailing\\\\",
                                              "\\\"",
                                              "\\\\server\\share\\dir with blank\\",
                                              "Установка"};
  const std::string program = "C:\\Users\\Me\\AppData\\Local\\Temp\\TVL0000ABCD\\Installer.exe";
  std::vector<std::string> expected = {program};
  expected.insert(expected.end(), arguments.begin(), arguments.end());
  EXPECT_EQ(Split(loader::CommandLineOf(program, arguments)), expected);
}

TEST(InstallerCallTest, SwitchesForEachKindOfStart) {
  struct TCase {
    const char* setupFile;
    bool selfExtracting;
    std::vector<std::string> given;
    std::vector<std::string> arguments;
    bool transferToFloppies;
    bool unattended = false;
  };
  const TCase cases[] = {
      {"C:\\Dist\\setup.exe", true, {}, {"-esetup.exe", "-sC:\\Dist", "-c"}, false},
      {"C:\\Dist\\setup.exe", true, {"-dx", "b c"}, {"-esetup.exe", "-sC:\\Dist", "-c", "-dx", "b c"}, false},
      // The root keeps its backslash: "-sD:" would be the current directory of drive D.
      {"D:\\SETUP.EXE", true, {}, {"-eSETUP.EXE", "-sD:\\", "-c"}, false},
      {"A:\\setup.exe", false, {}, {"-sA:\\", "-c"}, false},
      {"C:\\Dist\\setup.exe", true, {"*TODISK"}, {"-f", "-esetup.exe", "-sC:\\Dist"}, true},
      {"C:\\Dist\\setup.exe", true, {"x", "*todisk"}, {"-f", "-esetup.exe", "-sC:\\Dist", "x"}, true},
      {"A:\\setup.exe", false, {"*ToDisk"}, {"-f", "-sA:\\"}, true},
      {"C:\\Dist\\setup.exe", true, {"-q"}, {"-esetup.exe", "-sC:\\Dist", "-c", "-q"}, false, true},
      {"C:\\Dist\\setup.exe", true, {"-Qyes"}, {"-esetup.exe", "-sC:\\Dist", "-c", "-Qyes"}, false, true},
      // Neither the bare dash nor a value that merely contains a q asks for it.
      {"C:\\Dist\\setup.exe",
       true,
       {"-", "-dq", "q"},
       {"-esetup.exe", "-sC:\\Dist", "-c", "-", "-dq", "q"},
       false},
  };
  for (const TCase& c : cases) {
    const loader::TInstallerCall call = loader::MakeInstallerCall(c.setupFile, c.selfExtracting, c.given);
    EXPECT_EQ(call.arguments, c.arguments) << c.setupFile;
    EXPECT_EQ(call.transferToFloppies, c.transferToFloppies) << c.setupFile;
    EXPECT_EQ(call.unattended, c.unattended) << c.setupFile;
  }
}

}  // namespace
