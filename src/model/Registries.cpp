/*
 * Holds the process-wide lists of install files and containers, together with references to the
 * number map and the archive component, in one object that the first accessor call builds whole.
 * The lists keep bare pointers and own nothing: taking an entry out deletes no file or container,
 * so an object has to be removed before it is freed.
 */
#include "model/Registries.h"

#include <algorithm>

#include "archive/ArchiveComponent.h"
#include "model/ModelErrors.h"
#include "model/UniqueIdMap.h"

namespace model {

namespace {

// Members are made in declaration order.
struct TRegistries {
  // Binding this reference calls UniqueIdMap(), so moving the member changes when the map is made.
  TUniqueIdMap& uniqueIdMap = UniqueIdMap();
  TCustomInstallFileList failedRegistrations;
  TCustomInstallFileList allInstallFiles;
  archive::TVornCompress& archiveComponent = archive::ArchiveComponent();
  TInstallContainerList allContainers;
};

TRegistries& Registries() {
  static TRegistries* const registries = new TRegistries;
  return *registries;
}

}  // namespace

void TCustomInstallFileList::Add(TCustomInstallFile* file) {
  if (file == nullptr) {
    throw IECustomInstallFileList("Cannot add a blank entry to the TCustomInstallFileList object");
  }
  files_.push_back(file);
}

void TCustomInstallFileList::Remove(TCustomInstallFile* file) {
  // Takes out the first match alone, so a file added twice needs two calls. An unlisted pointer
  // changes nothing.
  auto found = std::find(files_.begin(), files_.end(), file);
  if (found != files_.end()) files_.erase(found);
}

bool TCustomInstallFileList::Contains(const TCustomInstallFile* file) const {
  return std::find(files_.begin(), files_.end(), file) != files_.end();
}

void TInstallContainerList::Add(TInstallContainer* container) {
  if (container == nullptr)
    throw IEContainerList("Cannot add a blank entry to the TInstallContainerList object");
  containers_.push_back(container);
}

void TInstallContainerList::Remove(TInstallContainer* container) {
  // Later containers move down one index, which matters to a caller that removes while counting
  // upwards.
  auto found = std::find(containers_.begin(), containers_.end(), container);
  if (found != containers_.end()) containers_.erase(found);
}

TCustomInstallFileList& FailedRegistrations() {
  return Registries().failedRegistrations;
}

TCustomInstallFileList& AllInstallFiles() {
  return Registries().allInstallFiles;
}

TInstallContainerList& AllContainers() {
  return Registries().allContainers;
}

}  // namespace model
