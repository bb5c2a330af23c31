#pragma once

#include <string>
#include <vector>

namespace net {

class TCustomNetInstallLocation;

// Every net location of the process, in the order they were created. Locations add and remove
// themselves.
class TCustomNetInstallLocationList {
 public:
  // Raises IENetList "Cannot add a blank location to the global net location list" for nullptr.
  void Add(TCustomNetInstallLocation* location);
  void Remove(TCustomNetInstallLocation* location);
  int Count() const { return static_cast<int>(locations_.size()); }
  TCustomNetInstallLocation* Items(int index) const { return locations_.at(static_cast<size_t>(index)); }
  bool Contains(const TCustomNetInstallLocation* location) const;

 private:
  std::vector<TCustomNetInstallLocation*> locations_;
};

TCustomNetInstallLocationList& NetInstallLocations();

// The location that connected last; network errors name its host. Cleared when it is destroyed.
TCustomNetInstallLocation* MessageLocation();
void SetMessageLocation(TCustomNetInstallLocation* location);
// The Hostname of the location for messages, "" without one.
std::string MessageLocationHostname();

// The installer's own location, the default of files without one. The installer sets it; it is
// cleared when that location is destroyed.
TCustomNetInstallLocation* InstallerNetLocation();
void SetInstallerNetLocation(TCustomNetInstallLocation* location);

// The download-abort flag: set when the user cancels the copying; a running download stops at
// the next chunk and leaves its partial file to the caller.
bool DownloadAbort();
void SetDownloadAbort(bool abort);

// The agent name the locations give the Internet session: the application's component name,
// which the program sets at its start ("" until then).
const std::string& InternetAgentName();
void SetInternetAgentName(const std::string& name);

}  // namespace net
