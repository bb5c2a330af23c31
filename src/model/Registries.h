#pragma once

#include <cstddef>
#include <vector>

namespace model {

class TInstallContainer;
class TCustomInstallFile;

// A list of install files (AllInstallFiles, FailedRegistrations).
class TCustomInstallFileList {
 public:
  // Raises IECustomInstallFileList for nullptr.
  void Add(TCustomInstallFile* file);
  void Remove(TCustomInstallFile* file);
  bool Contains(const TCustomInstallFile* file) const;
  void Clear() { files_.clear(); }
  int Count() const { return static_cast<int>(files_.size()); }
  TCustomInstallFile* Items(int index) const { return files_.at(static_cast<std::size_t>(index)); }

 private:
  std::vector<TCustomInstallFile*> files_;
};

// Every install container of the process, in creation order.
class TInstallContainerList {
 public:
  // Raises IEContainerList for nullptr.
  void Add(TInstallContainer* container);
  void Remove(TInstallContainer* container);
  int Count() const { return static_cast<int>(containers_.size()); }
  TInstallContainer* Items(int index) const { return containers_.at(static_cast<std::size_t>(index)); }

 private:
  std::vector<TInstallContainer*> containers_;
};

// The process-wide registries. They are made together on first use, in this order: the install
// files' UniqueID map (UniqueIdMap.h), the install files whose self-registration failed, every
// install file, the shared archive component (archive/ArchiveComponent.h), every install
// container. The lists are never freed: a component destroyed by a static object after the end
// of the program's main function still finds them.
TCustomInstallFileList& FailedRegistrations();
TCustomInstallFileList& AllInstallFiles();
TInstallContainerList& AllContainers();

}  // namespace model
