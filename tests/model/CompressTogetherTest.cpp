// A container adds neighbouring plain files to its archive together, in one archive call. The
// archive and everything the tree sees (information events, status, the end of each file) must be
// what adding each file alone gives; a file with a handler of its own is still added alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "ContainerFixture.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "model/GrabCall.h"
#include "model/InstallTypes.h"
#include "model/Parameters.h"
#include "support/TempDirectory.h"

namespace model_test {
namespace {

// Records the information events that reach it from its files.
class TRecordingGroup : public model::TInstallFileGroup {
 public:
  using model::TInstallFileGroup::TInstallFileGroup;

  void DoInformationEventControl(model::TInstallContainer* sender, int32_t eventCode,
                                 base::TPersistent* po) override {
    std::string entry = "event " + std::to_string(eventCode);
    if (const auto* file = dynamic_cast<const model::TCustomInstallFile*>(po)) entry += " " + file->Name();
    if (const auto* list = dynamic_cast<const model::TParameterList*>(po);
        list != nullptr && list->Count() >= 2) {
      const auto* file = dynamic_cast<const model::TCustomInstallFile*>(list->Items[0]);
      const auto* status = dynamic_cast<const model::TFileStatusParameter*>(list->Items[1]);
      if (file != nullptr && status != nullptr) {
        entry += " " + file->Name() + " " + std::to_string(status->BytesDone) + " " +
                 std::to_string(status->TotalBytesDone) + " " + std::to_string(status->TotalPercentDone);
      }
    }
    events->push_back(entry);
    model::TInstallFileGroup::DoInformationEventControl(sender, eventCode, po);
  }

  std::vector<std::string>* events = nullptr;
};

std::string ReadBytes(const std::string& path) {
  base::TFileStream stream(path, base::TFileOpenMode::fmOpenRead);
  std::string bytes(static_cast<size_t>(stream.Size()), '\0');
  stream.Read(bytes.data(), bytes.size());
  return bytes;
}

// Text that deflates, of a given size, different for each seed.
std::string Content(size_t size, int seed) {
  std::string text;
  while (text.size() < size)
    text +=
        "line " + std::to_string(static_cast<size_t>(seed) * 7919 + text.size() % 97) + " of the file\r\n";
  text.resize(size);
  return text;
}

struct TogetherCase {
  const char* name;
  // The file (by position) that is left out, or that has an OnBeforeCompress handler; -1: none.
  int leftOut;
  int withHandler;
};

// Failures name the case rather than its bytes.
void PrintTo(const TogetherCase& c, std::ostream* os) {
  *os << c.name;
}

class CompressTogetherTest : public ContainerTest, public ::testing::WithParamInterface<TogetherCase> {};

TEST_P(CompressTogetherTest, GivesTheArchiveAndEventsOfAddingEachFileAlone) {
  const TogetherCase& c = GetParam();
  testsupport::TempDirectory temp;
  const std::vector<size_t> sizes = {150'000, 10, 0, 70'000, 3'000};
  base::ForceDirectories(temp / "src");
  for (size_t k = 0; k < sizes.size(); ++k)
    testsupport::WriteTextFile(temp / ("src\\f" + std::to_string(k) + ".txt"), Content(sizes[k], int(k)));

  // Builds the project into buildName; alone gives every file a handler, so each goes by itself.
  const auto build = [&](const std::string& buildName, bool alone, std::vector<std::string>& events) {
    const std::string archivePath = temp / (buildName + "\\files.1");
    Installer().SetArchiveFile(archivePath);
    auto* group = new TRecordingGroup(&Owner());
    group->SetName("Group" + buildName);
    group->SetContainer(&Installer());
    group->events = &events;
    std::vector<model::TInstallFile*> files;
    for (size_t k = 0; k < sizes.size(); ++k) {
      auto* file = AddFile(group, "F" + buildName + std::to_string(k), static_cast<int64_t>(sizes[k]),
                           "f" + std::to_string(k) + ".txt", temp / "src");
      file->SetUniqueID(static_cast<int32_t>(20 + k));
      if (alone || static_cast<int>(k) == c.withHandler) file->OnBeforeCompress = [](base::TPersistent*) {};
      if (static_cast<int>(k) == c.leftOut) file->SetInclude(false);
      auto* hook = new model::TGrabCall(&Owner());
      hook->SetContainer(file);
      hook->OnCall = [&events, file](model::TInstallContainer*, int32_t code, base::TPersistent*) {
        if (code == model::ccOperationDone) events.push_back("done " + file->Name());
      };
      files.push_back(file);
    }
    Installer().Compress({model::TCompressOption::coForceNetFilesLocal});
    // The next build is of its own group alone.
    group->SetInclude(false);
    for (model::TInstallFile* file : files) {
      events.push_back(file->Name() + " mark " + std::to_string(file->CompressMark()) + " into " +
                       (file->CompressedInto().empty() ? "nothing" : "the archive"));
    }
    // The file names carry the build's name; the events are compared without it.
    for (std::string& entry : events) {
      for (size_t at; (at = entry.find("F" + buildName)) != std::string::npos;)
        entry.erase(at + 1, buildName.size());
    }
    return ReadBytes(archivePath);
  };
  std::vector<std::string> aloneEvents;
  std::vector<std::string> togetherEvents;
  const std::string alone = build("alone", true, aloneEvents);
  const std::string together = build("together", false, togetherEvents);
  ASSERT_GT(alone.size(), 1'000U);
  EXPECT_TRUE(together == alone) << "the archive bytes differ";
  EXPECT_EQ(togetherEvents, aloneEvents);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompressTogetherTest,
                         ::testing::Values(TogetherCase{"AllTogether", -1, -1},
                                           TogetherCase{"ALeftOutFileBetween", 2, -1},
                                           TogetherCase{"AFileWithAHandlerBetween", -1, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace model_test
