/*
 * Gives each file test a project in a temporary directory, with sources, archives and an
 * installer, and removes the traces that an install leaves in the registry. The registry helpers
 * read raw bytes and decode them here, and both the cleanup and the tests use them. A second group
 * of functions starts child programs over pipes, either to collect their output or to keep a file
 * in use from another process. The archive component is shared by the whole process, so it is
 * reset whenever an archive is made or a test ends.
 */
#include "FileFixture.h"

#include "base/WindowsApi.h"

#include <algorithm>

#include "archive/ArchiveComponent.h"
#include "archive/VornCompress.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/TextCompare.h"
#include "base/Unicode.h"
#include "model/StandardPathSpecifiers.h"
#include "platform/ShortPath.h"
#include "platform/SystemFolders.h"
#include "support/MultiString.h"

namespace filetest {

namespace {

constexpr const char* kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr const char* kSharedDllsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
constexpr const char* kHelpKey = "SOFTWARE\\Microsoft\\Windows\\Help";
constexpr const char* kSessionManager = "System\\CurrentControlSet\\Control\\Session Manager";
constexpr const char* kPendingRenames = "PendingFileRenameOperations";

// An empty prefix matches nothing. Otherwise an empty path would make the cleanup claim every
// value it looks at.
bool StartsWithText(const std::string& text, const std::string& prefix) {
  return !prefix.empty() && text.size() >= prefix.size() &&
         base::SameTextAscii(text.substr(0, prefix.size()), prefix);
}

// Needed beside StartsWithText because the paths in the list of pending renames carry a prefix in
// front of the drive. An empty part matches nothing here either.
bool ContainsText(const std::string& text, const std::string& part) {
  if (part.empty() || text.size() < part.size()) return false;
  for (size_t i = 0; i + part.size() <= text.size(); ++i) {
    if (base::SameTextAscii(text.substr(i, part.size()), part)) return true;
  }
  return false;
}

}  // namespace

// Returns a finished list, so callers can delete values while they go through it. Deleting during
// the enumeration would shift the indexes and skip entries. A key that cannot be opened gives an
// empty list.
std::vector<std::string> RegistryValueNames(HKEY root, const std::string& path) {
  std::vector<std::string> names;
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, base::Widen(path).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
  for (DWORD index = 0;; ++index) {
    // A value name has at most 16383 characters, so this holds the longest one and its terminator.
    wchar_t name[16384];
    // Has to be set again on each round, because the call replaces it with the length of the name
    // it found.
    DWORD length = 16384;
    if (RegEnumValueW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.push_back(base::Narrow(std::wstring(name, length)));
  }
  RegCloseKey(key);
  return names;
}

namespace {

void DeleteValue(HKEY root, const std::string& path, const std::string& name) {
  RegDeleteKeyValueW(root, base::Widen(path).c_str(), base::Widen(name).c_str());
}

// Asks for the size first and for the data second. The flags limit the accepted type, so a value
// of another type gives nullopt just as a missing one does.
std::optional<std::vector<BYTE>> RawValue(HKEY root, const std::string& path, const std::string& name,
                                          DWORD flags) {
  DWORD size = 0;
  const std::wstring widePath = base::Widen(path);
  const std::wstring wideName = base::Widen(name);
  if (RegGetValueW(root, widePath.c_str(), wideName.c_str(), flags, nullptr, nullptr, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::vector<BYTE> data(size);
  if (RegGetValueW(root, widePath.c_str(), wideName.c_str(), flags, nullptr, data.data(), &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  // The second call reports how much it really wrote, which can be less than the size announced
  // before.
  data.resize(size);
  return data;
}

}  // namespace

std::string BesideTestProgram(const std::string& name) {
  return base::ExtractFilePath(platform::ProgramFilePath()) + name;
}

void TRecordingGroup::DoInformationEventControl(model::TInstallContainer* sender, int32_t eventCode,
                                                base::TPersistent* po) {
  // Recorded before the event is passed on, so it is in the list even if a handler throws.
  events.push_back(eventCode);
  model::TInstallFileGroup::DoInformationEventControl(sender, eventCode, po);
}

// Leaves out the three progress codes, so a test can compare the order of events without depending
// on how often progress is reported.
std::vector<int32_t> WithoutStatus(const std::vector<int32_t>& events) {
  std::vector<int32_t> kept;
  std::copy_if(events.begin(), events.end(), std::back_inserter(kept), [](int32_t code) {
    return code != model::ieInstallStatus && code != model::ieCompressStatus && code != model::ieCopyStatus;
  });
  return kept;
}

FileTest::FileTest() : owner_(std::make_unique<base::TComponent>(nullptr)) {
  model::CreateStandardSpecifiers(nullptr, owner_.get(), true);
  installer_ = new model_test::TTestInstaller(owner_.get());
  installer_->SetName("Install1");
  installer_->SetDestDir(DestDir());
  installer_->SetArchiveFile(ArchivePath());
  installer_->SetSourceDir(temp_.Path());
  installer_->SetProductName(kProductName);
  group_ = new TRecordingGroup(owner_.get());
  group_->SetName("Group1");
  group_->SetContainer(installer_);
  // Keeps the file name with each percentage, so the progress of several files can be told apart.
  group_->OnStatus = [this](model::TCustomInstallFile* file, int32_t filePercent, int32_t) {
    group_->percents.emplace_back(file->FileName(), filePercent);
  };
  // Source and SourceCopy write into this directory and do not create it.
  base::ForceDirectories(Path("src"));
}

FileTest::~FileTest() {
  // The helpers go first, while the temporary directory and the shared component still exist. The
  // registry is cleaned last, when no helper is left that could add to it.
  owner_.reset();
  // The shared component must not keep a directory of an archive that is gone.
  archive::ArchiveComponent().SetCompressedFile(std::string());
  RemoveRegistryEntries();
}

// Keys that belong to the test alone are deleted whole. In the keys shared with the system only
// the values that refer to this test's temporary directory are removed.
void FileTest::RemoveRegistryEntries() const {
  const std::wstring uninstall = base::Widen(std::string(kUninstallKey) + kProductName);
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, uninstall.c_str());
  RegDeleteKeyW(HKEY_LOCAL_MACHINE, uninstall.c_str());
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, base::Widen(kServersKey).c_str());
  RegDeleteKeyW(HKEY_LOCAL_MACHINE, base::Widen(kServersKey).c_str());

  const std::string longTemp = temp_.Path();
  // An entry may hold the path in its short form, which the long name would not match.
  const std::string shortTemp = platform::ShortPathName(longTemp);
  const auto belongs = [&](const std::string& text) {
    return StartsWithText(text, longTemp) || StartsWithText(text, shortTemp);
  };
  // Here the path is the name of the value, while in the help key below it is the content.
  for (const std::string& name : RegistryValueNames(HKEY_LOCAL_MACHINE, kSharedDllsKey)) {
    if (belongs(name)) DeleteValue(HKEY_LOCAL_MACHINE, kSharedDllsKey, name);
  }
  for (const std::string& name : RegistryValueNames(HKEY_LOCAL_MACHINE, kHelpKey)) {
    if (belongs(RegistryString(HKEY_LOCAL_MACHINE, kHelpKey, name).value_or(std::string()))) {
      DeleteValue(HKEY_LOCAL_MACHINE, kHelpKey, name);
    }
  }

  // Only this test's renames go; others that the prefix has scheduled meanwhile stay.
  const auto pending = RawValue(HKEY_LOCAL_MACHINE, kSessionManager, kPendingRenames, RRF_RT_REG_MULTI_SZ);
  if (!pending) return;
  const std::vector<std::string> entries = support::DecodeMultiString(*pending);
  std::vector<BYTE> kept;
  // The list holds pairs of source and target, so the loop moves by two and keeps or drops both
  // together. Only the source decides. An empty target, which means deletion, is kept as it is.
  for (size_t i = 0; i + 1 < entries.size(); i += 2) {
    if (ContainsText(entries[i], longTemp) || ContainsText(entries[i], shortTemp)) continue;
    for (size_t k : {i, i + 1}) {
      // Writes each text as UTF-16 with its terminator, low byte first: "A" becomes 41 00 00 00 in
      // hexadecimal.
      for (char16_t unit : base::Utf8ToUtf16(entries[k]) + u'\0') {
        kept.push_back(static_cast<BYTE>(unit & 0xFF));
        kept.push_back(static_cast<BYTE>(unit >> 8));
      }
    }
  }
  // With no pair left the value is removed, not stored as an empty list.
  if (kept.empty()) {
    DeleteValue(HKEY_LOCAL_MACHINE, kSessionManager, kPendingRenames);
  } else {
    // The list itself ends with one more terminator after that of the last text.
    kept.insert(kept.end(), {0, 0});
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, base::Widen(kSessionManager).c_str(),
                    base::Widen(kPendingRenames).c_str(), REG_MULTI_SZ, kept.data(),
                    static_cast<DWORD>(kept.size()));
  }
}

std::string FileTest::Source(const std::string& name, const std::string& content) {
  const std::string path = Path("src\\" + name);
  testsupport::WriteTextFile(path, content);
  return path;
}

std::string FileTest::SourceCopy(const std::string& fixture, const std::string& name) {
  const std::string path = Path("src\\" + name);
  // An existing file is replaced. A failed copy is recorded but does not stop the test, and the
  // path is returned in either case.
  EXPECT_TRUE(CopyFileW(base::Widen(BesideTestProgram(fixture)).c_str(), base::Widen(path).c_str(), FALSE))
      << fixture;
  return path;
}

model::TInstallFile* FileTest::AddFile(const std::string& name, const std::string& sourcePath) {
  model::TInstallFile* file = model::TInstallFile::CreateInContainer(owner_.get(), group_, sourcePath);
  file->SetName(name);
  return file;
}

// Stores each source under the unique id of its file, which is how the archive is searched later.
// The first file overwrites whatever is at the path and the others are added. An empty list writes
// no archive.
void FileTest::MakeArchive(const std::string& archivePath, const std::vector<model::TInstallFile*>& files) {
  archive::TVornCompress compressor(nullptr);
  compressor.SetCompressedFile(archivePath);
  bool first = true;
  for (model::TInstallFile* file : files) {
    compressor.SetFilesToProcess({file->SourceFile()});
    compressor.Compress(first ? archive::TlzhCommand::lzcOverwrite : archive::TlzhCommand::lzcOnlyAdd,
                        file->UniqueID());
    first = false;
  }
  // A directory that the shared component read before belongs to the archive that was there.
  archive::ArchiveComponent().SetCompressedFile(std::string());
}

// Tells a missing value from an empty one: the first gives nullopt, the second an empty string.
// The text ends at the first terminator, and a single byte left over at the end is ignored.
std::optional<std::string> RegistryString(HKEY root, const std::string& path, const std::string& name) {
  const auto data = RawValue(root, path, name, RRF_RT_REG_SZ);
  if (!data) return std::nullopt;
  std::u16string text;
  for (size_t i = 0; i + 1 < data->size(); i += 2) {
    const auto unit = static_cast<char16_t>((*data)[i] | ((*data)[i + 1] << 8));
    if (unit == u'\0') break;
    text += unit;
  }
  return base::Utf16ToUtf8(text);
}

std::optional<uint32_t> RegistryNumber(HKEY root, const std::string& path, const std::string& name) {
  const auto data = RawValue(root, path, name, RRF_RT_REG_DWORD);
  if (!data || data->size() != 4) return std::nullopt;
  // The bytes are stored lowest first, so 01 02 00 00 gives 1 + 2 * 256 = 513. The top byte is
  // made unsigned before it is shifted, as the shift could otherwise run into the sign bit.
  return static_cast<uint32_t>((*data)[0] | ((*data)[1] << 8) | ((*data)[2] << 16)) |
         (static_cast<uint32_t>((*data)[3]) << 24);
}

void SetRegistryNumber(HKEY root, const std::string& path, const std::string& name, uint32_t value) {
  const DWORD data = value;
  // A failed assertion leaves only this function, and the calling test goes on.
  ASSERT_EQ(RegSetKeyValueW(root, base::Widen(path).c_str(), base::Widen(name).c_str(), REG_DWORD, &data,
                            sizeof data),
            ERROR_SUCCESS);
}

void SetRegistryString(HKEY root, const std::string& path, const std::string& name,
                       const std::string& value) {
  const std::wstring text = base::Widen(value);
  ASSERT_EQ(RegSetKeyValueW(root, base::Widen(path).c_str(), base::Widen(name).c_str(), REG_SZ, text.c_str(),
                            static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
}

std::vector<std::pair<std::string, std::string>> PendingRenames() {
  std::vector<std::pair<std::string, std::string>> pairs;
  const auto data = RawValue(HKEY_LOCAL_MACHINE, kSessionManager, kPendingRenames, RRF_RT_REG_MULTI_SZ);
  if (!data) return pairs;
  const std::vector<std::string> entries = support::DecodeMultiString(*data);
  for (size_t i = 0; i + 1 < entries.size(); i += 2) pairs.emplace_back(entries[i], entries[i + 1]);
  return pairs;
}

namespace {

// A pipe whose one end the child inherits.
struct TPipe {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  // Both ends are created inheritable, then the one that stays with the parent is taken back. If
  // the child inherited the write end of its own input as well, that input would never come to an
  // end.
  bool Create(bool childReads) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    if (!CreatePipe(&read, &write, &inheritable, 0)) return false;
    SetHandleInformation(childReads ? write : read, HANDLE_FLAG_INHERIT, 0);
    return true;
  }
};

// Clears the handle after closing it, so a second call does nothing.
void CloseIfOpen(HANDLE& handle) {
  if (handle != nullptr) CloseHandle(handle);
  handle = nullptr;
}

// Ends when no write end is open any more, so the caller must have closed its own copy before.
std::string ReadAll(HANDLE pipe) {
  std::string output;
  char buffer[256];
  DWORD read = 0;
  while (ReadFile(pipe, buffer, sizeof buffer, &read, nullptr) && read > 0) output.append(buffer, read);
  return output;
}

// The first line a program writes (without its line end); it keeps running.
std::string ReadLine(HANDLE pipe) {
  std::string line;
  char c = 0;
  DWORD read = 0;
  // Reads one byte at a time, because a larger read could wait for more output from a program that
  // keeps running. If the pipe ends first, the text so far is returned.
  while (ReadFile(pipe, &c, 1, &read, nullptr) && read == 1 && c != '\n') {
    if (c != '\r') line += c;
  }
  return line;
}

// Returns the process handle, which the caller must close, or null if the start failed. Errors and
// normal output go into the same pipe.
HANDLE StartWithPipes(const std::string& program, const std::string& arguments, HANDLE input, HANDLE output) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input != nullptr ? input : GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = output;
  startup.hStdError = output;
  PROCESS_INFORMATION process{};
  // The program is quoted because its path may contain spaces. The string must be writable, since
  // CreateProcessW may change it.
  std::wstring commandLine = base::Widen("\"" + program + "\" " + arguments);
  if (!CreateProcessW(base::Widen(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      nullptr, &startup, &process)) {
    return nullptr;
  }
  CloseHandle(process.hThread);
  return process.hProcess;
}

}  // namespace

std::string RunProgram(const std::string& program, const std::string& arguments, DWORD& exitCode) {
  // Stays in place when the program could not be started.
  exitCode = 0xFFFFFFFF;
  TPipe output;
  if (!output.Create(false)) return std::string();
  HANDLE process = StartWithPipes(program, arguments, nullptr, output.write);
  // The child has its own copy now. With this one still open, ReadAll would wait forever.
  CloseIfOpen(output.write);
  if (process == nullptr) {
    CloseIfOpen(output.read);
    return std::string();
  }
  // Read before waiting: a child that fills the pipe stops until someone reads, and would never
  // end.
  const std::string text = ReadAll(output.read);
  CloseIfOpen(output.read);
  WaitForSingleObject(process, INFINITE);
  GetExitCodeProcess(process, &exitCode);
  CloseHandle(process);
  return text;
}

TFileHolder::TFileHolder(const std::string& path) {
  // Starting the holder is the test's precondition, not what it checks: a start that a loaded
  // machine lets fail is tried again, and the last failure is kept for the test's message.
  for (int attempt = 0; attempt < 3 && !holding_; ++attempt) {
    // Gives the machine a moment before the second and the third attempt.
    if (attempt > 0) Sleep(200);
    TPipe input;
    TPipe output;
    if (!input.Create(true) || !output.Create(false)) {
      failure_ = "no pipe for the holder";
      continue;
    }
    process_ = StartWithPipes(BesideTestProgram("model_file_holder.exe"), "\"" + path + "\"", input.read,
                              output.write);
    CloseIfOpen(input.read);
    CloseIfOpen(output.write);
    // Kept open for as long as the file is to be held. The destructor closes it before it waits
    // for the process to end.
    input_ = input.write;
    // Waits until the holder has written its line or ended, so the file is known to be held when
    // the constructor returns with holding_ set.
    const std::string line = process_ != nullptr ? ReadLine(output.read) : std::string();
    CloseIfOpen(output.read);
    holding_ = line == "held";
    if (holding_) break;
    failure_ = process_ == nullptr ? "the holder could not be started" : "the holder said \"" + line + "\"";
    CloseIfOpen(input_);
    if (process_ != nullptr) {
      DWORD exitCode = 0;
      // With its input closed the holder gets five seconds to end, so that its exit code can go
      // into the message. After that it is terminated.
      if (WaitForSingleObject(process_, 5000) == WAIT_OBJECT_0 && GetExitCodeProcess(process_, &exitCode)) {
        failure_ += " and ended with " + std::to_string(exitCode);
      } else {
        TerminateProcess(process_, 1);
      }
      CloseHandle(process_);
      // Leaves nothing for the destructor to wait for if this was the last attempt.
      process_ = nullptr;
    }
  }
}

TFileHolder::~TFileHolder() {
  CloseIfOpen(input_);
  if (process_ == nullptr) return;
  // Waits so that the file is released before the test goes on, and terminates a holder that has
  // not ended after ten seconds.
  if (WaitForSingleObject(process_, 10000) != WAIT_OBJECT_0) TerminateProcess(process_, 1);
  CloseHandle(process_);
}

}  // namespace filetest
