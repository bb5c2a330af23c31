// The continuation after a restart: the RunOnce command that restarts the installer, and the -r
// mode that finishes the unfinished business, notifies the good end and removes the record.
#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InstallFixture.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "engine/CommandLine.h"
#include "engine/Continuation.h"
#include "engine/InstallRecords.h"
#include "model/GrabCall.h"
#include "model/InstallRecord.h"
#include "platform/RegistryRoutines.h"
#include "platform/RunOnce.h"
#include "platform/SystemFolders.h"
#include "platform/TempFiles.h"
#include "support/TempDirectory.h"
#include "ui/Translator.h"

namespace {

TEST(ContinuationCommandTest, EveryArgumentButRAndCIsQuoted) {
  struct TCase {
    std::vector<std::string> arguments;
    std::string setupPath;
    std::string line;
  };
  // The order is fixed as -r, -e, -s, -c, -q, whatever order the arguments had: "-q", "-c" come
  // out as "-c -q". Without -s the directory of the setup path is written, so "C:\t\P.exe" gives
  // "-sC:\t". "D:\" loses its backslash, since a backslash before the closing quote would escape
  // it and join the next argument to this one.
  for (const TCase& c : std::vector<TCase>{
           {{"-eSetup.exe", "-sD:\\", "-c"},
            "D:\\Setup.exe",
            "\"C:\\t\\P.exe\" -r \"-eSetup.exe\" \"-sD:\" -c"},
           {{"-sC:\\My Build"}, "C:\\My Build\\setup.exe", "\"C:\\t\\P.exe\" -r \"-sC:\\My Build\""},
           {{}, "C:\\t\\P.exe", "\"C:\\t\\P.exe\" -r \"-sC:\\t\""},
           // An unattended installation ends unattended after the restart too.
           {{"-q", "-c"}, "C:\\t\\P.exe", "\"C:\\t\\P.exe\" -r \"-sC:\\t\" -c -q"}}) {
    EXPECT_EQ(
        engine::ContinuationCommandLine("C:\\t\\P.exe", c.setupPath, engine::ParseSwitches(c.arguments)),
        c.line);
  }
}

// Counts the continuations it is given after a restart.
class TContinuedComponent : public model::TGrabCall {
 public:
  using TGrabCall::TGrabCall;
  // Replaces the component's own continuation with a counter, so the test sees that it was called
  // and how often.
  void ContinueAfterReboot() override { ++continued; }
  int continued = 0;
};

// The tests write RunOnce values and install records to the real registry. Clearing them before
// and after keeps the counts of values and records exact.
class ContinuationTest : public testing::Test {
 protected:
  void SetUp() override { engine_test::RemoveInstallerRegistryState(); }
  void TearDown() override {
    engine_test::TakeTerminationRequest();
    engine_test::RemoveInstallerRegistryState();
    engine::SetProgramArguments({});
  }

