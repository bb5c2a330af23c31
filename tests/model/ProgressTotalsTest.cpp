// The information events of a file container during an operation: the totals each level writes
// into a status event, the checks of the parameter objects, and the events that stop at a
// container outside an operation.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "ContainerFixture.h"
#include "base/Exceptions.h"
#include "model/GrabCall.h"
#include "model/Parameters.h"

namespace model_test {
namespace {

using model::TContainerOperation;

// Sends information events to a file container by hand, without installing anything, and checks
// what each container on the way up makes of them. A container takes part only after it has been
// given an operation, and its percentages need the total set by StartTotals, so the tests build
// the tree, start the levels they want and then send. The parameter object travels from level to
// level and is rewritten on the way, while the handlers record what they see at their own level.
// The last group of tests sends malformed parameters and compares the exact error text.
struct StatusReport {
  std::string container;
  std::string file;
  int32_t filePercent;
  int32_t totalPercent;
  bool operator==(const StatusReport&) const = default;
};

// Build the tree before starting a level: Start and StartInstaller take the total from the subtree
// as it stands at that moment. Watch can be called at any point before the event is sent.
class ProgressTotalsTest : public ContainerTest {
 protected:
  // Records OnStatus of container under its name.
  void Watch(model::TFileContainer* container) {
    // The handler keeps a pointer to the fixture and to the container, and reads the names when
    // the event arrives. It takes the place of any OnStatus handler set before.
    container->OnStatus = [this, container](model::TCustomInstallFile* file, int32_t filePercent,
                                            int32_t totalPercent) {
      reports_.push_back({container->Name(), file->Name(), filePercent, totalPercent});
    };
  }

  // Setting the operation is what lets events pass; the total is what the percentages are measured
  // against.
  static void Start(TProbeGroup* group) {
    group->SetOperation(TContainerOperation::opInstalling);
    group->StartTotals(group->SubtreeSize(false));
  }
  void StartInstaller() {
    Installer().SetOperation(TContainerOperation::opInstalling);
    Installer().StartTotals(Installer().SubtreeSize(false));
  }

  // A status event of file as the file sends it: bytes of the file done, finished or not.
  static void SendStatus(model::TCustomInstallFile* file, int32_t bytesDone, bool done,
                         model::TFileStatusParameter* result = nullptr) {
    // No file percentage is filled in, which is why reports of these events show 0 for the file
    // even when part of it is done.
    model::TFileStatusParameter status;
    status.BytesDone = bytesDone;
    status.FileName = file->FileName();
    status.FileStats.Done = done;
    status.FileStats.FileSize = file->Size();
    // The order matters: the container expects the file first and the status second. The list
    // refers to the local status object, so totals written by the containers land in it.
    model::TParameterList list{file, &status};
    file->Container()->DoInformationEventControl(file, model::ieInstallStatus, &list);
    // Copied after the event has climbed as far as it goes, so the totals are those of the last
    // container that wrote them, not of the file's own container.
    if (result != nullptr) *result = status;
  }

