// The loading program run for real on setup files made the way a build makes them: it unpacks the
// installer and its presetup files into a new temporary directory of its own, marks it, and starts
// the installer there with the switches the installer relies on; a damaged setup file gives one
// message box naming the file (unattended: none, and the failure status) and leaves nothing
// behind.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SetupFiles.h"
#include "archive/SelfExtractTrailer.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "base/Unicode.h"
// The installer's cleanup deletes a loader directory only when it holds this marker.
#include "engine/CleanupBatch.h"
#include "loader/SetupLayout.h"
#include "loader/SetupUnpacker.h"
#include "platform/PrivateDirectory.h"
#include "support/AccessLists.h"

namespace loadertest {

namespace {

using testsupport::ReadTextFile;
using testsupport::TempDirectory;

// Each test gets its own temporary directory for the loader (TMP and TEMP point there while it
// runs) and a setup directory whose name has a blank, as "Program Files" and "My Documents" do.
class LoaderRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base::ForceDirectories(temp_);
    base::ForceDirectories(setupDirectory_);
    base::ForceDirectories(sources_);
    parts_ = MakeSetupParts(sources_);
    for (const wchar_t* name : {L"TMP", L"TEMP"}) {
      wchar_t value[MAX_PATH] = {};
      GetEnvironmentVariableW(name, value, MAX_PATH);
      saved_.emplace_back(name, value);
      SetEnvironmentVariableW(name, base::Widen(temp_).c_str());
    }
    SetEnvironmentVariableW(L"LOADER_TEST_RECORD", base::Widen(record_).c_str());
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) SetEnvironmentVariableW(name.c_str(), value.c_str());
    SetEnvironmentVariableW(L"LOADER_TEST_RECORD", nullptr);
    SetEnvironmentVariableW(L"LOADER_TEST_EXIT", nullptr);
  }

  // The one directory the loader made in its temporary directory.
  std::string LoaderDirectory() const {
    const std::vector<std::string> entries = DirectoryEntries(temp_);
    if (entries.size() != 1)
      throw std::runtime_error("not one directory in the loader's temporary directory");
    return base::JoinPath(temp_, entries.front());
  }

  TempDirectory work_;
  const std::string temp_ = work_ / "temp";
  const std::string setupDirectory_ = work_ / "My Setup";
  const std::string sources_ = work_ / "sources";
  const std::string setupFile_ = setupDirectory_ + "\\setup.exe";
  const std::string record_ = work_ / "record.txt";
  TSetupParts parts_;
  std::vector<std::pair<std::wstring, std::wstring>> saved_;
};

TEST_F(LoaderRunTest, UnpacksIntoANewMarkedDirectoryAndStartsTheInstallerThere) {
  WriteBytes(setupFile_, SelfExtractingSetup(parts_));
  // A temporary directory every user may write into, as the system account's is.
  ASSERT_TRUE(testsupport::LetEverybodyWriteInto(temp_));
  const std::vector<std::string> passedOn = {"-dummy", "with blanks inside", "ends with a backslash\\",
                                             "a \"quoted\" word"};
  const TLoaderRun run = RunLoader(setupFile_, passedOn);
  EXPECT_EQ(run.exitStatus, 0u);
  EXPECT_FALSE(run.message) << *run.message;

  const std::string directory = LoaderDirectory();
  EXPECT_EQ(base::ExtractFileName(directory).substr(0, 3), "TVL");
  EXPECT_EQ(RecordValues(record_, "program"), std::vector<std::string>{directory + "\\Installer.exe"});
  // Not its own directory, which its cleanup must be able to remove.
  EXPECT_EQ(RecordValues(record_, "directory"), std::vector<std::string>{temp_});
  std::vector<std::string> expected = {"-esetup.exe", "-s" + setupDirectory_, "-c"};
  expected.insert(expected.end(), passedOn.begin(), passedOn.end());
  EXPECT_EQ(RecordValues(record_, "argument"), expected);
  EXPECT_EQ(RecordValues(record_, "file"),
            (std::vector<std::string>{"Installer.exe", engine::kLoaderDirectoryMarker, "readme.txt"}));
  EXPECT_EQ(ReadTextFile(base::JoinPath(directory, "readme.txt")), "Read me before you install.\r\n");
  EXPECT_TRUE(platform::OthersMayWriteInto(temp_));
  EXPECT_FALSE(platform::OthersMayWriteInto(directory)) << "the loader's directory took over the access list";
}

