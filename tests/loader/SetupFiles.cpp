/*
 * Builds loader images for the tests, runs them as real processes and reports what they showed.
 * MakeSetupParts compresses two small archives and reads the loader; SelfExtractingSetup and
 * FloppyLoader then join such bytes in memory, and SignedSetup alters a finished image. RunLoader
 * starts a program that is already on disk, polls it through WaitFor, answers its message box and
 * returns the exit status with the text and caption. RecordValues and DirectoryEntries look at
 * what a run left behind.
 */
#include "SetupFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <thread>

#include "archive/ByteSource.h"
#include "archive/FloppyLoaderTrailer.h"
#include "archive/PeSecurityDirectory.h"
#include "archive/SelfExtractTrailer.h"
#include "archive/VornCompress.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "base/Unicode.h"
#include "loader/InstallerCall.h"
#include "platform/Sha256.h"
#include "uirobot/WindowSearch.h"

namespace loadertest {

namespace {

// Generous: Wine on a busy machine may take seconds to start a program.
constexpr auto kBound = std::chrono::seconds(60);

// The probe runs before the clock is looked at, so it gets at least one try. A probe may act as
// well as look: the one in RunLoader presses a button.
template <class Probe>
bool WaitFor(Probe probe) {
  const auto deadline = std::chrono::steady_clock::now() + kBound;
  for (;;) {
    if (probe()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// Carries the wanted process into FindBox and the window back out, since EnumWindows hands its
// callback a single LPARAM.
struct TBoxSearch {
  DWORD process;
  HWND found;
};

BOOL CALLBACK FindBox(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<TBoxSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  // #32770 is the window class of system dialogs, message boxes among them. A longer class name is
  // cut to 15 characters here and still cannot compare equal.
  if (owner != search->process || !IsWindowVisible(window) || std::wstring(className) != L"#32770")
    return TRUE;
  search->found = window;
  // FALSE ends the enumeration at the first match; without a match, found stays null.
  return FALSE;
}

// The message box of process, when one is shown; whatever its caption, which follows the user's
// language.
HWND MessageBoxOf(DWORD process) {
  TBoxSearch search{process, nullptr};
  EnumWindows(&FindBox, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string WindowText(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  // GetWindowTextW returns the count without the terminator, so the resize drops the extra
  // character: for "Setup" the buffer starts at 6 and ends at 5.
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return base::Narrow(text);
}

// The box's text and its OK button, known by its identifier: its text is in the user's language.
std::pair<std::string, HWND> ReadBox(HWND box) {
  std::string text;
  HWND ok = nullptr;
  for (const uirobot::TWindowInfo& control : uirobot::ListControls(box)) {
    if (control.className == "Button" || control.className == "BUTTON") {
      if (GetDlgCtrlID(control.handle) == IDOK) ok = control.handle;
    } else if (control.className == "Static" || control.className == "STATIC") {
      text += control.text;
    }
  }
  return {text, ok};
}

}  // namespace

Bytes ReadBytes(const std::string& fileName) {
  base::TFileStream file(fileName, base::TFileOpenMode::fmOpenRead);
  Bytes bytes(static_cast<size_t>(file.Size()));
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  return bytes;
}

void WriteBytes(const std::string& fileName, const Bytes& bytes) {
  base::TFileStream file(fileName, base::TFileOpenMode::fmCreate);
  // A failed ASSERT returns from this function only; the caller goes on with the failure recorded.
  ASSERT_EQ(file.Write(bytes.data(), bytes.size()), bytes.size()) << fileName;
}

std::string BesideTestProgram(const std::string& name) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  // The name is appended without a separator, so this relies on the extracted path ending in one.
  return base::ExtractFilePath(base::Narrow(path)) + name;
}

std::string LoaderProgram() {
  const char* path = std::getenv("LOADER_PROGRAM");
  if (path == nullptr) throw std::runtime_error("LOADER_PROGRAM names no loading program");
  // A Unix path of the build tree, which Wine shows as drive Z:.
  return path[0] == '/' ? std::string("Z:") + path : std::string(path);
}

Bytes MakeArchive(const std::string& archiveName, const std::vector<std::string>& files) {
  archive::TVornCompress component(nullptr);
  component.SetCompressedFile(archiveName);
  component.SetFilesToProcess(files);
  component.Compress(archive::TlzhCommand::lzcOverwrite, 0);
  return ReadBytes(archiveName);
}

TSetupParts MakeSetupParts(const std::string& workDirectory) {
  const std::string installer = base::JoinPath(workDirectory, "Installer.exe");
  const std::string readme = base::JoinPath(workDirectory, "readme.txt");
  const std::string product = base::JoinPath(workDirectory, "product.txt");
  WriteBytes(installer, ReadBytes(BesideTestProgram("loader_recording_installer.exe")));
  testsupport::WriteTextFile(readme, "Read me before you install.\r\n");
  testsupport::WriteTextFile(product, "The product.\r\n");
  TSetupParts parts;
  parts.loader = ReadBytes(LoaderProgram());
  // The installer goes first because the header at index 0 is taken below as the installer's.
  parts.setupArchive = MakeArchive(base::JoinPath(workDirectory, "setup.1"), {installer, readme});
  parts.filesArchive = MakeArchive(base::JoinPath(workDirectory, "files.1"), {product});
  archive::TVornCompress reader(nullptr);
  reader.SetCompressedFile(base::JoinPath(workDirectory, "setup.1"));
  reader.ReadDirectory();
  parts.installerDataStart = reader.Headers().FileHeaders(0).DataStart;
  return parts;
}

Bytes SelfExtractingSetup(const TSetupParts& parts) {
  Bytes setup = parts.loader;
  const auto setupStart = static_cast<int32_t>(setup.size());
  setup.insert(setup.end(), parts.setupArchive.begin(), parts.setupArchive.end());
  const auto filesStart = static_cast<int32_t>(setup.size());
  setup.insert(setup.end(), parts.filesArchive.begin(), parts.filesArchive.end());
  // Both ends are inclusive, hence the minus one. With a loader of 1000 bytes, a setup.1 of 300
  // and a files.1 of 200, the trailer gets 1000 to 1299 and 1300 to 1499.
  const auto filesEnd = static_cast<int32_t>(setup.size()) - 1;
  const Bytes trailer = archive::SelfExtractTrailerBytes(
      archive::MakeSelfExtractTrailer(setupStart, filesStart - 1, filesStart, filesEnd));
  setup.insert(setup.end(), trailer.begin(), trailer.end());
  return setup;
}

Bytes SignedSetup(Bytes setup, size_t extra) {
  const auto security = archive::ReadPeSecurityDirectory(archive::TMemoryByteSource(setup));
  if (!security || security->entryOffset == 0)
    throw std::runtime_error("the loader has no security directory");
  // Rounds up to a multiple of 8: 1001 bytes become 1008, while 1008 stay 1008. The table start is
  // taken after the padding, so it is aligned.
  setup.resize((setup.size() + 7) / 8 * 8, 0);
  const uint64_t tableStart = setup.size();
  constexpr uint32_t kTableSize = 1536;
  setup.resize(setup.size() + kTableSize, 0x30);
  setup.resize(setup.size() + extra, 0x77);
  // Through a signed offset: the entry's position is 64-bit, an index of the 32-bit build is not.
  const auto entry = setup.begin() + static_cast<std::ptrdiff_t>(security->entryOffset);
  for (size_t i = 0; i < 4; ++i) {
    // The entry is two little-endian 32-bit values, file offset then size. 1536 is 0x600, so its
    // bytes are 00 06 00 00; the extra bytes are not counted in it.
    entry[static_cast<std::ptrdiff_t>(i)] = static_cast<uint8_t>(tableStart >> (8 * i));
    entry[static_cast<std::ptrdiff_t>(4 + i)] = static_cast<uint8_t>(kTableSize >> (8 * i));
  }
  return setup;
}

Bytes FloppyLoader(const Bytes& loader, const Bytes& setupArchive) {
  platform::TSha256 digest;
  digest.Add(setupArchive);
  // Only the size and digest of the archive go into the trailer; the archive itself is not
  // appended.
  const Bytes trailer = archive::FloppyLoaderTrailerBytes(
      archive::MakeFloppyLoaderTrailer(static_cast<int32_t>(setupArchive.size()), digest.Finish()));
  Bytes bytes = loader;
  bytes.insert(bytes.end(), trailer.begin(), trailer.end());
  return bytes;
}

TLoaderRun RunLoader(const std::string& setupFile, const std::vector<std::string>& arguments,
                     const std::string& errorFile) {
  // CreateProcessW may write into its command line, so the text is kept in a mutable string.
  std::wstring commandLine = base::Widen(loader::CommandLineOf(setupFile, arguments));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  HANDLE errors = INVALID_HANDLE_VALUE;
  if (!errorFile.empty()) {
    // TRUE makes the handle inheritable. The child receives it only because CreateProcessW is also
    // told to inherit handles, which happens just when an error file is open.
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    errors = CreateFileW(base::Widen(errorFile).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (errors == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot create " + errorFile);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdError = errors;
  }
  PROCESS_INFORMATION started{};
  const BOOL created =
      CreateProcessW(base::Widen(setupFile).c_str(), commandLine.data(), nullptr, nullptr,
                     errors != INVALID_HANDLE_VALUE, 0, nullptr, nullptr, &startup, &started);
  // The child holds its own inherited handle, so this one is closed whether or not the start
  // succeeded.
  if (errors != INVALID_HANDLE_VALUE) CloseHandle(errors);
  if (!created) throw std::runtime_error("cannot start " + setupFile);
  CloseHandle(started.hThread);
  TLoaderRun run;
  const bool ended = WaitFor([&] {
    if (WaitForSingleObject(started.hProcess, 0) == WAIT_OBJECT_0) return true;
    HWND box = MessageBoxOf(started.dwProcessId);
    // Once a message is stored, later polls only wait for the end: a box still closing is not
    // pressed twice, and a second box would stay unanswered until the bound runs out.
    if (box == nullptr || run.message) return false;
    auto [text, ok] = ReadBox(box);
    // Nothing is stored yet, so a box found without its OK button is read afresh on the next poll.
    if (ok == nullptr) return false;
    run.message = text;
    run.caption = WindowText(box);
    // Posted rather than sent, so the polling does not block on the box handling the click.
    PostMessageW(ok, BM_CLICK, 0, 0);
    return false;
  });
  if (!ended) {
    TerminateProcess(started.hProcess, 99);
    CloseHandle(started.hProcess);
    throw std::runtime_error(setupFile + " did not end within the bound" +
                             (run.message ? " after its box said: " + *run.message : std::string()));
  }
  DWORD status = 0;
  GetExitCodeProcess(started.hProcess, &status);
  CloseHandle(started.hProcess);
  run.exitStatus = status;
  return run;
}

std::vector<std::string> RecordValues(const std::string& recordFile, const std::string& key) {
  if (!WaitFor([&] { return base::FileExists(recordFile); })) {
    throw std::runtime_error("the installer wrote no record " + recordFile);
  }
  const std::string text = testsupport::ReadTextFile(recordFile);
  std::vector<std::string> values;
  const std::string prefix = key + "=";
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    // On a last line without a newline, end is npos and the count is huge; substr clips it to the
    // end of the text.
    const std::string line = text.substr(start, end - start);
    // The equals sign is part of the prefix, so key "arg" does not match a line "args=1".
    if (line.rfind(prefix, 0) == 0) values.push_back(line.substr(prefix.size()));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return values;
}

std::vector<std::string> DirectoryEntries(const std::string& directory) {
  std::vector<std::string> entries;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(base::Widen(directory + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return entries;
  // FindFirstFileW has already filled found, so the first entry is handled before the next is
  // asked for.
  do {
    const std::string name = base::Narrow(found.cFileName);
    if (name != "." && name != "..") entries.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace loadertest
