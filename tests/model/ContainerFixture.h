#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "TestInstaller.h"
#include "base/Component.h"
#include "model/InstallFile.h"
#include "model/InstallFileGroup.h"

namespace model_test {

// A file group whose operation and counters a test can set, to feed it information events
// without running a whole install.
class TProbeGroup : public model::TInstallFileGroup {
 public:
  using model::TFileContainer::SetOperation;
  using model::TFileContainer::StartTotals;
  using model::TInstallFileGroup::TInstallFileGroup;
};

// A project as the container tests need it: an owner holding the standard path specifiers, the
// test installer ("Install1") and the groups and files a test adds. Everything goes with the
// owner at the end of the test.
class ContainerTest : public ::testing::Test {
 protected:
  ContainerTest();
  ~ContainerTest() override;

  base::TComponent& Owner() { return *owner_; }
  TTestInstaller& Installer() { return *installer_; }

  TProbeGroup* AddGroup(model::TInstallContainer* container, const std::string& name);
  // A file of the given size whose source is <sourceDir>\<fileName>; the source need not exist.
  model::TInstallFile* AddFile(model::TFileContainer* container, const std::string& name, int64_t size,
                               const std::string& fileName = std::string(),
                               const std::string& sourceDir = "C:\\source");

 private:
  std::unique_ptr<base::TComponent> owner_;
  TTestInstaller* installer_ = nullptr;
};

}  // namespace model_test
