#pragma once

#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "TestInstaller.h"
#include "base/Component.h"
#include "model/InstallFile.h"
#include "model/InstallFileGroup.h"
#include "support/TempDirectory.h"

namespace filetest {

// The files built beside the test program: version fixtures, test servers, helper programs.
std::string BesideTestProgram(const std::string& name);

// A file group that records the information events passing it and the progress it reports.
class TRecordingGroup : public model::TInstallFileGroup {
 public:
  using model::TFileContainer::SetOperation;
  using model::TInstallFileGroup::TInstallFileGroup;

  void DoInformationEventControl(model::TInstallContainer* sender, int32_t eventCode,
                                 base::TPersistent* po) override;

  std::vector<int32_t> events;
  // FilePercentDone of every OnStatus of the group, by file name.
  std::vector<std::pair<std::string, int32_t>> percents;
};

// The events a test looks at, without the progress steps, whose number depends on sizes.
std::vector<int32_t> WithoutStatus(const std::vector<int32_t>& events);

// A project for the install file tests, in a fresh temporary directory: the standard path
// specifiers, the test installer "Install1" (destination <temp>\dest, archive <temp>\files.1)
// and the group "Group1" in it, which uses the installer's archive. The registry entries the
// tests make (uninstall lists, shared-DLL counts and help entries of files below the temporary
// directory, server registrations, pending renames) are removed at the end.
class FileTest : public ::testing::Test {
 protected:
  static constexpr const char* kProductName = "TarvenicTest model files";
  static constexpr const char* kServersKey = "Software\\TarvenicTest\\model\\servers";

  FileTest();
  ~FileTest() override;

  base::TComponent& Owner() { return *owner_; }
  model_test::TTestInstaller& Installer() { return *installer_; }
  TRecordingGroup& Group() { return *group_; }
  std::string Path(const std::string& relative) const { return temp_ / relative; }
  std::string DestDir() const { return Path("dest"); }
  std::string ArchivePath() const { return Path("files.1"); }

  // <temp>\src\<name> with content; returns its path.
  std::string Source(const std::string& name, const std::string& content);
  // A copy of a file built beside the test program as <temp>\src\<name>.
  std::string SourceCopy(const std::string& fixture, const std::string& name);
  // A file of Group1 (through CreateInContainer) named name, from sourcePath.
  model::TInstallFile* AddFile(const std::string& name, const std::string& sourcePath);
  // Compresses each file's source into archivePath under the file's UniqueID, as a build does.
  static void MakeArchive(const std::string& archivePath, const std::vector<model::TInstallFile*>& files);

 private:
  void RemoveRegistryEntries() const;

  testsupport::TempDirectory temp_;
  std::unique_ptr<base::TComponent> owner_;
  model_test::TTestInstaller* installer_ = nullptr;
  TRecordingGroup* group_ = nullptr;
};

// Runs action and checks that it raises exactly an E (not a descendant) with message.
template <class E, class F>
void ExpectError(F&& action, const std::string& message) {
  try {
    action();
    ADD_FAILURE() << "no error; expected: " << message;
  } catch (const E& e) {
    EXPECT_EQ(typeid(e), typeid(E)) << e.Message();
    EXPECT_EQ(e.Message(), message);
  }
}

// Direct registry access for arranging and checking, independent of the code under test.
std::optional<std::string> RegistryString(HKEY root, const std::string& path, const std::string& name);
std::optional<uint32_t> RegistryNumber(HKEY root, const std::string& path, const std::string& name);
void SetRegistryNumber(HKEY root, const std::string& path, const std::string& name, uint32_t value);
std::vector<std::string> RegistryValueNames(HKEY root, const std::string& path);
void SetRegistryString(HKEY root, const std::string& path, const std::string& name, const std::string& value);

// The pairs (source, target) of PendingFileRenameOperations, as the system stores them.
std::vector<std::pair<std::string, std::string>> PendingRenames();

// Starts a program of the test's own, waits for it and returns what it wrote to its standard
// output; exitCode gets its exit code.
std::string RunProgram(const std::string& program, const std::string& arguments, DWORD& exitCode);

// Holds a file open from another process, with read sharing only, while the object lives.
class TFileHolder {
 public:
  explicit TFileHolder(const std::string& path);
  ~TFileHolder();
  TFileHolder(const TFileHolder&) = delete;
  TFileHolder& operator=(const TFileHolder&) = delete;

  bool Holding() const { return holding_; }
  // Why the file is not held.
  const std::string& Failure() const { return failure_; }

 private:
  HANDLE process_ = nullptr;
  HANDLE input_ = nullptr;
  bool holding_ = false;
  std::string failure_;
};

}  // namespace filetest