TEST_F(LoaderRunTest, EachRunGetsADirectoryOfItsOwn) {
  WriteBytes(setupFile_, SelfExtractingSetup(parts_));
  ASSERT_EQ(RunLoader(setupFile_, {}).exitStatus, 0u);
  const std::string first = LoaderDirectory();
  RecordValues(record_, "program");
  base::DeleteFile(record_);
  ASSERT_EQ(RunLoader(setupFile_, {}).exitStatus, 0u);
  const std::vector<std::string> programs = RecordValues(record_, "program");
  ASSERT_EQ(programs.size(), 1u);
  EXPECT_EQ(DirectoryEntries(temp_).size(), 2u);
  EXPECT_NE(base::ExtractFileDir(programs.front()), first);
}

TEST_F(LoaderRunTest, ToDiskStartsTheFloppyTransferAndRemovesItsDirectoryAfterIt) {
  WriteBytes(setupFile_, SelfExtractingSetup(parts_));
  SetEnvironmentVariableW(L"LOADER_TEST_EXIT", L"7");
  const TLoaderRun run = RunLoader(setupFile_, {"*todisk", "next one"});
  EXPECT_FALSE(run.message) << *run.message;
  // The loader waited for the transfer and ends as it ended.
  EXPECT_EQ(run.exitStatus, 7u);
  EXPECT_EQ(RecordValues(record_, "argument"),
            (std::vector<std::string>{"-f", "-esetup.exe", "-s" + setupDirectory_, "next one"}));
  EXPECT_EQ(DirectoryEntries(temp_), std::vector<std::string>{});
}

TEST_F(LoaderRunTest, UnattendedWaitsForTheInstallerAndEndsWithItsStatus) {
  WriteBytes(setupFile_, SelfExtractingSetup(parts_));
  SetEnvironmentVariableW(L"LOADER_TEST_EXIT", L"3010");
  const TLoaderRun run = RunLoader(setupFile_, {"-q"});
  EXPECT_FALSE(run.message) << *run.message;
  EXPECT_EQ(run.exitStatus, 3010u);
  EXPECT_EQ(RecordValues(record_, "argument"),
            (std::vector<std::string>{"-esetup.exe", "-s" + setupDirectory_, "-c", "-q"}));
  // The installer's own cleanup removes the directory, also after the restart it waits for.
  EXPECT_EQ(DirectoryEntries(temp_).size(), 1u);
}

TEST_F(LoaderRunTest, ASignedSetupIsReadBeforeItsCertificateTable) {
  WriteBytes(setupFile_, SignedSetup(SelfExtractingSetup(parts_)));
  const TLoaderRun run = RunLoader(setupFile_, {});
  EXPECT_EQ(run.exitStatus, 0u);
  EXPECT_FALSE(run.message) << *run.message;
  EXPECT_EQ(RecordValues(record_, "argument"),
            (std::vector<std::string>{"-esetup.exe", "-s" + setupDirectory_, "-c"}));
  EXPECT_EQ(RecordValues(record_, "file"),
            (std::vector<std::string>{"Installer.exe", engine::kLoaderDirectoryMarker, "readme.txt"}));
}

TEST_F(LoaderRunTest, AFloppyLoaderTakesTheSetupArchiveItNamesBesideIt) {
  // The first disk of a floppy set: the loading program marked by the transfer, and setup.1 as a
  // file of its own.
  WriteBytes(setupFile_, FloppyLoader(parts_.loader, parts_.setupArchive));
  WriteBytes(setupDirectory_ + "\\setup.1", parts_.setupArchive);
  const TLoaderRun run = RunLoader(setupFile_, {});
  EXPECT_EQ(run.exitStatus, 0u);
  EXPECT_FALSE(run.message) << *run.message;
  EXPECT_EQ(RecordValues(record_, "argument"), (std::vector<std::string>{"-s" + setupDirectory_, "-c"}));
  EXPECT_EQ(RecordValues(record_, "file"),
            (std::vector<std::string>{"Installer.exe", engine::kLoaderDirectoryMarker, "readme.txt"}));
}

