#include "platform/WindowsVersion.h"

#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include "RegistryTestKey.h"
#include "base/Paths.h"
#include "base/Unicode.h"
#include "platform/OwnedHandle.h"
#include "platform/SystemFolders.h"

namespace {

TEST(WindowsVersionTest, PlatformAndVersionGiveTheFamily) {
  struct TCase {
    uint32_t platformId, major, minor;
    int family;
  };
  for (const TCase& c :
       {TCase{VER_PLATFORM_WIN32s, 3, 10, 0}, TCase{VER_PLATFORM_WIN32_WINDOWS, 4, 0, 1},
        TCase{VER_PLATFORM_WIN32_WINDOWS, 4, 10, 1}, TCase{VER_PLATFORM_WIN32_NT, 3, 51, 3},
        TCase{VER_PLATFORM_WIN32_NT, 3, 5, 3}, TCase{VER_PLATFORM_WIN32_NT, 3, 10, 2},
        TCase{VER_PLATFORM_WIN32_NT, 4, 0, 2}, TCase{VER_PLATFORM_WIN32_NT, 6, 1, 2},
        TCase{VER_PLATFORM_WIN32_NT, 10, 0, 2}, TCase{VER_PLATFORM_WIN32_NT, 13, 5, 3}, TCase{3, 1, 0, 4}}) {
    EXPECT_EQ(platform::WindowsVersionOf(c.platformId, c.major, c.minor), c.family)
        << c.platformId << " " << c.major << "." << c.minor;
  }
}

// Runs the probe with Wine told to report version to it ("" for Wine's default) and returns what
// it printed. Wine reads the setting when a process starts, so the probe's key is removed again as
// soon as the probe has run. (Wine itself makes the AppDefaults key above it for every process.)
std::string ProbeWindowsVersion(const std::string& version) {
  const std::string probe = base::ExtractFilePath(platform::ProgramFilePath()) + "platform_version_probe.exe";
  const std::string probeKey = "Software\\Wine\\AppDefaults\\platform_version_probe.exe";
  if (!version.empty()) platformtest::SetStringValue(HKEY_CURRENT_USER, probeKey, "Version", version);

  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  EXPECT_TRUE(CreatePipe(&readEnd, &writeEnd, &inheritable, 0));
  platform::TOwnedHandle reader(readEnd), writer(writeEnd);
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process{};
  std::wstring commandLine = base::Widen("\"" + probe + "\"");
  const BOOL started = CreateProcessW(base::Widen(probe).c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                      0, nullptr, nullptr, &startup, &process);
  EXPECT_TRUE(started) << probe;
  std::string output;
  if (started) {
    platform::TOwnedHandle processHandle(process.hProcess), threadHandle(process.hThread);
    writer.Reset();  // so that the read below ends with the probe
    char buffer[64];
    DWORD read = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr) && read > 0) output.append(buffer, read);
    WaitForSingleObject(process.hProcess, INFINITE);
  }

  RegDeleteTreeW(HKEY_CURRENT_USER, base::Widen(probeKey).c_str());
  RegDeleteKeyW(HKEY_CURRENT_USER, base::Widen(probeKey).c_str());
  EXPECT_FALSE(platformtest::KeyPresent(HKEY_CURRENT_USER, probeKey));
  return output;
}

// Wine's version setting is the system's own version, which compatibility settings on Windows
// leave as it is: both the family the program is told and the system's family follow it.
TEST(WindowsVersionTest, FamilyOfTheVersionWineReports) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"win95", "1 1"}, {"win98", "1 1"}, {"nt351", "3 3"}, {"nt40", "2 2"}, {"win31", "0 0"}, {"", "2 2"}};
  for (const auto& [version, family] : cases) {
    EXPECT_EQ(ProbeWindowsVersion(version), family) << (version.empty() ? "default" : version);
  }
}

}  // namespace
