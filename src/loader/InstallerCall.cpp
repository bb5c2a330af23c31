#include "loader/InstallerCall.h"

#include "base/Paths.h"
#include "base/TextCompare.h"

namespace loader {

namespace {

constexpr const char* kTransferArgument = "*TODISK";

std::string Quoted(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) return argument;
  std::string result = "\"";
  size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are literal unless a quote follows them.
    result.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    result += c;
  }
  // The closing quote follows: the backslashes before it are doubled.
  result.append(backslashes * 2, '\\');
  result += '"';
  return result;
}

}  // namespace

bool AsksUnattended(const std::vector<std::string>& loaderArguments) {
  // The installer's grammar: "-" and the switch letter in either case, a value after it.
  for (const std::string& argument : loaderArguments) {
    if (argument.size() >= 2 && argument[0] == '-' && (argument[1] == 'q' || argument[1] == 'Q')) return true;
  }
  return false;
}

TInstallerCall MakeInstallerCall(const std::string& setupFile, bool selfExtracting,
                                 const std::vector<std::string>& loaderArguments) {
  TInstallerCall call;
  std::vector<std::string> passedOn;
  for (const std::string& argument : loaderArguments) {
    if (base::SameTextAscii(argument, kTransferArgument)) {
      call.transferToFloppies = true;
    } else {
      passedOn.push_back(argument);
    }
  }
  call.unattended = AsksUnattended(loaderArguments);
  if (call.transferToFloppies) call.arguments.push_back("-f");
  if (selfExtracting) call.arguments.push_back("-e" + base::ExtractFileName(setupFile));
  // A root keeps its backslash: "C:" alone would name the current directory of drive C.
  call.arguments.push_back("-s" + base::ExtractFileDir(setupFile));
  if (!call.transferToFloppies) call.arguments.push_back("-c");
  call.arguments.insert(call.arguments.end(), passedOn.begin(), passedOn.end());
  return call;
}

std::string CommandLineOf(const std::string& program, const std::vector<std::string>& arguments) {
  // The program's name is split by quotes alone, without escapes; a path holds no quote.
  std::string line = "\"" + program + "\"";
  for (const std::string& argument : arguments) line += " " + Quoted(argument);
  return line;
}

}  // namespace loader