// Between the check of its digest and the end of its unpacking, the setup.1 beside a floppy
// loader cannot be written, replaced or deleted: what is unpacked is what matched.
TEST_F(LoaderRunTest, TheCheckedSetupArchiveIsHeldAgainstChangesUntilItIsUnpacked) {
  WriteBytes(setupFile_, FloppyLoader(parts_.loader, parts_.setupArchive));
  const std::string archive = setupDirectory_ + "\\setup.1";
  WriteBytes(archive, parts_.setupArchive);
  const auto canChange = [&] {
    HANDLE handle = CreateFileW(base::Widen(archive).c_str(), GENERIC_WRITE | DELETE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    CloseHandle(handle);
    return true;
  };
  ASSERT_TRUE(base::ForceDirectories(work_ / "unpacked"));
  {
    const loader::TSetupLayout layout = loader::FindSetupArchive(setupFile_);
    EXPECT_FALSE(canChange());
    const std::vector<std::string> names =
        loader::UnpackSetupArchive(setupFile_, layout, work_ / "unpacked", nullptr);
    EXPECT_EQ(names, (std::vector<std::string>{"Installer.exe", "readme.txt"}));
  }
  EXPECT_TRUE(canChange());
}

// A damaged setup file, made from a good one.
struct TDamage {
  const char* name;
  void (*damage)(Bytes& setup, const TSetupParts& parts);
  // What the box says after "The setup file <path> ".
  const char* message;
};

void PatchTrailerField(Bytes& setup, size_t offset, int32_t value) {
  const size_t at = setup.size() - archive::kSelfExtractTrailerSize + offset;
  for (size_t i = 0; i < 4; ++i)
    setup[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// A setup.exe cut anywhere has lost its trailer; the installer's archive beside it, where anyone
// who can write to a download directory may have put one, is never taken for it.
const char* const kNoTrailer =
    "is damaged or incomplete: the self-extracting signature is missing. Please copy or download it again.";

const TDamage kDamages[] = {
    {"CutInsideSetupArchive",
     [](Bytes& setup, const TSetupParts& parts) {
       setup.resize(parts.loader.size() + parts.setupArchive.size() / 2);
     },
     kNoTrailer},
    {"CutInsideTrailer", [](Bytes& setup, const TSetupParts&) { setup.resize(setup.size() - 10); },
     kNoTrailer},
    {"CutByOneByte", [](Bytes& setup, const TSetupParts&) { setup.resize(setup.size() - 1); }, kNoTrailer},
    {"CutBy55Bytes", [](Bytes& setup, const TSetupParts&) { setup.resize(setup.size() - 55); }, kNoTrailer},
    {"CutByTheWholeTrailer", [](Bytes& setup, const TSetupParts&) { setup.resize(setup.size() - 56); },
     kNoTrailer},
    {"NoTrailerAtAll", [](Bytes& setup, const TSetupParts& parts) { setup = parts.loader; }, kNoTrailer},
    {"SignedCutInsideItsCertificateTable",
     [](Bytes& setup, const TSetupParts&) {
       setup = SignedSetup(setup);
       setup.resize(setup.size() - 100);
     },
     "is damaged or incomplete: the certificate table that its security directory names lies outside the "
     "file. Please copy or download it again."},
    {"DataAfterTheCertificateTable", [](Bytes& setup, const TSetupParts&) { setup = SignedSetup(setup, 64); },
     "is damaged or incomplete: data follows the certificate table that its security directory names. "
     "Please copy or download it again."},
    {"SetupArchiveEndsBeyondTheFile",
     [](Bytes& setup, const TSetupParts&) {
       PatchTrailerField(setup, 20, static_cast<int32_t>(setup.size()) + 100);
     },
     "is damaged or incomplete: the place of setup.1 lies outside the file. Please copy or download it "
     "again."},
    {"SetupArchiveStartsBeforeTheFile",
     [](Bytes& setup, const TSetupParts&) { PatchTrailerField(setup, 16, -5); },
     "is damaged or incomplete: the place of setup.1 lies outside the file. Please copy or download it "
     "again."},
    {"FilesArchiveEndsInTheTrailer",
     [](Bytes& setup, const TSetupParts&) {
       PatchTrailerField(setup, 28, static_cast<int32_t>(setup.size()) - 1);
     },
     "is damaged or incomplete: the place of files.1 lies outside the file. Please copy or download it "
     "again."},
    {"SetupArchiveDirectoryOverwritten",
     [](Bytes& setup, const TSetupParts& parts) {
       std::fill_n(setup.begin() + static_cast<std::ptrdiff_t>(parts.loader.size()), 176, uint8_t{0xEE});
     },
     "is damaged or incomplete: the installer's archive cannot be read ("},
    {"InstallerDataCorrupt",
     [](Bytes& setup, const TSetupParts& parts) {
       std::fill_n(
           setup.begin() + static_cast<std::ptrdiff_t>(parts.loader.size()) + parts.installerDataStart + 2,
           64, uint8_t{0x55});
     },
     "is damaged or incomplete: the installer's archive cannot be unpacked ("},
};

class DamagedSetupTest : public LoaderRunTest, public ::testing::WithParamInterface<TDamage> {};

TEST_P(DamagedSetupTest, IsReportedByNameAndLeavesNothingBehind) {
  Bytes setup = SelfExtractingSetup(parts_);
  GetParam().damage(setup, parts_);
  WriteBytes(setupFile_, setup);
  // An installer's archive that works, planted beside the setup file.
  WriteBytes(setupDirectory_ + "\\setup.1", parts_.setupArchive);
  const TLoaderRun run = RunLoader(setupFile_, {});
  EXPECT_EQ(run.exitStatus, 1u);
  ASSERT_TRUE(run.message) << "no message box";
  EXPECT_EQ(run.caption, "Setup");
  EXPECT_EQ(run.message->rfind("The setup file " + setupFile_ + " " + GetParam().message, 0), 0u)
      << *run.message;
  EXPECT_EQ(DirectoryEntries(temp_), std::vector<std::string>{});
  EXPECT_FALSE(base::FileExists(record_)) << "the installer was started";
}

// Every damage takes the same way out; one shows it.
TEST_F(LoaderRunTest, UnattendedFailsWithoutABox) {
  Bytes setup = SelfExtractingSetup(parts_);
  kDamages[0].damage(setup, parts_);
  WriteBytes(setupFile_, setup);
  const TLoaderRun run = RunLoader(setupFile_, {"-Q"});
  EXPECT_EQ(run.exitStatus, 1603u);
  EXPECT_FALSE(run.message) << *run.message;
  EXPECT_EQ(DirectoryEntries(temp_), std::vector<std::string>{});
  EXPECT_FALSE(base::FileExists(record_)) << "the installer was started";
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedSetupTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<TDamage>& damage) {
                           return std::string(damage.param.name);
                         });

TEST_F(LoaderRunTest, AFloppyLoaderTakesNoOtherSetupArchiveThanItsOwn) {
  struct Case {
    const char* name;
    // The setup.1 beside the loader; nullopt: none.
    std::optional<Bytes> beside;
    const char* reason;
  };
  Bytes flipped = parts_.setupArchive;
  flipped[flipped.size() / 2] ^= 1;
  Bytes longer = parts_.setupArchive;
  longer.push_back(0);
  const Case cases[] = {
      {"another of the same size", flipped, " beside it is not the one written with it"},
      {"one a byte longer", longer, " beside it is not the one written with it"},
      {"none", std::nullopt, " beside it is missing"},
  };
  WriteBytes(setupFile_, FloppyLoader(parts_.loader, parts_.setupArchive));
  const std::string beside = setupDirectory_ + "\\setup.1";
  for (const Case& c : cases) {
    base::DeleteFile(beside);
    if (c.beside) WriteBytes(beside, *c.beside);
    const TLoaderRun run = RunLoader(setupFile_, {});
    EXPECT_EQ(run.exitStatus, 1u) << c.name;
    ASSERT_TRUE(run.message) << c.name << ": no message box";
    EXPECT_EQ(*run.message, "The setup file " + setupFile_ + " is damaged or incomplete: " + beside +
                                c.reason + ". Please copy or download it again.")
        << c.name;
    EXPECT_EQ(DirectoryEntries(temp_), std::vector<std::string>{}) << c.name;
    EXPECT_FALSE(base::FileExists(record_)) << c.name << ": the installer was started";
  }
}

// Run by the registration that sets a Russian user locale: the box, and the error stream of an
// unattended run, speak Russian.
class RussianUserLanguageRun : public LoaderRunTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(PRIMARYLANGID(GetUserDefaultUILanguage()), LANG_RUSSIAN) << "run with LC_ALL=ru_RU.UTF-8";
    LoaderRunTest::SetUp();
    Bytes setup = SelfExtractingSetup(parts_);
    PatchTrailerField(setup, 20, static_cast<int32_t>(setup.size()) + 100);
    WriteBytes(setupFile_, setup);
  }

  std::string Expected() const {
    return "Файл установки " + setupFile_ +
           " повреждён или неполон: место setup.1 выходит за пределы файла. Скопируйте или загрузите его "
           "заново.";
  }
};

