// The three operations of a file container over a real tree in a temporary directory of the
// prefix: where Compress puts each helper under each option (real archives made by the archive
// component), plain copying, installing, and what every operation does at its end.
#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "ContainerFixture.h"
#include "archive/ArchiveComponent.h"
#include "archive/VornCompress.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Unicode.h"
#include "model/GrabCall.h"
#include "model/ModelErrors.h"
#include "model/PathSpecifierList.h"
#include "model/Registries.h"
#include "model/StandardPathSpecifiers.h"
#include "model/UserInterfaceHooks.h"
#include "net/NetLocations.h"
#include "support/TempDirectory.h"

namespace model_test {
namespace {

using enum model::TCompressOption;
using model::TCompressOptions;

// A helper's archive settings, to check that Compress gives them back.
struct ArchiveSettings {
  archive::TlzhCommand addToArchive;
  // Held as a pointer, so a comparison asks for the very same specifier object, not for an equal
  // one.
  model::TCustomPathSpecifier* archiveFileType;
  std::string archiveFile;
  bool include;
  // Compares all four members, which also lets whole maps of settings be compared in one
  // expectation.
  bool operator==(const ArchiveSettings&) const = default;
};

// Takes a copy of the values, so a snapshot made before an operation stays as it was while the
// operation changes the helper.
ArchiveSettings SettingsOf(const model::TFileRelated& helper) {
  return {helper.AddToArchive(), helper.ArchiveFileType(), helper.ArchiveFile(), helper.Include()};
}

// Runs action and checks that it raises an error with message.
template <class F>
void ExpectMessage(F&& action, const std::string& message) {
  try {
    action();
    // Reached only when action returns normally. The failure is recorded without leaving the
    // caller, so a loop over cases goes on to the next one. An exception of another type is not
    // caught here and ends the test.
    ADD_FAILURE() << "no error; expected: " << message;
  } catch (const base::Exception& e) {
    EXPECT_EQ(e.Message(), message);
  }
}

// Looks into the archive on disk with a reader of its own, so the answer does not depend on what
// the shared archive component has read. A negative index means that no entry carries the id.
bool ArchiveHolds(const std::string& archivePath, int32_t uniqueID) {
  archive::TVornCompress reader(nullptr);
  reader.SetCompressedFile(archivePath);
  return reader.IndexOfUniqueID(uniqueID) >= 0;
}

// The tree of the operation tests, with sources in <temp>\src:
//   Install1 (archive <temp>\build\files.1, source dir <temp>\src, net location main.example.com)
//     Group1 (in the installer's archive)
//       A: a local file;  B: a net file;  C: a net file with a location of its own;
//       X: a local file left out
//     E: psInstallSource + "\extra\e.1";  R: an archive of its own, <temp>\other\r.1
class ContainerOperationTest : public ContainerTest {
 protected:
  // Sources come first, then the installer, then its children. Each source is 100 bytes of its own
  // letter, so a test can tell from the content which file arrived and can work out totals as
  // multiples of 100.
  ContainerOperationTest() {
    for (const char* name : {"a", "b", "c", "x", "e", "r"}) {
      base::ForceDirectories(Path("src"));
      testsupport::WriteTextFile(Path("src\\" + std::string(name) + ".txt"), std::string(100, name[0]));
    }
    Installer().SetArchiveFile(BuildDir() + "\\files.1");
    Installer().SetSourceDir(Path("src"));
    Installer().SetDestDir(Path("dest"));
    Installer().SetProductName("TarvenicTest model");
    // The empty directory matters: it is what makes the expected net paths contain the "HTTP Root
    // directory" folder.
    Installer().SetNetLocation(Location("Main", "main.example.com", ""));
    group_ = AddGroup(&Installer(), "Group1");
    a_ = AddSource(group_, "A");
    b_ = AddSource(group_, "B");
    b_->SetNet(true);
    c_ = AddSource(group_, "C");
    c_->SetNet(true);
    // With a location of its own C does not share an archive with B, although both are net files
    // of the same group.
    c_->SetNetLocation(Location("Own", "own.example.com", "/net"));
    x_ = AddSource(group_, "X");
    x_->SetInclude(false);
    e_ = AddSource(&Installer(), "E");
    // The archive name of E is relative to this specifier. During a compress the cases expect it
    // below the build directory, as build\extra\e.1, and not below the source directory set above.
    e_->SetArchiveFileType(model::StandardPathSpecifiers().FindSpecifier<model::TpsInstallSource>());
    e_->SetArchiveFile("\\extra\\e.1");
    r_ = AddSource(&Installer(), "R");
    // Without a specifier the archive name stands alone, so it has to be a full path.
    r_->SetArchiveFileType(nullptr);
    r_->SetArchiveFile(Path("other\\r.1"));
  }
  // The uninstall key lies outside the temporary directory and would outlive the test, so it is
  // removed here. The results are ignored, because a test may have created no such key.
  ~ContainerOperationTest() override {
    RegDeleteTreeW(HKEY_LOCAL_MACHINE,
                   L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TarvenicTest model");
    RegDeleteKeyW(HKEY_LOCAL_MACHINE,
                  L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TarvenicTest model");
    // The archive component is shared by the whole process, so an abort set by one test would
    // carry over into the next.
    archive::ArchiveComponent().SetAbort(false);
  }

  std::string Path(const std::string& relative) const { return temp_ / relative; }
  std::string BuildDir() const { return Path("build"); }

  // Expects a name that starts with a capital from A to Z and lowers only that letter: "A" reads
  // a.txt, while "AB" would read aB.txt. The size passed on is 0, so any total a test sees
  // afterwards was worked out by the operation itself.
  model::TInstallFile* AddSource(model::TFileContainer* container, const std::string& name) {
    std::string lower = name;
    lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    return AddFile(container, name, 0, lower + ".txt", Path("src"));
  }

  // The location belongs to the test's owner, so callers may pass the pointer on without keeping
  // it.
  net::TCustomNetInstallLocation* Location(const std::string& name, const std::string& host,
                                           const std::string& directory) {
    auto* location = new net::TCustomNetInstallLocation(&Owner());
    location->SetName(name);
    location->LoginInformation().SetHostname(host);
    location->LoginInformation().SetDirectory(directory);
    return location;
  }

  // Snapshots the group and the six files, but not the installer. The name is the key, so a failed
  // comparison shows which helper differs. All seven pointers are followed, so a test that has
  // deleted one of the files must not call this.
  std::map<std::string, ArchiveSettings> AllSettings() const {
    std::map<std::string, ArchiveSettings> settings;
    for (const model::TFileRelated* helper :
         std::vector<const model::TFileRelated*>{group_, a_, b_, c_, x_, e_, r_}) {
      settings.emplace(helper->Name(), SettingsOf(*helper));
    }
    return settings;
  }

  // Counts the ccOperationDone calls the installer sends.
  void CountOperationDone() {
    auto* hook = new model::TGrabCall(&Owner());
    hook->SetContainer(&Installer());
    // The sender is checked as well as the code, so the end of an operation on a group or a file
    // does not raise the count. A complete operation on the installer gives exactly 1.
    hook->OnCall = [this](model::TInstallContainer* sender, int32_t code, base::TPersistent*) {
      if (code == model::ccOperationDone && sender == &Installer()) ++operationDone_;
    };
  }

  // Destroyed before the owner in the base class, so the helpers outlive the directory that their
  // paths point into.
  testsupport::TempDirectory temp_;
  TProbeGroup* group_ = nullptr;
  model::TInstallFile* a_ = nullptr;
  model::TInstallFile* b_ = nullptr;
  model::TInstallFile* c_ = nullptr;
  model::TInstallFile* x_ = nullptr;
  model::TInstallFile* e_ = nullptr;
  model::TInstallFile* r_ = nullptr;
  // Counts from 0 for each test, as the test framework builds a new fixture object every time.
  int operationDone_ = 0;
};

// One set of options with the archive that each of the six files must end up in.
struct TargetCase {
  const char* name;
  TCompressOptions options;
  // Archive of each file relative to the temporary directory ("" for a file not compressed).
  std::map<std::string, std::string> archives;
  // Names of the files whose NetArchiveMark must be set. It is consulted only for files that have
  // an archive, because the loop leaves a file with an empty entry before it gets to the mark.
  std::vector<std::string> netArchiveMarks;
};

// Failures name the case rather than its bytes.
void PrintTo(const TargetCase& c, std::ostream* os) {
  *os << c.name;
}

// The installer's own archive as the fixture sets it. Group1 has none of its own, so its local
// files land here too.
constexpr const char* kMainArchive = "build\\files.1";
// A net copy lies below the build directory under the host, then the directory of the location,
// then the name of the container. For B that is main.example.com, the folder that stands for an
// empty directory, and Group1.1.
constexpr const char* kGroupNetCopy = "build\\main.example.com\\HTTP Root directory\\Group1.1";
// E and R sit directly in the installer, so their net copy is named after Install1 and not after
// the group.
constexpr const char* kInstallerNetCopy = "build\\main.example.com\\HTTP Root directory\\Install1.1";
// A file with a location of its own gets an archive under its own name. The directory "/net"
// appears as "-net", since the slash cannot be part of a folder name.
constexpr const char* kOwnNetArchive = "build\\own.example.com\\-net\\C.1";

class CompressTargetTest : public ContainerOperationTest, public ::testing::WithParamInterface<TargetCase> {};

// Takes the settings first, compresses once, then checks each file three ways: the path it
// reports, the entry in the archive on disk, and the net mark. The checks after the loop cover
// what must be back to normal once Compress has returned.
TEST_P(CompressTargetTest, EachHelperGoesWhereTheOptionsSay) {
  const TargetCase& c = GetParam();
  const auto before = AllSettings();
  CountOperationDone();

  Installer().Compress(c.options);

  for (model::TInstallFile* file : {a_, b_, c_, x_, e_, r_}) {
    SCOPED_TRACE(file->Name());
    // at() throws for a missing key, so every case has to list all six files, including those that
    // are not compressed. The word "relocated" is a placeholder, because the temporary path is not
    // known when the table is built. A path C:\T\other\r.1 becomes build\T\other\r.1.
    std::string expected = c.archives.at(file->Name());
    // Relocated archives keep their old path below the build directory, without its drive.
    if (expected == "relocated") expected = "build" + Path("other\\r.1").substr(2);
    if (expected.empty()) {
      // A file left out must report no archive at all, and there is then no entry to look up.
      EXPECT_EQ(file->CompressedInto(), "");
      continue;
    }
    EXPECT_EQ(file->CompressedInto(), temp_ / expected);
    // The reported path alone would not prove that anything was written, so the entry is looked up
    // by the file's unique id.
    EXPECT_TRUE(ArchiveHolds(temp_ / expected, file->UniqueID()));
    const bool marked = std::find(c.netArchiveMarks.begin(), c.netArchiveMarks.end(), file->Name()) !=
                        c.netArchiveMarks.end();
    EXPECT_EQ(file->NetArchiveMark(), marked);
  }
  // Compress changes archive settings while it runs. Comparing the full snapshot catches a helper
  // that did not get one of them back.
  EXPECT_EQ(AllSettings(), before);
  EXPECT_EQ(Installer().Operation(), model::TContainerOperation::opNone);
  EXPECT_EQ(operationDone_, 1);
}

// ForceNetFilesLocal draws B and C into the main archive but leaves E and R in theirs.
// ForceFilesNet goes the other way and also takes E and R out of their own archives, while C keeps
// its own location. RelocateArchives moves only R, whose archive lies outside the build directory.
// IncludeAll adds X to the main archive.
INSTANTIATE_TEST_SUITE_P(Cases, CompressTargetTest,
                         ::testing::Values(TargetCase{"NoOptions",
                                                      {},
                                                      {{"A", kMainArchive},
                                                       {"B", kGroupNetCopy},
                                                       {"C", kOwnNetArchive},
                                                       {"X", ""},
                                                       {"E", "build\\extra\\e.1"},
                                                       {"R", "other\\r.1"}},
                                                      {"B", "C"}},
                                           TargetCase{"ForceNetFilesLocal",
                                                      {coForceNetFilesLocal},
                                                      {{"A", kMainArchive},
                                                       {"B", kMainArchive},
                                                       {"C", kMainArchive},
                                                       {"X", ""},
                                                       {"E", "build\\extra\\e.1"},
                                                       {"R", "other\\r.1"}},
                                                      {}},
                                           TargetCase{"ForceFilesNet",
                                                      {coForceFilesNet},
                                                      {{"A", kGroupNetCopy},
                                                       {"B", kGroupNetCopy},
                                                       {"C", kOwnNetArchive},
                                                       {"X", ""},
                                                       {"E", kInstallerNetCopy},
                                                       {"R", kInstallerNetCopy}},
                                                      {"A", "B", "C", "X", "E", "R"}},
                                           TargetCase{"RelocateArchives",
                                                      {coRelocateArchives, coBit2},
                                                      {{"A", kMainArchive},
                                                       {"B", kGroupNetCopy},
                                                       {"C", kOwnNetArchive},
                                                       {"X", ""},
                                                       {"E", "build\\extra\\e.1"},
                                                       {"R", "relocated"}},
                                                      {"B", "C"}},
                                           TargetCase{"IncludeAll",
                                                      {coIncludeAll, coForceNetFilesLocal},
                                                      {{"A", kMainArchive},
                                                       {"B", kMainArchive},
                                                       {"C", kMainArchive},
                                                       {"X", kMainArchive},
                                                       {"E", "build\\extra\\e.1"},
                                                       {"R", "other\\r.1"}},
                                                      {}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Each Compress adds three numbers: -1 when the group starts, then the totals of the installer and
// of the group when the installer is done. The sequence therefore checks the order of the events
// along with the sums.
TEST_F(ContainerOperationTest, IncludeAllCountsTheLeftOutFiles) {
  std::vector<int64_t> totals;
  group_->OnBeforeProcess = [&](model::TInstallContainer*) { totals.push_back(-1); };
  Installer().OnAfterProcess = [&](model::TInstallContainer*) {
    totals.push_back(Installer().TotalSize());
    totals.push_back(group_->TotalSize());
  };

  Installer().Compress({coForceNetFilesLocal, coIncludeAll});
  // The second run without coIncludeAll drops X again: 600 - 100 = 500 for the installer and 400 -
  // 100 = 300 for the group. It also shows that totals start afresh and do not add to those of the
  // run before.
  Installer().Compress({coForceNetFilesLocal});

  // Six sources of 100 bytes; the group holds four of them, X left out.
  EXPECT_EQ(totals, (std::vector<int64_t>{-1, 600, 400, -1, 500, 300}));
}

// With the archives cleared no file has anywhere to go, so the compress must fail at its first
// file. What the handlers see during the run is compared with what the helpers hold afterwards.
TEST_F(ContainerOperationTest, ClearedArchivesLeaveFilesWithoutArchiveAndAreRestored) {
  const auto before = AllSettings();
  std::vector<std::string> seen;
  group_->OnBeforeProcess = [&](model::TInstallContainer*) {
    // Writes the AddToArchive value as a number, then "nil" or "type" for the specifier, then the
    // archive name. A cleared group reads "Group1 1 nil " with nothing after the last space.
    seen.push_back("Group1 " + std::to_string(static_cast<int>(group_->AddToArchive())) +
                   (group_->ArchiveFileType() == nullptr ? " nil " : " type ") + group_->ArchiveFile());
  };
  a_->OnBeforeCompress = [&](model::TCustomInstallFile* file) {
    seen.push_back("A " + std::to_string(static_cast<int>(file->AddToArchive())) +
                   (file->ArchiveFileType() == nullptr ? " nil " : " type ") + file->ArchiveFile());
  };
  CountOperationDone();

  try {
    Installer().Compress({coClearArchives});
    // FAIL leaves the test function at once, so the checks below run only after the expected
    // error.
    FAIL() << "no error";
  } catch (const model::IECustomInstallFile& e) {
    EXPECT_EQ(e.Message(),
              "Cannot either compress or decompress the following file because it's archive file property is "
              "blank. "
              "File is :a.txt");
  }

  EXPECT_EQ(seen, (std::vector<std::string>{"Group1 1 nil ", "A 1 nil "}));
  // The settings come back although the compress ended with an exception.
  EXPECT_EQ(AllSettings(), before);
  EXPECT_EQ(group_->Operation(), model::TContainerOperation::opNone);
  EXPECT_EQ(Installer().Operation(), model::TContainerOperation::opNone);
  // The operation had begun when it failed, so its end is still reported, and only once.
  EXPECT_EQ(operationDone_, 1);
}

// The two options contradict each other, and the check must come before any side effect. The old
// archive, the LocalFile value and the two event counters are there to show that nothing had
// happened yet.
TEST_F(ContainerOperationTest, BothForceOptionsRaiseBeforeAnythingChanges) {
  base::ForceDirectories(BuildDir());
  // Stands where the new archive would go, so a compress that deletes the old one too early is
  // noticed.
  testsupport::WriteTextFile(BuildDir() + "\\files.1", "old archive");
  Installer().SetLocalFile("kept");
  bool started = false;
  Installer().OnBeforeProcess = [&](model::TInstallContainer*) { started = true; };
  CountOperationDone();

  try {
    Installer().Compress({coForceNetFilesLocal, coForceFilesNet});
    FAIL() << "no error";
  } catch (const base::IEFileContainer& e) {
    // The catch would accept a derived class as well, so the exact type is compared.
    EXPECT_EQ(typeid(e), typeid(base::IEFileContainer));
    EXPECT_EQ(e.Message(), "Cannot pass both coForceNetFilesLocal and coForceFilesNet to Compress");
  }

  EXPECT_FALSE(started);
  // Zero, unlike the failures that come after the start of an operation, which still report one
  // end.
  EXPECT_EQ(operationDone_, 0);
  EXPECT_EQ(Installer().LocalFile(), "kept");
  EXPECT_EQ(testsupport::ReadTextFile(BuildDir() + "\\files.1"), "old archive");
}

TEST_F(ContainerOperationTest, ArchiveInUseCannotBeReplaced) {
  base::ForceDirectories(BuildDir());
  const std::string archive = BuildDir() + "\\files.1";
  testsupport::WriteTextFile(archive, "old archive");
  // Opened for exclusive use, so the file cannot be deleted while holder exists. It has to stay in
  // scope until Compress has failed.
  base::TFileStream holder(archive, base::TFileOpenMode::fmOpenRead, base::TFileShareMode::fmShareExclusive);
  CountOperationDone();

  try {
    Installer().Compress({});
    FAIL() << "no error";
  } catch (const base::IEFileContainer& e) {
    EXPECT_EQ(e.Message(), "Install1 cannot delete the archive file " + archive);
  }
  // The old archive is removed after the operation has begun, so this failure is followed by a
  // normal end.
  EXPECT_EQ(operationDone_, 1);
  EXPECT_EQ(Installer().Operation(), model::TContainerOperation::opNone);
}

TEST_F(ContainerOperationTest, MissingNetLocationIsAnErrorUnlessNetFilesStayLocal) {
  // C keeps its own location, so B is the file that now lacks one.
  Installer().SetNetLocation(nullptr);

  EXPECT_THROW(Installer().Compress({}), model::IEFileRel_NoNetLocation);
  // Set after the failed compress, so the value checked at the end has been through the successful
  // one only.
  Installer().SetLocalFile("before");
  // With net files kept local no location is needed, and the same tree compresses without error.
  Installer().Compress({coForceNetFilesLocal});
  EXPECT_EQ(Installer().LocalFile(), "before");
}

// An excluded container still announces its start and its end, but the work between them is
// skipped, and with it OnAfterProcess.
TEST_F(ContainerOperationTest, ExcludedContainerCompressesNothing) {
  Installer().SetInclude(false);
  bool before = false;
  bool after = false;
  Installer().OnBeforeProcess = [&](model::TInstallContainer*) { before = true; };
  Installer().OnAfterProcess = [&](model::TInstallContainer*) { after = true; };
  CountOperationDone();

  Installer().Execute(model::TContainerOperation::opCompressing);

  EXPECT_TRUE(before);
  EXPECT_FALSE(after);
  EXPECT_EQ(operationDone_, 1);
  // The sources do exist, so an archive here could only mean that the exclusion was ignored.
  EXPECT_FALSE(base::FileExists(BuildDir() + "\\files.1"));
}

// Copying needs no archive, so this runs on the fresh tree. Files from the group and from the
// installer itself all land directly in the destination directory.
TEST_F(ContainerOperationTest, CopyFilesCopiesTheSubtreeAndEndsAtFullProgress) {
  std::vector<int32_t> percents;
  Installer().OnStatus = [&](model::TCustomInstallFile*, int32_t, int32_t total) {
    percents.push_back(total);
  };
  CountOperationDone();

  Installer().Execute(model::TContainerOperation::opCopying);

  for (const char* name : {"a.txt", "b.txt", "c.txt", "e.txt", "r.txt"}) {
    EXPECT_EQ(testsupport::ReadTextFile(Path(std::string("dest\\") + name)), std::string(100, name[0]))
        << name;
  }
  EXPECT_FALSE(base::FileExists(Path("dest\\x.txt")));
  // Five files of 100 bytes. The files were added with size 0, so the operation must have measured
  // the sources.
  EXPECT_EQ(Installer().TotalSize(), 500);
  // Asserted and not just expected, because back() on an empty vector is undefined.
  ASSERT_FALSE(percents.empty());
  EXPECT_EQ(percents.back(), 100);
  EXPECT_EQ(Installer().Operation(), model::TContainerOperation::opNone);
  EXPECT_EQ(group_->Operation(), model::TContainerOperation::opNone);
  EXPECT_EQ(operationDone_, 1);
}

TEST_F(ContainerOperationTest, InstallRunsTheSubtreeAndReportsItsEnd) {
  // Installing reads from archives, so they have to be made first. Keeping net files local puts B
  // and C into the main archive, where no download is needed to reach them.
  Installer().Compress({coForceNetFilesLocal});
  // The build directory is where the setup then runs from.
  Installer().SetSourceDir(BuildDir());
  // Forgets the sizes that the compress found in the sources, so the total seen below can only
  // come from the archive information.
  for (model::TInstallFile* file : {a_, b_, c_, x_, e_, r_}) file->SetSize(0);
  std::vector<std::string> seen;
  group_->OnBeforeInstallObjects = [&](model::TInstallContainer* container) {
    // The total must already be known when this event runs: A, B and C give 3 * 100 = 300, and X
    // is left out.
    seen.push_back("before " + container->Name() + " " + std::to_string(group_->TotalSize()));
  };
  group_->OnAfterInstallObjects = [&](model::TInstallContainer* container, bool wasAborted) {
    seen.push_back("after " + container->Name() + (wasAborted ? " aborted" : " done"));
  };
  std::vector<int32_t> percents;
  Installer().OnStatus = [&](model::TCustomInstallFile*, int32_t, int32_t total) {
    percents.push_back(total);
  };
  int waits = 0;
  int restores = 0;
  // The hook is called when a wait begins and returns the function that ends it. Counting both
  // sides shows whether each begin had its end.
  model::SetBeginWaitCursorHook([&]() -> std::function<void()> {
    ++waits;
    return [&restores] { ++restores; };
  });

  Installer().InstallObjects();
  // The hook refers to local variables of this test, so it must be gone before they are.
  model::SetBeginWaitCursorHook(nullptr);

  // Sizes come from the archive: 100 bytes of each of the four included files of the group.
  EXPECT_EQ(seen, (std::vector<std::string>{"before Group1 300", "after Group1 done"}));
  for (const char* name : {"a.txt", "b.txt", "c.txt", "e.txt", "r.txt"}) {
    EXPECT_EQ(testsupport::ReadTextFile(Path(std::string("dest\\") + name)), std::string(100, name[0]))
        << name;
  }
  ASSERT_FALSE(percents.empty());
  EXPECT_EQ(percents.back(), 100);
  // Equal counts alone would also hold if the hook had never been called.
  EXPECT_GT(waits, 0);
  EXPECT_EQ(waits, restores);
  EXPECT_EQ(Installer().Operation(), model::TContainerOperation::opNone);
}

// The tree is cut down to the group and no archive is made, so the install fails while it is still
// collecting information. The end of the operation must be reported all the same.
TEST_F(ContainerOperationTest, FailedInstallStillReportsItsEnd) {
  // Nothing was compressed: reading the archive information fails at the first file.
  delete e_;
  delete r_;
  // The fixture still holds these pointers, so they are cleared once the files are deleted.
  e_ = r_ = nullptr;
  Installer().SetArchiveFile("");
  std::vector<std::string> seen;
  Installer().OnAfterInstallObjects = [&](model::TInstallContainer*, bool wasAborted) {
    seen.push_back(wasAborted ? "aborted" : "done");
  };
  // This is what makes the handler report "aborted". In the next test an install also fails with
  // an exception, but with no abort set, and it reports "done". The fixture's destructor resets
  // the flag.
  archive::ArchiveComponent().SetAbort(true);
  CountOperationDone();
  int restores = 0;
  model::SetBeginWaitCursorHook([&]() -> std::function<void()> { return [&restores] { ++restores; }; });

  EXPECT_THROW(Installer().InstallObjects(), model::IECustomInstallFile);
  model::SetBeginWaitCursorHook(nullptr);

  EXPECT_EQ(seen, (std::vector<std::string>{"aborted"}));
  EXPECT_EQ(operationDone_, 1);
  // The exact number of waits is not fixed here, but at least one must have been ended despite the
  // exception.
  EXPECT_GE(restores, 1);
  EXPECT_EQ(Installer().Operation(), model::TContainerOperation::opNone);
}

// The end of an operation (ccOperationDone, the restoring of saved settings) runs after a failure
// too; when it fails as well, the failure that ended the operation is the one the caller sees.
TEST_F(ContainerOperationTest, AFailingEndDoesNotHideTheErrorThatEndedTheOperation) {
  struct TCase {
    const char* what;
    // The container or file whose ccOperationDone is made to throw, on top of the error raised
    // inside the operation.
    model::TInstallContainer* failsAtItsEnd;
    std::function<void()> run;
  };
  // Takes any number of pointers of any type, so the one function fits the file events and the
  // container event alike.
  const auto realError = [](auto*...) { throw base::Exception("the real error"); };
  // The install reads the archive information, which the compress cases do not leave behind.
  const TCase cases[] = {
      {"a container's InstallObjects", group_, [&] { group_->InstallObjects(); }},
      {"a file's Copy", a_, [&] { a_->Copy(); }},
      {"a file's Compress", a_, [&] { a_->Compress(); }},
      {"a container's CopyFiles", group_, [&] { group_->CopyFiles(); }},
      {"a container's Compress", group_, [&] { group_->Compress({coForceNetFilesLocal}); }},
  };
  // Must come before the handlers below are set, because a_'s OnBeforeCompress would make this
  // compress fail as well. It leaves behind the archive information that the first case reads.
  Installer().Compress({coForceNetFilesLocal});
  // The container cases fail through these too: a_ is the first file of the group, and its error
  // travels up through the group's operation.
  a_->OnBeforeCopy = realError;
  a_->OnBeforeCompress = realError;
  group_->OnBeforeInstallObjects = realError;
  std::vector<std::string> afterInstall;
  group_->OnAfterInstallObjects = [&](model::TInstallContainer*, bool wasAborted) {
    afterInstall.push_back(wasAborted ? "aborted" : "done");
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new hook for each case, tied to the helper whose end has to fail.
    auto* hook = new model::TGrabCall(&Owner());
    hook->SetContainer(c.failsAtItsEnd);
    hook->OnCall = [&](model::TInstallContainer* sender, int32_t code, base::TPersistent*) {
      // Other codes and other senders pass, so the operation gets as far as the real error before
      // the second one is thrown.
      if (code == model::ccOperationDone && sender == c.failsAtItsEnd)
        throw base::Exception("the end failed too");
    };

    // Two errors are thrown during the run, and the message tells which of them reached the
    // caller.
    ExpectMessage([&] { c.run(); }, "the real error");

    // Neither the error nor the failing end may leave a helper marked as busy, or the next case
    // would start from a wrong state.
    EXPECT_EQ(group_->Operation(), model::TContainerOperation::opNone);
    EXPECT_EQ(a_->Operation(), model::TContainerOperation::opNone);
    // Without this the hook would stay active and its error would mix into the following cases.
    delete hook;
  }
  // OnAfterInstallObjects comes whatever happened before it.
  EXPECT_EQ(afterInstall, std::vector<std::string>{"done"});
}

// A specifier that a test can make refuse every component, as one does that no longer fits.
class TRefusingSpecifier : public model::TCustomPathSpecifier {
 public:
  using model::TCustomPathSpecifier::TCustomPathSpecifier;
  // Called when the specifier is assigned to a helper, so an assignment can be made to fail at a
  // chosen moment.
  void Validate(base::TComponent*) override {
    if (refuse) throw model::IEPathSpecifier("refused");
  }
  // Off at first, so that the test can assign the specifier to x_ before making it refuse.
  bool refuse = false;
};

// Restoring a helper's archive settings goes on past a step that fails, and a failure of the
// restore gives way to the error of the compress before it.
TEST_F(ContainerOperationTest, AFailedRestoreStillRestoresTheRest) {
  // X suits this test because it is left out: coIncludeAll has to switch its Include on for the
  // compress, which gives the restore something to put back.
  auto* specifier = new TRefusingSpecifier(&Owner());
  x_->SetArchiveFileType(specifier);
  x_->SetArchiveFile(Path("own\\x.1"));
  // Chosen together with the archive name above so that X has settings of its own to compare after
  // the restore.
  x_->SetAddToArchive(archive::TlzhCommand::lzcOnlyAdd);
  const ArchiveSettings before = SettingsOf(*x_);
  // If X were included already, the check of Include below would pass without any restore.
  ASSERT_FALSE(before.include);

  struct TCase {
    const char* what;
    // Decides whether the handler throws as well. If it does, that error must win over "refused";
    // if not, "refused" is the only error and has to reach the caller.
    bool compressFails;
    const char* error;
  };
  const TCase cases[] = {
      {"after a failed compress", true, "the real error"},
      {"after a compress", false, "refused"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The specifier has to accept assignments again while Compress prepares the helpers.
    specifier->refuse = false;
    // Runs in the middle of the compress, after the helper's settings were saved and before they
    // are given back. Switching the refusal on here therefore hits the restore alone.
    x_->OnBeforeCompress = [&](model::TCustomInstallFile*) {
      specifier->refuse = true;  // the restore of ArchiveFileType fails
      if (c.compressFails) throw base::Exception("the real error");
    };

    ExpectMessage([&] { group_->Compress({coForceNetFilesLocal, coIncludeAll}); }, c.error);

    specifier->refuse = false;
    // The specifier is the step that fails, so it is not compared. The other three must be back
    // whatever their place in the order of restoring.
    EXPECT_EQ(SettingsOf(*x_).include, before.include);
    EXPECT_EQ(SettingsOf(*x_).addToArchive, before.addToArchive);
    EXPECT_EQ(SettingsOf(*x_).archiveFile, before.archiveFile);
  }
}

// The search stays within the container that is asked: the group does not find E, which belongs to
// the installer, and the installer does.
TEST_F(ContainerOperationTest, FindFileComparesTheSourcePathWithoutCase) {
  EXPECT_EQ(group_->FindFile(Path("SRC\\B.TXT")), b_);
  EXPECT_EQ(group_->FindFile(Path("src\\e.txt")), nullptr);
  EXPECT_EQ(Installer().FindFile(Path("src\\e.txt")), e_);
}

TEST_F(ContainerOperationTest, NetFileQueries) {
  // B and C make this true for the group. The installer answers for its own files E and R only, so
  // the net files one level below do not count.
  EXPECT_TRUE(group_->HasNetFiles());
  EXPECT_FALSE(Installer().HasNetFiles());
  // B has no location of its own, but a traditional distribution fetches nothing.
  EXPECT_FALSE(group_->HasUnlocatedNetFiles());
  Installer().SetDistributeType(model::TDistributeType::dtWeb);
  EXPECT_TRUE(group_->HasUnlocatedNetFiles());
  // C is then the only included net file, and it has its own location, so nothing is left without
  // one. C also keeps HasNetFiles true below.
  b_->SetInclude(false);
  EXPECT_FALSE(group_->HasUnlocatedNetFiles());
  EXPECT_TRUE(group_->HasNetFiles());
}

// A and C lose their sources, and B and X keep theirs. X stays although it is left out, because
// only the existence of the source decides.
TEST_F(ContainerOperationTest, RemoveMissingFilesKeepsTheFilesThatExist) {
  base::DeleteFile(Path("src\\a.txt"));
  base::DeleteFile(Path("src\\c.txt"));
  // The registry covers the whole process, so the test compares the difference and not a fixed
  // number.
  const int filesBefore = model::AllInstallFiles().Count();

  auto* removed = static_cast<model::TInstallFileGroup*>(group_);
  removed->RemoveMissingFiles();

  // Stops the test on a wrong count, since the indexes below would otherwise be out of range.
  ASSERT_EQ(group_->FileCount(), 2);
  EXPECT_EQ(group_->Files(0), b_);
  EXPECT_EQ(group_->Files(1), x_);
  EXPECT_EQ(model::AllInstallFiles().Count(), filesBefore - 2);
  // The file is destroyed and not merely taken out of the group, so a_ and c_ must not be used
  // from here on.
  EXPECT_EQ(Owner().FindComponent("A"), nullptr);
}

}  // namespace
}  // namespace model_test
