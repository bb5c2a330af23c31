#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The switches of the installer's command line, in the order their values are kept.
enum class TSwitch : uint8_t {
  swBuild,        // -b: build the distribution from BUILD.INF
  swFloppies,     // -f: transfer the distribution to floppy disks
  swDebug,        // -d: debug run from the build directory given with -s, no cleanup
  swSelfExtract,  // -e: started by the self-extracting setup; the value names it
  swReboot,       // -r: continuation after a restart
  swSource,       // -s: the directory of the distribution
  swCleanup,      // -c: running from the loading program's temporary copy
  swQuiet,        // -q: unattended installation: no window, the outcome in the exit status
  swUninstall,    // -u: remove the product this program installed
  swLog,          // -log FILE: a copy of the installation log also into FILE
};

// The switches given and the text that followed each one.
class TSwitches {
 public:
  bool Has(TSwitch which) const { return given_[Index(which)]; }
  // Empty when the switch was not given.
  const std::string& Value(TSwitch which) const { return values_[Index(which)]; }
  // A switch given twice keeps the later value.
  void Set(TSwitch which, std::string value);
  void Clear();

 private:
  static std::size_t Index(TSwitch which) { return static_cast<std::size_t>(which); }
  static constexpr std::size_t kCount = static_cast<std::size_t>(TSwitch::swLog) + 1;
  std::array<bool, kCount> given_{};
  std::array<std::string, kCount> values_{};
};

// Parses the program's arguments (quotes already removed): each one is "-", a switch letter in
// either case and the switch's value, or "-log" (in either case) followed by the file as the next
// argument. Anything else raises base::IException "Invalid parameter <argument>. Valid command line
// parameters are: ..." naming the whole argument ("-log" when its file is missing).
TSwitches ParseSwitches(const std::vector<std::string>& arguments);

// True when arguments ask for an unattended installation (-q), also when another argument is
// invalid: the error that rejects them must then not wait for a user either.
bool AsksUnattended(const std::vector<std::string>& arguments);

// The arguments of the process after the program name. The program entry sets them from what
// Windows passed; until then they are read from the process's command line.
const std::vector<std::string>& ProgramArguments();
void SetProgramArguments(std::vector<std::string> arguments);

}  // namespace engine
