#pragma once

#include <string>
#include <vector>

namespace loader {

// How the loading program starts the installer it unpacked.
struct TInstallerCall {
  // The installer's arguments: -e with the setup file's name (only for a self-extracting setup,
  // whose archives the installer reads from inside it), -s with its directory, then -c (the
  // installer deletes its temporary directory at its end) and the loader's own arguments passed on
  // unchanged. "*TODISK" among them asks for the floppy transfer instead: -f in front and no -c.
  std::vector<std::string> arguments;
  // The floppy transfer: the installer's -f mode runs no cleanup of its own, so the loader waits
  // for it and then deletes the directory itself.
  bool transferToFloppies = false;
  // An unattended installation (-q among the loader's arguments): the loader shows nothing and
  // waits for the installer, so that the administrator's script gets the installer's exit status.
  bool unattended = false;
};

// True when the loader's arguments ask for an unattended installation: one of them is -q, with or
// without a value, as the installer reads its switches.
bool AsksUnattended(const std::vector<std::string>& loaderArguments);

TInstallerCall MakeInstallerCall(const std::string& setupFile, bool selfExtracting,
                                 const std::vector<std::string>& loaderArguments);

// The command line that gives program and arguments back unchanged to a program that splits it
// the usual way (CommandLineToArgvW, the C runtime): arguments with blanks or quotes are quoted,
// and backslashes are doubled only where they come before a quote.
std::string CommandLineOf(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace loader
