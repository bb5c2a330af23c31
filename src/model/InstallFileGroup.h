#pragma once

#include "model/FileContainer.h"

namespace model {

// The file container of a setup project: a named, described group of files that the user may
// include or leave out.
class TInstallFileGroup : public TFileContainer {
 public:
  explicit TInstallFileGroup(base::TComponent* owner);

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // Destroys, the last first, every install file whose source file does not exist.
  virtual void RemoveMissingFiles();
};

}  // namespace model