  // The record of this test program, as a run would have left it.
  std::string RecordOfThisProgram() {
    // The identity is dereferenced unchecked, so the test program must have one. SetUp has cleared
    // the registry, so no earlier record can be found in place of this one.
    return engine::FindInstallRecord(*engine::ReadProgramIdentity(platform::ProgramFilePath()), {}, true);
  }
};

TEST_F(ContinuationTest, TheContinuationIsWrittenUnderTheFirstFreeName) {
  // The plain name and the one with 1 are taken, so the installer has to go on to 2.
  ASSERT_TRUE(platform::AddRunOnce("TarvenicUnfinished", "taken", false));
  ASSERT_TRUE(platform::AddRunOnce("TarvenicUnfinished1", "taken", false));
  engine_test::TLoadedProject project = engine_test::LoadProject("", {"-eSetup.exe", "-sD:\\", "-c"});
  project.install->RegisterContinuation();
  const auto values = engine_test::ContinuationValues();
  // The two entries from above plus the new one: nothing was overwritten.
  ASSERT_EQ(values.size(), 3U);
  std::string written;
  for (const auto& [name, data] : values) {
    if (name == "TarvenicUnfinished2") written = data;
  }
  // The command names this very program, and "D:\" has again lost its backslash before the quote.
  EXPECT_EQ(written, "\"" + platform::ProgramFilePath() + "\" -r \"-eSetup.exe\" \"-sD:\" -c");
}

TEST_F(ContinuationTest, TheRestartFinishesTheBusinessAndTheInstallation) {
  const std::string key = RecordOfThisProgram();
  const std::string batch = platform::UnusedTemporaryName(".bat");
  testsupport::WriteTextFile(batch, "");
  // A damaged record may name any file: only a name the installer makes is deleted.
  const std::string users = base::ChangeFileExt(batch, ".txt");
  testsupport::WriteTextFile(users, "the user's");
  engine::AddUnfinishedBusiness(key, batch, engine::kUnfinishedFile);
  engine::AddUnfinishedBusiness(key, users, engine::kUnfinishedFile);
  // The name is in small letters while the component below is called BDEFile3, so the lookup must
  // ignore case.
  engine::AddUnfinishedBusiness(key, "bdefile3", engine::kUnfinishedComponent);
  // Nothing in the project answers to this name and number; such an entry must not stop the
  // continuation.
  engine::AddUnfinishedBusiness(key, "Elsewhere", 7);

  // No -r is given, so the load does not continue by itself. The component and the handler below
  // can be put in place before the test makes the call.
  engine_test::TLoadedProject project = engine_test::LoadProject(
      "    UseLoadingProgram = False\n", {},
      "  object Translator: TTranslator\n    TranslateIntoLanguage = vlEnglish\n  end\n");
  auto* translator = &engine_test::Find<ui::TTranslator>(project, "Translator");
  model::SetInstallRecordKey(key);
  // Russian is current only while the record stores the language. English is set again afterwards,
  // so finding Russian at the end proves that it came from the record.
  translator->SetTranslateIntoLanguage(ui::TVornLanguage::vlRussian);
  engine::StoreRecordLanguage(key);
  translator->SetTranslateIntoLanguage(ui::TVornLanguage::vlEnglish);

  // The form owns the component, so the test doesn't delete it.
  auto* component = new TContinuedComponent(project.form.get());
  component->SetName("BDEFile3");
  component->SetContainer(project.install);
  std::vector<int32_t> calls;
  // Notes each notification in the order of arrival, so the check below covers the sequence and
  // not just the presence of a call.
  component->OnCall = [&](model::TInstallContainer*, int32_t call, base::TPersistent*) {
    calls.push_back(call);
  };

  // Works through the unfinished entries, restores the language, sends the notifications of a good
  // end, removes the record and asks the program to end. The checks below follow each of these
  // results.
  project.install->ContinueAfterReboot();
  EXPECT_FALSE(base::FileExists(batch));
  EXPECT_EQ(testsupport::ReadTextFile(users), "the user's");
  base::DeleteFile(users);
  EXPECT_EQ(component->continued, 1);
  // The good end is announced once, then the dialogs after it, and no other call reaches the
  // component.
  EXPECT_EQ(calls, (std::vector<int32_t>{model::ccGoodInstall, model::ccAfterGoodInstallDialogs}));
  EXPECT_EQ(translator->TranslateIntoLanguage(), ui::TVornLanguage::vlRussian) << "the language came back";
  EXPECT_TRUE(engine_test::InstallRecordNames().empty());
  EXPECT_TRUE(engine_test::TakeTerminationRequest());
  EXPECT_FALSE(project.install->InRun());
}

TEST_F(ContinuationTest, AnInvalidEntryEndsTheContinuationNamingIt) {
  const std::string key = RecordOfThisProgram();
  engine::AddUnfinishedBusiness(key, "N", 0);
  // The entry was written properly just before; now its data is overwritten with text that is no
  // number.
  platform::WriteRegString(4, key + "\\Unfinished", "N", "x");
  try {
    // Here -r makes the load itself run the continuation, so its error comes out as a failed load.
    engine_test::LoadProject("    UseLoadingProgram = False\n", {"-r"});
    FAIL() << "the continuation went through";
  } catch (const base::EReadError&) {
    try {
      std::rethrow_exception(engine::TakeInstallerLoadError());
    } catch (const base::IEInstall& error) {
      // Name and data are joined by a semicolon, so the message shows exactly which entry was at
      // fault.
      EXPECT_STREQ(error.what(), "There is an invalid entry for the unfinished install list N;x");
    }
  }
  // The record is removed only when the continuation succeeds; after an error the list of
  // unfinished business is still there.
  EXPECT_EQ(engine_test::InstallRecordNames().size(), 1U) << "the record stays";
}

}  // namespace