  std::vector<StatusReport> reports_;
};

// Three nested levels are started with different totals: 1000 + 2000 + 3000 = 6000 for Inner, 4000
// more for Outer and another 10000 for the installer. The same event must then give a different
// percentage at each of them.
TEST_F(ProgressTotalsTest, EachLevelReportsItsOwnTotals) {
  TProbeGroup* outer = AddGroup(&Installer(), "Outer");
  TProbeGroup* inner = AddGroup(outer, "Inner");
  model::TInstallFile* first = AddFile(inner, "First", 1000);
  model::TInstallFile* second = AddFile(inner, "Second", 2000);
  AddFile(inner, "Third", 3000);
  AddFile(outer, "Outside", 4000);
  AddFile(&Installer(), "Main", 10000);
  Watch(inner);
  Watch(outer);
  Watch(&Installer());
  StartInstaller();
  Start(outer);
  Start(inner);
  ASSERT_EQ(inner->TotalSize(), 6000);
  ASSERT_EQ(outer->TotalSize(), 10000);
  ASSERT_EQ(Installer().TotalSize(), 20000);

  // A finished file is added to the bytes done of all three levels, which gives the next event a
  // base of 1000.
  SendStatus(first, 1000, true);
  // Only the reports of the second file are compared below.
  reports_.clear();
  model::TFileStatusParameter seenAtTop;
  SendStatus(second, 500, false, &seenAtTop);

  // 1500 of 6000, of 10000 and of 20000 bytes: 25, 15 and 7.5 percent (halves to even: 8).
  EXPECT_EQ(reports_,
            (std::vector<StatusReport>{
                {"Inner", "Second", 0, 25}, {"Outer", "Second", 0, 15}, {"Install1", "Second", 0, 8}}));
  // 1000 bytes finished plus 500 of the current file. The percentage is the installer's 8, since
  // it wrote last.
  EXPECT_EQ(seenAtTop.TotalBytesDone, 1500);
  EXPECT_EQ(seenAtTop.TotalPercentDone, 8);
  // The 500 bytes of the unfinished file count in the report only; the stored sum stays at 1000
  // until a file is done. Adding them here would count them again with the next status.
  EXPECT_EQ(inner->BytesDone(), 1000);
  EXPECT_EQ(outer->BytesDone(), 1000);
  EXPECT_EQ(Installer().BytesDone(), 1000);
}

// A call hook on each level reads the percentage out of the shared status object while the call
// runs. The group must therefore make its calls before the installer overwrites the totals: 500 of
// 1000 is 50 percent, and 500 of 4000 is 12.5, rounded to the even 12.
TEST_F(ProgressTotalsTest, DialogsOfEachLevelSeeTheTotalsOfThatLevel) {
  TProbeGroup* group = AddGroup(&Installer(), "Group1");
  model::TInstallFile* file = AddFile(group, "File1", 1000);
  AddFile(&Installer(), "Main", 3000);
  std::vector<std::pair<std::string, int32_t>> calls;
  auto grab = [&](model::TInstallContainer* container, const std::string& name) {
    auto* hook = new model::TGrabCall(&Owner());
    hook->SetName(name);
    hook->SetContainer(container);
    hook->OnCall = [&calls](model::TInstallContainer* sender, int32_t code, base::TPersistent* po) {
      // The cast below holds for this code only, so calls with other codes are passed over before
      // the object is touched.
      if (code == model::ccFileStatus) {
        calls.emplace_back(sender->Name(), static_cast<model::TFileStatusParameter*>(po)->TotalPercentDone);
      }
    };
  };
  grab(group, "GroupHook");
  grab(&Installer(), "InstallerHook");
  StartInstaller();
  Start(group);

  SendStatus(file, 500, false);

  EXPECT_EQ(calls, (std::vector<std::pair<std::string, int32_t>>{{"Group1", 50}, {"Install1", 12}}));
}

struct PercentCase {
  const char* name;
  // Handed to StartTotals directly, so it need not match the sizes of the files in the group.
  int64_t totalSize;
  // Size of a file reported as finished before the measured event; 0 sends no such event.
  int64_t finishedBefore;
  int32_t bytesOfFile;
  // The reported byte count has 32 bits and stops at 2'147'483'647, while the percentage still
  // comes from the full sum. With 2'000'000'000 finished and 1'000'000'000 current, the bytes are
  // capped but 3 of 6 billion still gives 50 percent.
  int32_t expectedBytes;
  int32_t expectedPercent;
};

// Failures name the case rather than its bytes.
void PrintTo(const PercentCase& c, std::ostream* os) {
  *os << c.name;
}

class TotalPercentTest : public ProgressTotalsTest, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(TotalPercentTest, IsRoundedHalvesToEvenWithoutOverflow) {
  const PercentCase& c = GetParam();
  TProbeGroup* group = AddGroup(&Installer(), "Group1");
  model::TInstallFile* finished = AddFile(group, "Finished", c.finishedBefore);
  model::TInstallFile* current = AddFile(group, "Current", c.bytesOfFile);
  // Start is not used here because it would replace the total of the case with the subtree size.
  group->SetOperation(TContainerOperation::opInstalling);
  group->StartTotals(c.totalSize);
  // The event says 0 bytes done, yet the whole size of the file is counted: for a finished file
  // the size decides, not BytesDone.
  if (c.finishedBefore > 0) SendStatus(finished, 0, true);

  model::TFileStatusParameter status;
  SendStatus(current, c.bytesOfFile, false, &status);

