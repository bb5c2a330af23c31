// The removal of a product from what its log says, against Wine's real files and registry: what
// goes, what stays and why.
#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Unicode.h"
#include "engine/LoggedInstallation.h"
#include "engine/Uninstall.h"
#include "model/InstallationLog.h"
#include "platform/RegistryKeys.h"
#include "platform/RegistryRoutines.h"
#include "platform/Sha256.h"
#include "platform/SystemFolders.h"
#include "platform/VornRegistry.h"
#include "support/TempDirectory.h"

namespace {

// Each test lays out real files and registry values, describes them in a TLoggedInstallation as if
// an installation had logged them, runs engine::Uninstall over that description, and then checks
// the disk, the registry and the returned report. The fixture's helpers keep the two sides in
// step: they create the file or count and add the matching log entry together. What a test changes
// after such a call therefore stands for something the user or another product did since the
// installation. Counts, settings and the product's own key lie below one test key, which is
// deleted before and after each test.
constexpr int kLocalMachine = 4;
constexpr const char* kTestKey = "\\Software\\TarvenicTest\\uninstall";
// The same key as kTestKey, but with its root written out, as log entries name it; the registry
// routines take the root as a separate argument.
const std::string kLoggedTestKey = "HKEY_LOCAL_MACHINE\\Software\\TarvenicTest\\uninstall";

void WriteFile(const std::string& path, const std::string& text) {
  base::TFileStream file(path, base::TFileOpenMode::fmCreate);
  file.Write(text.data(), text.size());
}

// The file as the installation left it, for its log line.
base::TFileStamp StampOf(const std::string& path) {
  // The stamp is dereferenced unchecked, so the file must exist before this is called.
  return *base::ReadFileStamp(path);
}

// A key that cannot be opened counts as a missing value, so a false result does not tell which of
// the two is gone.
bool ValueExists(const std::string& key, const std::string& name) {
  platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
  return platform::OpenKeyRestricted(registry, key, false) && registry.ValueExists(name);
}

// GoogleTest builds a new fixture for each test, so the directory and the log start empty, while
// the registry outlives the object and has to be cleared by hand.
class UninstallTest : public testing::Test {
 protected:
  // Clears what an interrupted earlier run may have left, since TearDown would not have run then.
  void SetUp() override { platform::DeleteRegKey(kLocalMachine, kTestKey); }
  void TearDown() override { platform::DeleteRegKey(kLocalMachine, kTestKey); }

  // A file the installation wrote (created, or replaced one that was there) and logged.
  engine::TLoggedFile& Installed(const std::string& name, bool existedBefore, const char* scope = "product") {
    const std::string path = directory_ / name;
    WriteFile(path, "installed " + name);
    engine::TLoggedFile& file = installation_.File(path);
    file.scope = scope;
    file.existedBefore = existedBefore;
    file.installed = StampOf(path);
    file.lastSeen = file.installed;
    return file;
  }
  // countNow is what the registry holds before the removal, raises how much of it the log ascribes
  // to this installation. With 2 and 1 a count of 1 remains and the file stays; with 1 and 1
  // nothing remains and both go.
  void Counted(const std::string& name, int32_t countNow, int raises) {
    platform::WriteRegInteger(kLocalMachine, kTestKey, directory_ / name, countNow);
    installation_.sharedCounts.push_back({kLoggedTestKey, directory_ / name, raises});
  }
  // The engine's files share this one count instead of having one each; the log always ascribes a
  // single raise to this installation.
  void EngineCount(int32_t countNow) {
    platform::WriteRegInteger(kLocalMachine, kTestKey, "UseCount", countNow);
    installation_.engineCount = {kLoggedTestKey, "UseCount", 1};
  }
  engine::TUninstallReport Run() {
    // Gives the product's key a subkey with a value, so that its removal has to take a filled
    // tree.
    platform::WriteRegString(kLocalMachine, std::string(kTestKey) + "\\product\\Files", "File1", "x");
    return engine::Uninstall(installation_, std::string(kTestKey) + "\\product", nullptr);
  }
  bool Exists(const std::string& name) const { return base::FileExists(directory_ / name); }
  // Exactly one mention is required, so a file reported twice fails as well.
  bool Kept(const engine::TUninstallReport& report, const std::string& name) const {
    return std::count(report.keptFiles.begin(), report.keptFiles.end(), directory_ / name) == 1;
  }

