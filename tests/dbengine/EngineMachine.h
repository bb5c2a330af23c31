#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "base/Component.h"
#include "dbengine/InstallBDE.h"
#include "model/TestInstaller.h"
#include "support/TempDirectory.h"

namespace dbengine_test {

// The directory of a stand-in engine set made at build time ("5.11", "5.0", "4.51"), as a
// Windows path.
std::string StandinSet(const std::string& set);

// A test on the Wine prefix's real registry and files. It owns the engine's registry keys, the
// toolkit's search path, WIN.INI's engine sections and the system directory's GDS32.DLL for its
// duration: it clears them before and after. PrepareAuthorMachine makes the prefix the machine
// the setup project is edited on, with a stand-in engine set installed.
class EngineMachineTest : public ::testing::Test {
 protected:
  EngineMachineTest();
  ~EngineMachineTest() override;

  // The engine directory, the language code and its drivers, the InterBase root, the toolkit
  // directory on the search path, GDS32.DLL in the system directory, and the SQL Link settings
  // of the shipped project.
  void PrepareAuthorMachine(const std::string& set);
  static void ClearEngineRegistry();

  base::TComponent& Owner() { return *owner_; }
  model_test::TTestInstaller& Installer() { return *installer_; }
  // A new engine group in the project, named InstallBDE.
  dbengine::TInstallBDE* NewGroup();
  // The upper-cased file names of the group's install files.
  static std::set<std::string> FileNames(const dbengine::TInstallBDE& group);

  testsupport::TempDirectory temp_;

 private:
  std::unique_ptr<base::TComponent> owner_;
  model_test::TTestInstaller* installer_ = nullptr;
};

// The registry string value, or "<missing>".
std::string RegistryString(const std::string& key, const std::string& name);
void SetRegistryString(const std::string& key, const std::string& name, const std::string& value);

}  // namespace dbengine_test
