/*
 * Keeps the state that all net locations of the process share. A location adds itself in its
 * constructor; its destructor takes it out and clears the message and installer pointers if they
 * point to it, so none of them outlives its object.
 */
#include "net/NetLocations.h"

#include "base/WindowsApi.h"

#include <algorithm>

#include "net/LoginInformation.h"
#include "net/NetErrors.h"
#include "net/NetInstallLocation.h"

namespace net {

namespace {

struct TProcessState {
  // Plain pointers: the list does not own its locations.
  TCustomNetInstallLocationList locations;
  TCustomNetInstallLocation* messageLocation = nullptr;
  TCustomNetInstallLocation* installerLocation = nullptr;
  // Stays set until SetDownloadAbort changes it; a leftover true ends the next download at its
  // first chunk, before anything is written.
  bool downloadAbort = false;
  std::string agentName;
};

TProcessState& State() {
  // Built at first use, so even a location constructed during static initialisation finds it
  // ready.
  static TProcessState state;
  return state;
}

}  // namespace

void TCustomNetInstallLocationList::Add(TCustomNetInstallLocation* location) {
  if (location == nullptr) {
    throw IENetList(GetLastError(), "Cannot add a blank location to the global net location list");
  }
  locations_.push_back(location);
}

void TCustomNetInstallLocationList::Remove(TCustomNetInstallLocation* location) {
  auto found = std::find(locations_.begin(), locations_.end(), location);
  // An unlisted location is ignored; later entries move down one index.
  if (found != locations_.end()) locations_.erase(found);
}

bool TCustomNetInstallLocationList::Contains(const TCustomNetInstallLocation* location) const {
  return std::find(locations_.begin(), locations_.end(), location) != locations_.end();
}

TCustomNetInstallLocationList& NetInstallLocations() {
  return State().locations;
}

TCustomNetInstallLocation* MessageLocation() {
  return State().messageLocation;
}
void SetMessageLocation(TCustomNetInstallLocation* location) {
  State().messageLocation = location;
}

std::string MessageLocationHostname() {
  const TCustomNetInstallLocation* location = State().messageLocation;
  // Returned as a copy, so error text does not depend on the location's lifetime.
  return location == nullptr ? std::string() : location->LoginInformation().Hostname();
}

TCustomNetInstallLocation* InstallerNetLocation() {
  return State().installerLocation;
}
void SetInstallerNetLocation(TCustomNetInstallLocation* location) {
  State().installerLocation = location;
}

bool DownloadAbort() {
  return State().downloadAbort;
}
void SetDownloadAbort(bool abort) {
  State().downloadAbort = abort;
}

const std::string& InternetAgentName() {
  return State().agentName;
}
void SetInternetAgentName(const std::string& name) {
  // Connect reads the name only when opening a session; one already open keeps the old name.
  State().agentName = name;
}

}  // namespace net
