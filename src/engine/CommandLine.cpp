/*
 * Turns the argument list into switches with their values and keeps the process's arguments for
 * later callers. Parsing is strict and stops at the first argument it cannot place, while the
 * search for -q passes over such arguments. The stored list is filled on first use or replaced by
 * the program entry.
 */
#include "engine/CommandLine.h"

#include <optional>
#include <utility>

#include "base/Exceptions.h"
#include "base/ProcessArguments.h"
#include "base/TextCompare.h"
#include "base/Unicode.h"

namespace engine {

namespace {

std::optional<TSwitch> SwitchOfLetter(char letter) {
  switch (letter) {
    case 'b':
    case 'B':
      return TSwitch::swBuild;
    case 'f':
    case 'F':
      return TSwitch::swFloppies;
    case 'd':
    case 'D':
      return TSwitch::swDebug;
    case 'e':
    case 'E':
      return TSwitch::swSelfExtract;
    case 'r':
    case 'R':
      return TSwitch::swReboot;
    case 's':
    case 'S':
      return TSwitch::swSource;
    case 'c':
    case 'C':
      return TSwitch::swCleanup;
    case 'q':
    case 'Q':
      return TSwitch::swQuiet;
    case 'u':
    case 'U':
      return TSwitch::swUninstall;
    default:
      return std::nullopt;
  }
}

// An empty optional means not read yet, which differs from a stored list that holds no arguments.
std::optional<std::vector<std::string>>& StoredArguments() {
  static std::optional<std::vector<std::string>> arguments;
  return arguments;
}

}  // namespace

void TSwitches::Set(TSwitch which, std::string value) {
  given_[Index(which)] = true;
  values_[Index(which)] = std::move(value);
}

void TSwitches::Clear() {
  given_.fill(false);
  for (std::string& value : values_) value.clear();
}

TSwitches ParseSwitches(const std::vector<std::string>& arguments) {
  TSwitches switches;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // The increment consumes the file name, so a log file called "-b" is not parsed as a switch.
    // When -log comes last there is no file to take, and the argument falls through to the
    // exception.
    if (base::SameTextAscii(argument, "-log") && i + 1 < arguments.size()) {
      switches.Set(TSwitch::swLog, arguments[++i]);
      continue;
    }
    const std::optional<TSwitch> which =
        argument.size() >= 2 && argument[0] == '-' && !base::SameTextAscii(argument, "-log")
            ? SwitchOfLetter(argument[1])
            : std::nullopt;
    if (!which) {
      throw base::IException(
          "Invalid parameter <%s>. Valid command line parameters are: -b (Build), -d (Debug), -f (Transfer "
          "to floppies), -e (Called by self-extractor), -r (After reboot), -q (Unattended installation), -u "
          "(Uninstall), -log FILE (Installation log)",
          {argument});
    }
    // The value is whatever follows the letter: "-sC:\Dist" stores "C:\Dist" under swSource, and a
    // bare "-r" stores an empty value, so presence must be asked with Has.
    switches.Set(*which, argument.substr(2));
  }
  return switches;
}

bool AsksUnattended(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    // An unknown letter gives an empty optional, which compares unequal to swQuiet, so nothing is
    // raised here.
    if (argument.size() >= 2 && argument[0] == '-' && SwitchOfLetter(argument[1]) == TSwitch::swQuiet)
      return true;
  }
  return false;
}

const std::vector<std::string>& ProgramArguments() {
  std::optional<std::vector<std::string>>& stored = StoredArguments();
  if (!stored) stored = base::ProcessArguments();
  return *stored;
}

void SetProgramArguments(std::vector<std::string> arguments) {
  StoredArguments() = std::move(arguments);
}

}  // namespace engine