  testsupport::TempDirectory directory_;
  engine::TLoggedInstallation installation_;
};

TEST_F(UninstallTest, OnlyWhatTheInstallationBroughtAndNobodyUsesOrChangedGoes) {
  Installed("created.txt", false);
  Installed("changed.txt", false);
  // Written after the stamp was logged, so the file no longer matches it.
  WriteFile(directory_ / "changed.txt", "the user's own text now");
  Installed("replaced.txt", true);
  Installed("still-used.dll", false);
  Counted("still-used.dll", 2, 1);
  Installed("unused.dll", true);
  Counted("unused.dll", 1, 1);
  Installed("engine.dll", false, "engine");
  EngineCount(2);
  // Listed only by the uninstall lists: nobody knows whether it was there before.
  WriteFile(directory_ / "listed.txt", "listed");
  // Only the path is logged here: no stamp and no word on whether the file existed before.
  installation_.File(directory_ / "listed.txt");

  const engine::TUninstallReport report = Run();

  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(report.failures.empty()) << report.failures.front();
  EXPECT_FALSE(report.restartNeeded);
  EXPECT_FALSE(Exists("created.txt"));
  EXPECT_TRUE(Exists("changed.txt") && Kept(report, "changed.txt"));
  // A file that was there before stays without being reported as kept, unlike the changed and the
  // still used ones.
  EXPECT_TRUE(Exists("replaced.txt") && !Kept(report, "replaced.txt"));
  EXPECT_TRUE(Exists("still-used.dll") && Kept(report, "still-used.dll"));
  // The count was 2 and this installation raised it by 1, so 1 is left for the other user.
  EXPECT_EQ(platform::ReadRegInteger(kLocalMachine, kTestKey, directory_ / "still-used.dll", 0), 1);
  // Nobody uses it any more: it goes though it was there before, and so does its count.
  EXPECT_FALSE(Exists("unused.dll"));
  EXPECT_FALSE(ValueExists(kTestKey, directory_ / "unused.dll"));
  // Another product still uses the engine.
  EXPECT_TRUE(Exists("engine.dll"));
  EXPECT_EQ(platform::ReadRegInteger(kLocalMachine, kTestKey, "UseCount", 0), 1);
  EXPECT_TRUE(Exists("listed.txt"));
  const platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
  EXPECT_FALSE(platform::KeyExists(registry, std::string(kTestKey) + "\\product"));
}

TEST_F(UninstallTest, TheEngineGoesWithItsLastUserButItsConfigurationOnlyAsItWasLeft) {
  Installed("engine.dll", false, "engine");
  EngineCount(1);
  const std::string config = directory_ / "idapi32.cfg";
  WriteFile(config, "as installed");
  // The log holds size and digest of the configuration as installed; the second half of the test
  // changes the text so that they no longer match.
  const platform::TFileDigest digest = platform::FileSha256(config);
  installation_.config = engine::TLoggedConfig{config, digest.size, platform::DigestHex(digest.digest)};
  // The engine's settings: one the installation made, one it changed.
  platform::WriteRegString(kLocalMachine, std::string(kTestKey) + "\\Engine", "DLLPATH", "C:\\NEW");
  platform::WriteRegString(kLocalMachine, std::string(kTestKey) + "\\Engine", "CONFIGFILE01", config);
  // The flag tells whether the installation created the value. DLLPATH existed, so its old type
  // and data are logged and come back; CONFIGFILE01 was created, so it is deleted.
  installation_.values.push_back({"engine", kLoggedTestKey + "\\Engine", "DLLPATH", false, "sz", "C:\\OLD"});
  installation_.values.push_back({"engine", kLoggedTestKey + "\\Engine", "CONFIGFILE01", true, "", ""});

  engine::TUninstallReport report = Run();
  EXPECT_FALSE(Exists("engine.dll"));
  EXPECT_FALSE(base::FileExists(config));
  EXPECT_FALSE(ValueExists(kTestKey, "UseCount"));
  EXPECT_EQ(platform::ReadRegString(kLocalMachine, std::string(kTestKey) + "\\Engine", "DLLPATH", ""),
            "C:\\OLD");
  EXPECT_FALSE(ValueExists(std::string(kTestKey) + "\\Engine", "CONFIGFILE01"));

  // The user's aliases went into the configuration: it stays.
  WriteFile(config, "as installed, with the user's aliases");
  // The first run removed the count, so it is set to 1 again to make this run the last user's too.
  EngineCount(1);
  report = Run();
  EXPECT_TRUE(base::FileExists(config));
  // Comparing the whole list also shows that engine.dll, gone since the first run, is not reported
  // as kept.
  EXPECT_EQ(report.keptFiles, std::vector<std::string>{config});
}

// A server is loaded and asked to unregister only while it is the file the installation left: one
// put in its place since goes without its code being run. The test server's unregistration
// deletes the value named by its path that its registration writes.
TEST_F(UninstallTest, OnlyTheServerTheInstallationLeftIsCalledToUnregister) {
  // The path is relative to the test program, so the server library must have been built in the
  // neighbouring model directory.
  const std::string testServer =
      base::ExtractFilePath(platform::ProgramFilePath()) + "..\\model\\model_test_server.dll";
  const std::string registrations = "\\Software\\TarvenicTest\\model\\servers";
  std::vector<std::string> paths;
  for (const std::string name : {"left.dll", "replaced.dll"}) {
    const std::string path = directory_ / name;
    ASSERT_TRUE(CopyFileW(base::Widen(testServer).c_str(), base::Widen(path).c_str(), FALSE)) << testServer;
    // Puts the registration value in place directly; whether it is still there after the run tells
    // whether the server's code was called.
    platform::WriteRegString(kLocalMachine, registrations, path, "registered");
    engine::TLoggedFile& file = installation_.File(path);
    file.existedBefore = false;
    file.installed = StampOf(path);
    file.lastSeen = file.installed;
    file.server = "dll";
    // One use, raised once by this installation: the count drops to zero for both files, so
    // neither is held back by another user.
    Counted(name, 1, 1);
    paths.push_back(path);
  }
  // Somebody's library in place of the server the installation left.
  WriteFile(paths[1], "MZ not the server the installation left");

  const engine::TUninstallReport report = Run();
  EXPECT_FALSE(ValueExists(registrations, paths[0])) << "the server left by the installation was not called";
  EXPECT_TRUE(ValueExists(registrations, paths[1])) << "the file put in the server's place was called";
  // Only the replaced file gives a failure; the server that was called adds none.
  ASSERT_EQ(report.failures.size(), 1U);
  EXPECT_NE(report.failures[0].find(paths[1] + " was not called"), std::string::npos) << report.failures[0];
  // Both go: nobody counts on them any more.
  EXPECT_FALSE(Exists("left.dll"));
  EXPECT_FALSE(Exists("replaced.dll"));
  platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
  // The value of the uncalled server is still there and lies outside the test key, so TearDown
  // would not remove it.
  if (platform::OpenKeyRestricted(registry, registrations, false)) registry.DeleteValue(paths[1]);
}

TEST_F(UninstallTest, KeysAndDirectoriesTheInstallationCreatedGoOnlyWhenEmpty) {
  const std::string made = directory_ / "made";
  const std::string used = directory_ / "used";
  base::ForceDirectories(made + "\\deeper");
  base::ForceDirectories(used);
  WriteFile(used + "\\mine.txt", "the user's");
  // The parent is listed before its child, so made can only go if the deeper directory is removed
  // first, whatever the order in the log.
  installation_.directories = {made, made + "\\deeper", used};
  platform::WriteRegString(kLocalMachine, std::string(kTestKey) + "\\Empty\\Below", "ours", "1");
  platform::WriteRegString(kLocalMachine, std::string(kTestKey) + "\\Shared", "ours", "1");
  platform::WriteRegString(kLocalMachine, std::string(kTestKey) + "\\Shared", "theirs", "1");
  // Again parent before child: Empty is not free to go until Below has lost its value and been
  // removed itself.
  installation_.keys = {{"product", kLoggedTestKey + "\\Empty"},
                        {"product", kLoggedTestKey + "\\Empty\\Below"},
                        {"product", kLoggedTestKey + "\\Shared"}};
  // Only the values named ours are logged; theirs, in Shared, belongs to somebody else and keeps
  // that key from becoming empty.
  installation_.values = {{"product", kLoggedTestKey + "\\Empty\\Below", "ours", true, "", ""},
                          {"product", kLoggedTestKey + "\\Shared", "ours", true, "", ""}};

  const engine::TUninstallReport report = Run();
  EXPECT_TRUE(report.failures.empty()) << report.failures.front();
  EXPECT_FALSE(base::DirectoryExists(made));
  EXPECT_TRUE(base::FileExists(used + "\\mine.txt"));
  const platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
  EXPECT_FALSE(platform::KeyExists(registry, std::string(kTestKey) + "\\Empty"));
  EXPECT_TRUE(ValueExists(std::string(kTestKey) + "\\Shared", "theirs"));
  EXPECT_FALSE(ValueExists(std::string(kTestKey) + "\\Shared", "ours"));
}

}  // namespace
