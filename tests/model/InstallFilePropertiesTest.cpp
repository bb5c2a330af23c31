// The rules that tie an install file's properties together (through every writer), the
// duplicate check of the container, the loading state, and the creation from a source path.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "FileFixture.h"
#include "base/Paths.h"
#include "model/GrabCall.h"
#include "model/ModelErrors.h"
#include "model/PathSpecifierList.h"
#include "model/Registries.h"
#include "model/StandardPathSpecifiers.h"

namespace filetest {
namespace {

using model::TInstallFileType;
using model::TOverwriteType;

// Looks up the one registered specifier of the given class. The tests compare DestDirType with it
// by address, so it must be the registered object and not a fresh one.
template <class T>
model::TCustomPathSpecifier* Standard() {
  return model::StandardPathSpecifiers().FindSpecifier<T>();
}

// Setting one property of an install file changes others: its name, type, ActiveX flag and
// destination drive each other. The tests change one property through its setter and then read the
// rest. The sources are mostly mere paths, since the rules work on the name; a server that
// declares itself in its version data needs a real file.
class InstallFilePropertiesTest : public FileTest {};

TEST_F(InstallFilePropertiesTest, EachWriterAppliesTheRules) {
  // The fields after change are the expected state once the file was created from source and
  // change has run on it.
  struct TCase {
    const char* what;
    const char* source;
    std::function<void(model::TInstallFile&)> change;
    bool activeX;
    TInstallFileType fileType;
    bool updateDLLCounter;
    TOverwriteType overwriteMode;
    model::TCustomPathSpecifier* destDirType;
    const char* destDir;
    bool registerAsHelp;
  };
  // The table stores a pointer into this string, so it must outlive the cases.
  const std::string server = BesideTestProgram("model_test_server.dll");
  auto* containerDestDir = Standard<model::TpsContainerDestDir>();
  auto* window = Standard<model::TpsWindow>();
  // For rows in which the source name or content alone must bring about the expected state.
  const auto none = [](model::TInstallFile&) {};
  // Read the rows in pairs. For a window destination, .DLL gives owVersionDate but .DLLS stays at
  // owAlways, so the whole extension counts and not its first letters. For the system directory,
  // an .EXE becomes a counted iftSystemWideDLL, while a .TXT stays iftNormal with no count. Case
  // does not matter: .OCX and .HLP work in capitals.
  const TCase cases[] = {
      {"an .OCX file", "C:\\src\\Control.ocx", none, true, TInstallFileType::iftSystemWideDLL, true,
       TOverwriteType::owVersionDate, Standard<model::TpsSystem>(), "", false},
      {"a source declaring OLESelfRegister", server.c_str(), none, true, TInstallFileType::iftSystemWideDLL,
       true, TOverwriteType::owVersionDate, Standard<model::TpsSystem>(), "", false},
      {"ActiveX set", "C:\\src\\a.dll", [](model::TInstallFile& f) { f.SetActiveX(true); }, true,
       TInstallFileType::iftSystemWideDLL, true, TOverwriteType::owVersionDate, Standard<model::TpsSystem>(),
       "", false},
      {"iftVendorSharedDLL", "C:\\src\\a.dll",
       [](model::TInstallFile& f) { f.SetFileType(TInstallFileType::iftVendorSharedDLL); }, false,
       TInstallFileType::iftVendorSharedDLL, true, TOverwriteType::owVersionDate,
       Standard<model::TpsCommonFiles>(), "\\System", false},
      {"iftApplicationSpecificDLL", "C:\\src\\a.dll",
       [](model::TInstallFile& f) { f.SetFileType(TInstallFileType::iftApplicationSpecificDLL); }, false,
       TInstallFileType::iftApplicationSpecificDLL, false, TOverwriteType::owVersionDate,
       Standard<model::TpsMainInstall>(), "\\System", false},
      {"iftJustADLL", "C:\\src\\a.dll",
       [](model::TInstallFile& f) { f.SetFileType(TInstallFileType::iftJustADLL); }, false,
       TInstallFileType::iftJustADLL, false, TOverwriteType::owVersionDate, containerDestDir, "", false},
      {"psWindow for a .DLL", "C:\\src\\a.DLL", [&](model::TInstallFile& f) { f.SetDestDirType(window); },
       false, TInstallFileType::iftNormal, false, TOverwriteType::owVersionDate, window, "", false},
      {"psWindow for a five-character extension", "C:\\src\\a.DLLS",
       [&](model::TInstallFile& f) { f.SetDestDirType(window); }, false, TInstallFileType::iftNormal, false,
       TOverwriteType::owAlways, window, "", false},
      {"psBDEDLL for a .BLL", "C:\\src\\a.bll",
       [](model::TInstallFile& f) { f.SetDestDirType(Standard<model::TpsBDEDLL>()); }, false,
       TInstallFileType::iftNormal, false, TOverwriteType::owVersionDate, Standard<model::TpsBDEDLL>(), "",
       false},
      {"psSystem for an .EXE", "C:\\src\\a.exe",
       [](model::TInstallFile& f) { f.SetDestDirType(Standard<model::TpsSystem>()); }, false,
       TInstallFileType::iftSystemWideDLL, true, TOverwriteType::owVersionDate, Standard<model::TpsSystem>(),
       "", false},
      {"psSystem for a .TXT", "C:\\src\\a.txt",
       [](model::TInstallFile& f) { f.SetDestDirType(Standard<model::TpsSystem>()); }, false,
       TInstallFileType::iftNormal, false, TOverwriteType::owAlways, Standard<model::TpsSystem>(), "", false},
      {"a help file", "C:\\src\\Manual.HLP", none, false, TInstallFileType::iftNormal, false,
       TOverwriteType::owAlways, containerDestDir, "", true},
      {"a help contents file", "C:\\src\\manual.cnt", none, false, TInstallFileType::iftNormal, false,
       TOverwriteType::owAlways, containerDestDir, "", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    model::TInstallFile* file = AddFile("F", c.source);
    // The change runs after the rules for the source name were applied, so a row shows what the
    // setter adds to or overrides in them.
    c.change(*file);
    EXPECT_EQ(file->ActiveX(), c.activeX);
    EXPECT_EQ(file->FileType(), c.fileType);
    EXPECT_EQ(file->UpdateDLLCounter(), c.updateDLLCounter);
    EXPECT_EQ(file->OverwriteMode(), c.overwriteMode);
    EXPECT_EQ(file->DestDirType(), c.destDirType);
    EXPECT_EQ(file->DestDir(), c.destDir);
    EXPECT_EQ(file->RegisterAsHelp(), c.registerAsHelp);
    // The destination name keeps the source's spelling, capitals included.
    EXPECT_EQ(file->DestName(), base::ExtractFileName(c.source));
    // Several rows use the same a.dll path, and the group would refuse the second one while the
    // first still exists.
    delete file;
  }
}

// The destination name follows the file name in one direction: renaming the source overwrites it,
// even if it was set by hand, while setting it leaves the source alone.
TEST_F(InstallFilePropertiesTest, ANewFileNameRenamesTheDestinationAndANewDestNameStays) {
  model::TInstallFile* file = AddFile("F", "C:\\src\\first.txt");
  file->SetDestName("kept.txt");
  EXPECT_EQ(file->DestName(), "kept.txt");
  // Changing the directory is no rename, so the name set by hand stays.
  file->SetDestDir("\\Sub");
  EXPECT_EQ(file->DestName(), "kept.txt");
  EXPECT_EQ(file->DestDir(), "\\Sub");
  // Here kept.txt is lost for second.txt, but the directory set before survives.
  file->SetFileName("second.txt");
  EXPECT_EQ(file->DestName(), "second.txt");
  EXPECT_EQ(file->DestDir(), "\\Sub");
  // The source path is put together from the include directory and the file name, so it follows
  // the rename.
  EXPECT_EQ(file->SourceFile(), "C:\\src\\second.txt");
}

// Three ways lead to a duplicate: a new file name, a new source directory and creation in the
// container. Each is refused with the path as it was asked for, and nothing is left changed.
TEST_F(InstallFilePropertiesTest, ASecondFileWithTheSameSourceIsRefused) {
  AddFile("A", "C:\\src\\same.txt");
  model::TInstallFile* other = AddFile("B", "C:\\src\\other.txt");
  // The source path is compared without regard to case.
  ExpectError<model::IEfcDuplicateFile>([&] { other->SetFileName("SAME.TXT"); },
                                        "There is already a file with the name :C:\\src\\SAME.TXT");
  // Neither name moved, so the check comes before the change or the change is taken back.
  EXPECT_EQ(other->FileName(), "other.txt");
  EXPECT_EQ(other->DestName(), "other.txt");
  // The same file name from another directory is allowed, because the full path is compared.
  model::TInstallFile* elsewhere = AddFile("C", "C:\\elsewhere\\same.txt");
  ExpectError<model::IEfcDuplicateFile>([&] { elsewhere->SetIncludeFromDir("c:\\SRC"); },
                                        "There is already a file with the name :c:\\SRC\\same.txt");
  EXPECT_EQ(elsewhere->IncludeFromDir(), "C:\\elsewhere");
  // Counted before the attempt, because a file that is refused on its way into the container must
  // not stay in the list of all install files.
  const int files = model::AllInstallFiles().Count();
  ExpectError<model::IEfcDuplicateFile>(
      [&] { model::TInstallFile::CreateInContainer(&Owner(), &Group(), "C:\\Src\\Same.txt"); },
      "There is already a file with the name :C:\\Src\\Same.txt");
  EXPECT_EQ(model::AllInstallFiles().Count(), files);  // the refused file is gone again

  // A file of the same source in another group is no duplicate.
  auto* otherGroup = new model::TInstallFileGroup(&Owner());
  // Both groups belong to the same installer, which shows that the search covers one group and not
  // the whole installation.
  otherGroup->SetContainer(&Installer());
  EXPECT_NO_THROW(model::TInstallFile::CreateInContainer(&Owner(), otherGroup, "C:\\src\\same.txt"));
}

// Names differing only in case are the same file name, in every script, both for the change
// test and for the duplicate search: such a rename changes the spelling and nothing else.
TEST_F(InstallFilePropertiesTest, ACaseOnlyRenameIsNoDuplicate) {
  // fileName and includeFromDir are the expected values after the rename, in the new spelling.
  struct TCase {
    const char* what;
    const char* source;
    std::function<void(model::TInstallFile&)> rename;
    const char* fileName;
    const char* includeFromDir;
  };
  // In the Cyrillic file name the first letter changes from the bytes D0 A4 to D1 84. Folding just
  // the ASCII letters would see two different names here, and the destination would be renamed.
  const TCase cases[] = {
      {"an ASCII file name", "C:\\src\\File.dll", [](model::TInstallFile& f) { f.SetFileName("FILE.DLL"); },
       "FILE.DLL", "C:\\src"},
      {"a Cyrillic file name", "C:\\src\\\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB.dll",
       [](model::TInstallFile& f) { f.SetFileName("\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB.dll"); },
       "\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB.dll", "C:\\src"},
      {"a Cyrillic source directory", "C:\\\xD0\x9A\xD0\xB0\xD1\x82\xD0\xB0\xD0\xBB\xD0\xBE\xD0\xB3\\a.txt",
       [](model::TInstallFile& f) {
         // The directory differs from the source's in one byte, 9A against BA, and must still
         // count as the same directory.
         f.SetIncludeFromDir("C:\\\xD0\xBA\xD0\xB0\xD1\x82\xD0\xB0\xD0\xBB\xD0\xBE\xD0\xB3");
       },
       "a.txt", "C:\\\xD0\xBA\xD0\xB0\xD1\x82\xD0\xB0\xD0\xBB\xD0\xBE\xD0\xB3"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    model::TInstallFile* file = AddFile("Renamed", c.source);
    // Taken before the rename, as it is the old spelling that has to survive in the destination.
    const std::string destName = file->DestName();

    EXPECT_NO_THROW(c.rename(*file));

    EXPECT_EQ(file->FileName(), c.fileName);
    EXPECT_EQ(file->IncludeFromDir(), c.includeFromDir);
    EXPECT_EQ(file->DestName(), destName);  // no new name, so the destination keeps its own
    delete file;
  }
}

TEST_F(InstallFilePropertiesTest, TheContainerMustBeAFileContainer) {
  model::TInstallFile* file = AddFile("F", "C:\\src\\a.txt");
  // A component that is no file container; it belongs to Owner(), so the test does not delete it.
  auto* hook = new model::TGrabCall(&Owner());
  ExpectError<model::IECustomInstallFile>([&] { file->SetContainer(hook); },
                                          "The following TInstallFile component F requires the Container "
                                          "property to be a component descended from "
                                          "the TFileContainer component");
  // The refusal leaves the file in its old group instead of taking it out first.
  EXPECT_EQ(file->Container(), &Group());
}

// Stored properties arrive in some order, and the rules would let a later one overwrite an earlier
// one. While loading they are therefore off, and the stored values win.
TEST_F(InstallFilePropertiesTest, WhileLoadingTheWritersOnlyStore) {
  auto* file = new model::TInstallFile(&Owner());
  // Has to come before the first setter, or the .ocx name below would apply the ActiveX rules.
  file->SetLoading();
  file->SetIncludeFromDir("C:\\src");
  // Outside loading this name would set ActiveX, iftSystemWideDLL, owVersionDate and the system
  // directory, as the first row of the table above shows.
  file->SetFileName("Control.ocx");
  file->SetContainer(&Group());
  file->SetDestName("stored.ocx");
  file->SetDestDir("\\Stored");
  file->SetFileType(TInstallFileType::iftNormal);
  // Ends the loading state without catching up on the rules: the checks below find the .ocx file
  // still plain.
  file->Loaded();
  EXPECT_FALSE(file->ActiveX());
  EXPECT_EQ(file->FileType(), TInstallFileType::iftNormal);
  EXPECT_EQ(file->OverwriteMode(), TOverwriteType::owAlways);
  EXPECT_EQ(file->DestName(), "stored.ocx");
  EXPECT_EQ(file->DestDir(), "\\Stored");
  // Even the container's directory, which a normally added file gets as its type, is not filled
  // in.
  EXPECT_EQ(file->DestDirType(), nullptr);
  EXPECT_EQ(file->Container(), &Group());
}

TEST_F(InstallFilePropertiesTest, CreateFromFileSplitsThePath) {
  // Created without an owner, so the test has to free the file itself.
  std::unique_ptr<model::TInstallFile> file(
      model::TInstallFile::CreateFromFile(nullptr, "C:\\src\\sub\\a.txt"));
  EXPECT_EQ(file->IncludeFromDir(), "C:\\src\\sub");
  EXPECT_EQ(file->FileName(), "a.txt");
  EXPECT_EQ(file->DestName(), "a.txt");
  // CreateFromFile splits the path but puts the file into no container; CreateInContainer does
  // that.
  EXPECT_EQ(file->Container(), nullptr);
  EXPECT_TRUE(file->Include());
  EXPECT_TRUE(file->Installable());
  EXPECT_FALSE(file->Net());
  EXPECT_EQ(file->RegisteredType(), model::kInstallFileType);
}

}  // namespace
}  // namespace filetest