  EXPECT_EQ(status.TotalBytesDone, c.expectedBytes);
  EXPECT_EQ(status.TotalPercentDone, c.expectedPercent);
}

// A total of 0 must give 0 percent instead of a division by zero, though the 500 bytes are still
// reported. The two half cases show the rounding to even: 5 of 200 is 2.5 and becomes 2, 7 of 200
// is 3.5 and becomes 4. The case name becomes part of the test name, so it must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, TotalPercentTest,
                         ::testing::Values(PercentCase{"NothingToDo", 0, 0, 500, 500, 0},
                                           PercentCase{"HalfRoundsDown", 200, 0, 5, 5, 2},
                                           PercentCase{"HalfRoundsUp", 200, 0, 7, 7, 4},
                                           // 30 000 000 x 100 does not fit in 32 bits.
                                           PercentCase{"AboveTheLimitOf32Bits", 50'000'000, 20'000'000,
                                                       10'000'000, 30'000'000, 60},
                                           PercentCase{"AboveTwoGigabytes", 6'000'000'000, 2'000'000'000,
                                                       1'000'000'000, 2'147'483'647, 50}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ProgressTotalsTest, SkippedAndCancelledFilesCountAsDone) {
  TProbeGroup* group = AddGroup(&Installer(), "Group1");
  model::TInstallFile* first = AddFile(group, "First", 1000);
  model::TInstallFile* second = AddFile(group, "Second", 2000);
  model::TInstallFile* third = AddFile(group, "Third", 3000);
  AddFile(&Installer(), "Main", 6000);
  Watch(group);
  Watch(&Installer());
  StartInstaller();
  Start(group);

  // These events carry the file itself as parameter, not a list as the status events do.
  group->DoInformationEventControl(first, model::ieFileSkipped, first);
  group->DoInformationEventControl(second, model::ieFileCancelled, second);
  // 3000 bytes counted so far plus 1500 make 4500, which is 75 percent of the group and 37.5 of
  // the installer, rounded to the even 38.
  SendStatus(third, 1500, false);

  EXPECT_EQ(reports_, (std::vector<StatusReport>{{"Group1", "First", 100, 17},
                                                 {"Install1", "First", 100, 8},
                                                 {"Group1", "Second", 100, 50},
                                                 {"Install1", "Second", 100, 25},
                                                 {"Group1", "Third", 0, 75},
                                                 {"Install1", "Third", 0, 38}}));
  // First and Second only; the unfinished Third is not added.
  EXPECT_EQ(group->BytesDone(), 3000);
  EXPECT_EQ(Installer().BytesDone(), 3000);
}

// The installer is started but the group is not. Since events enter at the group, nothing gets
// through to the installer, and the nil parameter that raises an error during an operation goes
// unnoticed.
TEST_F(ProgressTotalsTest, ContainerOutsideAnOperationStopsEveryEvent) {
  TProbeGroup* group = AddGroup(&Installer(), "Group1");
  model::TInstallFile* file = AddFile(group, "File1", 1000);
  Watch(group);
  Watch(&Installer());
  StartInstaller();

  SendStatus(file, 500, false);
  group->DoInformationEventControl(file, model::ieFileSkipped, file);
  // Not even the parameter is looked at.
  group->DoInformationEventControl(file, model::ieReplacing, nullptr);

  EXPECT_TRUE(reports_.empty());
  EXPECT_EQ(Installer().BytesDone(), 0);
}

// The reverse case: the group handles the event and reports 250 of 1000 bytes, and the climb ends
// without an error at the installer that was not started.
TEST_F(ProgressTotalsTest, InstallerOutsideAnOperationTakesNoPart) {
  TProbeGroup* group = AddGroup(&Installer(), "Group1");
  model::TInstallFile* file = AddFile(group, "File1", 1000);
  Watch(group);
  Watch(&Installer());
  Start(group);

  SendStatus(file, 250, false);

  EXPECT_EQ(reports_, (std::vector<StatusReport>{{"Group1", "File1", 0, 25}}));
}

TEST_F(ProgressTotalsTest, DiskRequestsReplaceNoticesAndDownloadsTravelUp) {
  TProbeGroup* group = AddGroup(&Installer(), "Group1");
  model::TInstallFile* file = AddFile(group, "File1", 1000);
  StartInstaller();
  Start(group);
  std::vector<std::string> seen;
  // The path is passed by reference. What the group's handler writes is what the installer's
  // handler receives next and what the sender finds in the parameter afterwards.
  group->OnNewDisk = [&](model::TCustomInstallFile*, int32_t disk, std::string& path) {
    seen.push_back("Group1 disk " + std::to_string(disk) + " " + path);
    path = "D:\\second";
  };
  Installer().OnNewDisk = [&](model::TCustomInstallFile*, int32_t disk, std::string& path) {
    seen.push_back("Install1 disk " + std::to_string(disk) + " " + path);
  };
  group->OnReplacing = [&](model::TCustomInstallFile* replaced) {
    seen.push_back("Group1 replaces " + replaced->Name());
  };
  Installer().OnReplacing = [&](model::TCustomInstallFile* replaced) {
    seen.push_back("Install1 replaces " + replaced->Name());
  };
  // Only the group has this handler, so the download leaves a single line. The sender is the
  // container handed to the event call, which makes the cast in the handler valid.
  group->OnDataReceived = [&](base::TPersistent* sender, const std::string& name, int32_t bytes,
                              int32_t total, int32_t size, const uint8_t* buffer) {
    seen.push_back("Group1 data " + static_cast<model::TFileContainer*>(sender)->Name() + " " + name + " " +
                   std::to_string(bytes) + "/" + std::to_string(total) + "/" + std::to_string(size) +
                   (buffer == nullptr ? " nil" : " buffer"));
  };

  model::TDiskParameter disk;
  disk.DiskNumber = 2;
  disk.Path = "A:";
  // As with a status event, the file comes first and the parameter object second; the list refers
  // to the local disk, where the changed path is read back below.
  model::TParameterList list{file, &disk};
  group->DoInformationEventControl(file, model::ieNewDisk, &list);
  group->DoInformationEventControl(file, model::ieReplacing, file);
  model::TDownloadStatusParameter download;
  download.Bytes = 10;
  download.TotalBytes = 30;
  download.FileSize = 60;
  download.FileName = "Group1.1";
  group->DoInformationEventControl(group, model::ieDownloadStatus, &download);

  EXPECT_EQ(seen, (std::vector<std::string>{"Group1 disk 2 A:", "Install1 disk 2 D:\\second",
                                            "Group1 replaces File1", "Install1 replaces File1",
                                            "Group1 data Group1 Group1.1 10/30/60 nil"}));
  EXPECT_EQ(disk.Path, "D:\\second");
  EXPECT_EQ(file->Tag(), 1);
}

// The parameter object checks: each case sends one event with a malformed parameter.
struct BadParameterCase {
  const char* name;
  // Chooses which set of checks runs, since the same malformed object leads to different messages
  // for different events.
  int32_t eventCode;
  // Builds the parameter from the probe objects; nullptr for none.
  std::function<base::TPersistent*(std::vector<std::unique_ptr<base::TPersistent>>& keep,
                                   base::TPersistent* file)>
      make;
  // Compared with the whole error text, so it has to match letter for letter.
  const char* message;
};

// Failures name the case rather than its bytes.
void PrintTo(const BadParameterCase& c, std::ostream* os) {
  *os << c.name;
}

base::TPersistent* Nil(std::vector<std::unique_ptr<base::TPersistent>>&, base::TPersistent*) {
  return nullptr;
}

// A valid parameter object of a class that none of the events under test accepts. The caller's
// keep owns it, and the returned pointer stays good as long as keep lives, even when the vector
// grows.
base::TPersistent* Message(std::vector<std::unique_ptr<base::TPersistent>>& keep, base::TPersistent*) {
  keep.push_back(std::make_unique<model::TMessageParameter>("text"));
  return keep.back().get();
}

// The file is not put into keep because it belongs to the tree built by the test.
base::TPersistent* TheFile(std::vector<std::unique_ptr<base::TPersistent>>&, base::TPersistent* file) {
  return file;
}

// Builds a list of two objects of the given classes, so a case can make one position wrong and
// leave the other right. The list and the objects made for it go into keep.
template <class First, class Second>
base::TPersistent* ListOf(std::vector<std::unique_ptr<base::TPersistent>>& keep, base::TPersistent* file) {
  // The argument is a null pointer that only carries the type; it is never dereferenced.
  auto make = [&](auto* tag) -> base::TPersistent* {
    using T = std::remove_pointer_t<decltype(tag)>;
    // For TInstallFile the file of the test is used instead of a new object. Every other class is
    // created with its default constructor.
    if constexpr (std::is_same_v<T, model::TInstallFile>) {
      return file;
    } else {
      keep.push_back(std::make_unique<T>());
      return keep.back().get();
    }
  };
  auto list = std::make_unique<model::TParameterList>();
  list->Items = {make(static_cast<First*>(nullptr)), make(static_cast<Second*>(nullptr))};
  keep.push_back(std::move(list));
  return keep.back().get();
}

// One element short of what status and disk events need. The element is a valid file, so only the
// length can be refused. The initializer_list type is spelled out because make_unique cannot
// deduce it from bare braces.
base::TPersistent* ListOfOne(std::vector<std::unique_ptr<base::TPersistent>>& keep, base::TPersistent* file) {
  keep.push_back(std::make_unique<model::TParameterList>(std::initializer_list<base::TPersistent*>{file}));
  return keep.back().get();
}

using model::TDiskParameter;
using model::TDownloadStatusParameter;
using model::TFileStatusParameter;
using model::TInstallFile;

class BadParameterTest : public ProgressTotalsTest, public ::testing::WithParamInterface<BadParameterCase> {};

TEST_P(BadParameterTest, RaisesIEFileContainer) {
  const BadParameterCase& c = GetParam();
  TProbeGroup* group = AddGroup(&Installer(), "Group1");
  model::TInstallFile* file = AddFile(group, "File1", 1000);
  // Without this the group would drop the event before looking at the parameter, and no error
  // would come.
  Start(group);
  // Declared in the test body so that the objects outlive the event call that reads them.
  std::vector<std::unique_ptr<base::TPersistent>> keep;
  base::TPersistent* po = c.make(keep, file);

  try {
    group->DoInformationEventControl(file, c.eventCode, po);
    // Leaves the test by returning, not by throwing, so the handler below does not pick it up.
    FAIL() << "no error";
  } catch (const base::IEFileContainer& e) {
    // The catch also accepts derived classes, so the exact class is checked separately.
    EXPECT_EQ(typeid(e), typeid(base::IEFileContainer));
    EXPECT_EQ(e.Message(), c.message);
  }
}

// The cases follow the checks from the outside in: nil, wrong kind of object, list too short,
// wrong first element, wrong second element. In each BadFirst case the second element is valid, so
// the message can only be about the first. The status cases are spread over the install, compress
// and copy codes, which share the same messages, while a disk request words its element errors
// with 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadParameterTest,
    ::testing::Values(
        BadParameterCase{"ReplacingNil", model::ieReplacing, Nil, "Group1 got a nil PO parameter"},
        BadParameterCase{"ReplacingNoFile", model::ieReplacing, Message,
                         "DoInformationEventControl parameter is not TInstallFile"},
        BadParameterCase{"StatusNil", model::ieInstallStatus, Nil, "Group1 got a nil PO parameter"},
        BadParameterCase{"StatusNoList", model::ieCompressStatus, TheFile,
                         "DoInformationEventControl--PO is not a TList object"},
        BadParameterCase{"StatusShortList", model::ieCopyStatus, ListOfOne,
                         "DoInformationEventControl--Not engouh parameters for status event"},
        BadParameterCase{"StatusBadFirst", model::ieInstallStatus,
                         ListOf<TFileStatusParameter, TFileStatusParameter>,
                         "DoInformationEventControl says bad first parameter"},
        BadParameterCase{"StatusBadSecond", model::ieInstallStatus, ListOf<TInstallFile, TDiskParameter>,
                         "DoInformationEventControl says bad second parameter"},
        BadParameterCase{"NewDiskNil", model::ieNewDisk, Nil, "Group1 got a nil PO parameter"},
        BadParameterCase{"NewDiskNoList", model::ieNewDisk, Message,
                         "DoInformationEventControl--PO is not a TList object"},
        BadParameterCase{"NewDiskShortList", model::ieNewDisk, ListOfOne,
                         "DoInformationEventControl--Not engouh parameters for status event"},
        BadParameterCase{"NewDiskBadFirst", model::ieNewDisk, ListOf<TDiskParameter, TDiskParameter>,
                         "DoInformationEventControl says bad 1 parameter"},
        BadParameterCase{"NewDiskBadSecond", model::ieNewDisk, ListOf<TInstallFile, TFileStatusParameter>,
                         "DoInformationEventControl says bad 2 parameter"},
        BadParameterCase{"DownloadNil", model::ieDownloadStatus, Nil, "Group1 got a nil PO parameter"},
        BadParameterCase{"DownloadWrongObject", model::ieDownloadStatus, TheFile,
                         "The PO object passed to Group1 is not a TDownloadStatusParameter object"},
        BadParameterCase{"CancelledNil", model::ieFileCancelled, Nil, "Group1 got a nil PO parameter"},
        BadParameterCase{"SkippedNoFile", model::ieFileSkipped, Message,
                         "DoInformationEventControl says bad first parameter"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace model_test