TEST_F(RussianUserLanguageRun, ADamagedSetupIsReportedInRussian) {
  const TLoaderRun run = RunLoader(setupFile_, {});
  EXPECT_EQ(run.exitStatus, 1u);
  ASSERT_TRUE(run.message) << "no message box";
  EXPECT_EQ(run.caption, "Установка");
  EXPECT_EQ(*run.message, Expected());
}

TEST_F(RussianUserLanguageRun, UnattendedWritesTheRussianTextAsUtf8) {
  const std::string errors = work_ / "errors.txt";
  const TLoaderRun run = RunLoader(setupFile_, {"-q"}, errors);
  EXPECT_EQ(run.exitStatus, 1603u);
  EXPECT_FALSE(run.message) << *run.message;
  EXPECT_EQ(ReadTextFile(errors), Expected() + "\r\n");
}

// The faults of a signed setup and of a floppy loader's setup.1 are worded in Russian too.
TEST_F(RussianUserLanguageRun, ASignedOrFloppySetupFaultIsReportedInRussian) {
  struct Case {
    const char* name;
    Bytes setup;
    // The setup.1 beside the loader; nullopt: none.
    std::optional<Bytes> beside;
    std::string reason;
  };
  const std::string beside = setupDirectory_ + "\\setup.1";
  Bytes cut = SignedSetup(SelfExtractingSetup(parts_));
  cut.resize(cut.size() - 100);
  Bytes flipped = parts_.setupArchive;
  flipped[flipped.size() / 2] ^= 1;
  const Case cases[] = {
      {"signed, cut inside its certificate table", cut, std::nullopt,
       "таблица сертификатов, названная в его каталоге безопасности, выходит за пределы файла"},
      {"signed, data after its certificate table", SignedSetup(SelfExtractingSetup(parts_), 64), std::nullopt,
       "за таблицей сертификатов, названной в его каталоге безопасности, следуют данные"},
      {"floppy loader, another setup.1", FloppyLoader(parts_.loader, parts_.setupArchive), flipped,
       beside + " рядом с ним не тот, что был записан вместе с ним"},
      {"floppy loader, no setup.1", FloppyLoader(parts_.loader, parts_.setupArchive), std::nullopt,
       "рядом с ним нет " + beside},
  };
  for (const Case& c : cases) {
    WriteBytes(setupFile_, c.setup);
    base::DeleteFile(beside);
    if (c.beside) WriteBytes(beside, *c.beside);
    const TLoaderRun run = RunLoader(setupFile_, {});
    EXPECT_EQ(run.exitStatus, 1u) << c.name;
    ASSERT_TRUE(run.message) << c.name << ": no message box";
    EXPECT_EQ(*run.message, "Файл установки " + setupFile_ + " повреждён или неполон: " + c.reason +
                                ". Скопируйте или загрузите его заново.")
        << c.name;
    EXPECT_EQ(DirectoryEntries(temp_), std::vector<std::string>{}) << c.name;
    EXPECT_FALSE(base::FileExists(record_)) << c.name << ": the installer was started";
  }
}

TEST_F(LoaderRunTest, AFirstMemberThatIsNoProgramIsReportedAndLeavesNothingBehind) {
  const std::string notAProgram = sources_ + "\\notes.txt";
  testsupport::WriteTextFile(notAProgram, "not a program");
  parts_.setupArchive = MakeArchive(sources_ + "\\setup.1", {notAProgram});
  WriteBytes(setupFile_, SelfExtractingSetup(parts_));
  const TLoaderRun run = RunLoader(setupFile_, {});
  EXPECT_EQ(run.exitStatus, 1u);
  ASSERT_TRUE(run.message) << "no message box";
  EXPECT_EQ(run.message->rfind("The installer " + temp_ + "\\TVL", 0), 0u) << *run.message;
  EXPECT_NE(run.message->find("\\notes.txt cannot be started: "), std::string::npos) << *run.message;
  EXPECT_EQ(run.message->find("%1"), std::string::npos) << *run.message;
  EXPECT_EQ(DirectoryEntries(temp_), std::vector<std::string>{});
}

}  // namespace

}  // namespace loadertest
