// What a file registers after its install: shared-DLL counts (the short name's value first), the
// product's uninstall lists, and self-registering servers of the tests' own, DLL and EXE, whose
// failures during a run are collected for a second attempt.
#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileFixture.h"
#include "base/FileStream.h"
#include "base/TextCompare.h"
#include "base/Unicode.h"
#include "model/ModelErrors.h"
#include "model/Registries.h"
#include "platform/RegistryRoutines.h"
#include "platform/ShortPath.h"
#include "platform/SystemFolders.h"

namespace filetest {
namespace {

// Values under this key are named by a file's path, in its short or long form, and hold the count.
constexpr const char* kSharedDllsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// These tests look at the registry after a file is in place. Some run a whole install, others put
// the file at its destination by hand and call a single step, such as IncrementSharedCount,
// WriteUninstallInfo or RegisterServer. The fixture DLLs and programs leave traces of their own
// that show how they were called.
class InstallFileRegistrationsTest : public FileTest {
 protected:
  // A server from a fixture beside the test program, installed into the test's destination
  // rather than the system directory.
  model::TInstallFile* AddServer(const std::string& name, const std::string& fixture,
                                 const std::string& fileName) {
    model::TInstallFile* file = AddFile(name, SourceCopy(fixture, fileName));
    // This must come first: it also sets the system-wide type and the system directory, which the
    // next three lines replace. In the other order the server would end up in the system
    // directory.
    file->SetActiveX(true);
    file->SetFileType(model::TInstallFileType::iftNormal);
    file->SetDestDirType(nullptr);
    // With no directory type set, the full path given here is the destination.
    file->SetDestDir(DestDir());
    return file;
  }
  // WriteUninstallInfo is given the key with a leading backslash.
  std::string UninstallKey() const {
    return std::string("\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + kProductName;
  }
  // The registry helpers take the path without the leading backslash, hence the substr(1).
  std::string ListKey(const std::string& list) const { return UninstallKey().substr(1) + "\\" + list; }
};

// The switch as the program starts, whatever a test did with it.
struct TRaiseAtOnceRestorer {
  // Runs even when an ASSERT leaves the test early, so a false switch cannot leak into the tests
  // that follow.
  ~TRaiseAtOnceRestorer() { model::SetRaiseRegistrationErrorsAtOnce(true); }
};

// The count may already be kept under either form of the path. The short name is raised if it has
// a value; otherwise the long name is raised or created.
TEST_F(InstallFileRegistrationsTest, TheSharedCountIsRaisedUnderTheShortNameWhenItHasOne) {
  model::TInstallFile* file = AddFile("Shared", Source("SharedLibraryName.dll", "library"));
  // The directory is relative to the container's, so the file lands in a folder below DestDir().
  // Both names are too long for the 8.3 form, which makes the short path differ from the long one.
  file->SetDestDir("\\Shared Library Folder");
  base::ForceDirectories(DestDir() + "\\Shared Library Folder");
  // The file must be on disk before the short name is asked for, since Windows gives short names
  // to existing files.
  testsupport::WriteTextFile(file->DestinationFile(), "library");
  const std::string longName = file->DestinationFile();
  const std::string shortName = platform::ShortPathName(longName);
  ASSERT_FALSE(shortName.empty());
  // On a volume without short names both paths would be equal and the rows below would test
  // nothing, so the test stops here.
  ASSERT_NE(shortName, longName);

  struct TCase {
    const char* what;
    // An empty optional means that the value does not exist, which is not the same as a count of
    // 0.
    std::optional<uint32_t> shortBefore, longBefore, shortAfter, longAfter;
  };
  // With 7 under the short name and 2 under the long one, the result is 8 and 2: one value is
  // raised, and the two are not added up. With no count at all, a 1 appears under the long name
  // and none under the short.
  const TCase cases[] = {
      {"a count under the short name", 3, std::nullopt, 4, std::nullopt},
      {"no count yet", std::nullopt, std::nullopt, std::nullopt, 1},
      {"a count under the long name", std::nullopt, 4, std::nullopt, 5},
      {"counts under both names", 7, 2, 8, 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& name : {shortName, longName}) {
      // Clears what the previous row left. The result is ignored because in most cases one of the
      // values is missing.
      RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, base::Widen(kSharedDllsKey).c_str(), base::Widen(name).c_str());
    }
    if (c.shortBefore) SetRegistryNumber(HKEY_LOCAL_MACHINE, kSharedDllsKey, shortName, *c.shortBefore);
    if (c.longBefore) SetRegistryNumber(HKEY_LOCAL_MACHINE, kSharedDllsKey, longName, *c.longBefore);
    EXPECT_TRUE(file->IncrementSharedCount());
    EXPECT_EQ(RegistryNumber(HKEY_LOCAL_MACHINE, kSharedDllsKey, shortName), c.shortAfter);
    EXPECT_EQ(RegistryNumber(HKEY_LOCAL_MACHINE, kSharedDllsKey, longName), c.longAfter);
  }
}

TEST_F(InstallFileRegistrationsTest, FilesAreListedUnderTheProductsUninstallKey) {
  model::TInstallFile* first = AddFile("First", Source("first.txt", "1"));
  model::TInstallFile* second = AddFile("Second", Source("second.txt", "2"));
  first->WriteUninstallInfo(UninstallKey());
  second->WriteUninstallInfo(UninstallKey());
  EXPECT_EQ(RegistryString(HKEY_LOCAL_MACHINE, ListKey("Files"), "File1"), DestDir() + "\\first.txt");
  EXPECT_EQ(RegistryString(HKEY_LOCAL_MACHINE, ListKey("Files"), "File2"), DestDir() + "\\second.txt");
  EXPECT_EQ(RegistryString(HKEY_LOCAL_MACHINE, ListKey("Files"), "Entries"), "2");

  // A list whose count cannot be read is passed over for the next one.
  SetRegistryString(HKEY_LOCAL_MACHINE, ListKey("Files"), "Entries", "many");
  model::TInstallFile* third = AddFile("Third", Source("third.txt", "3"));
  third->WriteUninstallInfo(UninstallKey());
  EXPECT_EQ(RegistryString(HKEY_LOCAL_MACHINE, ListKey("Files1"), "File1"), DestDir() + "\\third.txt");
  EXPECT_EQ(RegistryString(HKEY_LOCAL_MACHINE, ListKey("Files1"), "Entries"), "1");

  // Servers have a list of their own, which tells programs (";1") from libraries (";0").
  model::TInstallFile* program = AddFile("Program", Source("server.exe", "exe"));
  program->SetActiveX(true);
  model::TInstallFile* control = AddFile("Control", Source("control.ocx", "ocx"));
  program->WriteUninstallInfo(UninstallKey());
  control->WriteUninstallInfo(UninstallKey());
  EXPECT_EQ(RegistryString(HKEY_LOCAL_MACHINE, ListKey("ActiveX"), "File1"),
            platform::SystemFolder() + "\\server.exe;1");
  EXPECT_EQ(RegistryString(HKEY_LOCAL_MACHINE, ListKey("ActiveX"), "File2"),
            platform::SystemFolder() + "\\control.ocx;0");
  EXPECT_EQ(RegistryString(HKEY_LOCAL_MACHINE, ListKey("ActiveX"), "Entries"), "2");

  // The product's key deleted between two files (an uninstallation in between): the list starts
  // anew in a new key.
  platform::DeleteRegKey(4, UninstallKey());
  second->WriteUninstallInfo(UninstallKey());
  EXPECT_EQ(RegistryString(HKEY_LOCAL_MACHINE, ListKey("Files"), "File1"), DestDir() + "\\second.txt");
  EXPECT_EQ(RegistryString(HKEY_LOCAL_MACHINE, ListKey("Files"), "Entries"), "1");
}

TEST_F(InstallFileRegistrationsTest, ADllServerRegistersFromItsDestination) {
  model::TInstallFile* server = AddServer("Server", "model_test_server.dll", "server.dll");
  MakeArchive(ArchivePath(), {server});
  // Registering changes the current directory for the server's sake, so it is noted here to see
  // that it is put back.
  wchar_t before[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, before);

  Installer().Process();

  wchar_t after[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, after);
  EXPECT_EQ(std::wstring(after), std::wstring(before));
  const std::vector<std::string> registered = RegistryValueNames(HKEY_LOCAL_MACHINE, kServersKey);
  // Must stop the test if nothing was registered, because registered[0] is read below.
  ASSERT_EQ(registered.size(), 1U);
  // The test server names its value after the path it was loaded from, so this shows that the
  // installed copy registered and not the source.
  EXPECT_TRUE(base::SameTextAscii(registered[0], DestDir() + "\\server.dll")) << registered[0];
  // The server saw the destination as the current directory.
  EXPECT_TRUE(base::SameTextAscii(RegistryString(HKEY_LOCAL_MACHINE, kServersKey, registered[0]).value_or(""),
                                  DestDir()));
  EXPECT_EQ(RegistryString(HKEY_LOCAL_MACHINE, ListKey("ActiveX"), "File1"), DestDir() + "\\server.dll;0");
  EXPECT_EQ(model::FailedRegistrations().Count(), 0);
}

// The switch decides what a run does with a failing server: with false it goes on and collects the
// file, with true the error ends the run. A direct RegisterServer raises in either case, as the
// call with the switch still false shows.
TEST_F(InstallFileRegistrationsTest, AFailingServerIsCollectedDuringARunAndRaisesOnTheRetry) {
  TRaiseAtOnceRestorer restorer;
  model::TInstallFile* failing = AddServer("Failing", "model_failing_server.dll", "failing.dll");
  MakeArchive(ArchivePath(), {failing});
  // The result of DllRegisterServer is printed as a signed decimal number, so a failure code shows
  // up negative.
  const std::string message = "Could not register the ActiveX component, " + DestDir() +
                              "\\failing.dll, because the DllRegisterServer function returned a value of "
                              "-2147467259. The file component is Failing";

  model::SetRaiseRegistrationErrorsAtOnce(false);
  Installer().Process();
  ASSERT_EQ(model::FailedRegistrations().Count(), 1);
  EXPECT_EQ(model::FailedRegistrations().Items(0), failing);
  // The installer's second attempt at the end of its run lets the error through.
  ExpectError<model::IECustomInstallFile>([&] { failing->RegisterServer(); }, message);

  // Without this the failing file of the first run would still be counted after the second one.
  model::FailedRegistrations().Clear();
  model::SetRaiseRegistrationErrorsAtOnce(true);
  ExpectError<model::IECustomInstallFile>([&] { Installer().Process(); }, message);
  // An error that was raised is not collected as well, so it is not reported twice.
  EXPECT_EQ(model::FailedRegistrations().Count(), 0);

  // Put back by hand so that the deletion has something to remove. A deleted file must leave the
  // list, or the second attempt would follow a dangling pointer.
  model::FailedRegistrations().Add(failing);
  delete failing;
  EXPECT_EQ(model::FailedRegistrations().Count(), 0);
}

// RegisterServer is called without an install, so each case prepares the destination itself. The
// message tells a library without the function from one that cannot be loaded and from a file that
// is not there.
TEST_F(InstallFileRegistrationsTest, ServersThatCannotRegisterSayWhy) {
  base::ForceDirectories(DestDir());
  model::TInstallFile* plain = AddServer("Plain", "model_plain_v1.dll", "plain.dll");
  // AddServer just prepares the source; the library has to be copied to where RegisterServer looks
  // for it.
  CopyFileW(base::Widen(BesideTestProgram("model_plain_v1.dll")).c_str(),
            base::Widen(DestDir() + "\\plain.dll").c_str(), FALSE);
  // The library loads, but the export is missing, and the error code of that lookup, 127, is added
  // to the message.
  ExpectError<model::IECustomInstallFile>(
      [&] { plain->RegisterServer(); }, "Could not register the ActiveX component, " + DestDir() +
                                            "\\plain.dll, because the DllRegisterServer function could not "
                                            "be found. The file component is Plain. The "
                                            "following value is the value of the GetLastError function: 127");

  model::TInstallFile* text = AddServer("Text", "model_plain_v1.dll", "text.dll");
  // The source is a real library, but the destination holds plain text, so loading it fails with
  // 193, the Windows error for a file that is no valid program image.
  testsupport::WriteTextFile(DestDir() + "\\text.dll", "no library");
  const std::string textPath = DestDir() + "\\text.dll";
  ExpectError<model::IECustomInstallFile>([&] { text->RegisterServer(); },
                                          "Could not register the ActiveX component, " + textPath +
                                              ", because the LoadLibrary(" + textPath +
                                              ") procedure returned a value of 0. The file component is "
                                              "Text. The following value is the value of the "
                                              "GetLastError function: 193");

  // Nothing was put at the destination for these two, and a library and a program are refused with
  // the same message before any attempt to load or start them.
  for (const char* fileName : {"missing.dll", "missing.exe"}) {
    model::TInstallFile* missing = AddServer("Missing", "model_plain_v1.dll", fileName);
    ExpectError<model::IECustomInstallFile>([&] { missing->RegisterServer(); },
                                            "Cannot compress,copy, or install the following file because "
                                            "it's destination directory is blank. File is "
                                            ":Missing");
    delete missing;
  }
}

// The test program writes its arguments and its current directory to a report beside itself, which
// is how the test learns how it was started.
TEST_F(InstallFileRegistrationsTest, AnExeServerIsStartedWithRegserverInItsDestination) {
  model::TInstallFile* server = AddServer("ExeServer", "model_exe_server.exe", "server.exe");
  MakeArchive(ArchivePath(), {server});

  Installer().Process();

  // The program is not waited for.
  const std::string report = DestDir() + "\\server.exe.started";
  // Looks every 100 ms, up to 300 times, so it waits about 30 seconds at most and goes on as soon
  // as the report appears.
  for (int i = 0; i < 300 && !base::FileExists(report); ++i) Sleep(100);
  ASSERT_TRUE(base::FileExists(report));
  const std::string bytes = testsupport::ReadTextFile(report);
  // The report is UTF-16 with two bytes for each character; an odd last byte would be dropped.
  std::wstring text(bytes.size() / 2, L'\0');
  for (size_t i = 0; i < text.size(); ++i) {
    // The low byte comes first: 2F 00 becomes 0x002F, a slash. The casts to unsigned char keep a
    // byte of 80 or more from being extended with its sign and spoiling the high half.
    text[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                   (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  }
  const std::string lines = base::Narrow(text);
  EXPECT_TRUE(base::SameTextAscii(lines, "/REGSERVER\n" + DestDir() + "\n")) << lines;
  // The entry ends in ;1 for a program, and it is written although the outcome of the registration
  // is not awaited.
  EXPECT_EQ(RegistryString(HKEY_LOCAL_MACHINE, ListKey("ActiveX"), "File1"), DestDir() + "\\server.exe;1");
}

TEST_F(InstallFileRegistrationsTest, AfterTheRestartOnlyServersRegister) {
  model::TInstallFile* server = AddServer("Server", "model_test_server.dll", "server.dll");
  model::TInstallFile* plain = AddFile("Plain", Source("plain.txt", "not installed"));
  base::ForceDirectories(DestDir());
  // Stands for a file that reached its place during the restart, so no install is run before the
  // call.
  CopyFileW(base::Widen(BesideTestProgram("model_test_server.dll")).c_str(),
            base::Widen(DestDir() + "\\server.dll").c_str(), FALSE);

  // The plain file goes first, while the key must still be empty. Its destination does not even
  // exist, and the call passes it over without an error.
  plain->ContinueAfterReboot();
  EXPECT_TRUE(RegistryValueNames(HKEY_LOCAL_MACHINE, kServersKey).empty());
  server->ContinueAfterReboot();
  EXPECT_EQ(RegistryValueNames(HKEY_LOCAL_MACHINE, kServersKey).size(), 1U);
}

}  // namespace
}  // namespace filetest
