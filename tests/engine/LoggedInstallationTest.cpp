// The uninstaller's reading of the installation log: what each installation did, gathered once
// per file, value and count, and the lines it must not trust.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LoggedInstallation.h"
#include "model/InstallationLog.h"

namespace {

std::string Log(const std::vector<std::vector<std::string>>& lines) {
  std::string text = "# the installation log\r\n";
  for (const auto& fields : lines) text += model::LogLineText(fields) + "\r\n";
  return text;
}

// Made by the log's own writer, so a line that carries it can be rejected only for one of its
// other fields.
const std::string kTime = model::LogFileTime(0x01D9000011112222ULL);

TEST(InstallationLogTest, FieldsKeepTabsLineEndsAndPercentSignsThroughTheLine) {
  // The last field holds a real line end, a bare percent sign and the literal text %09. If percent
  // signs were not escaped themselves, that text would come back as a tab.
  const std::vector<std::string> fields{"value",
                                        "changed",
                                        "product",
                                        "HKEY_LOCAL_MACHINE\\Software\\A",
                                        "na\tme",
                                        "sz",
                                        "100%\r\nnext %09 line"};
  const std::string line = model::LogLineText(fields);
  EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(model::ParseLogLine(line), fields);
  // Two escapes cut short, a complete escape for a letter that needs none, and a bare carriage
  // return. Each makes the whole line unreadable.
  for (const std::string bad : {"a%", "a%2", "a%41b", "a\rb"}) {
    EXPECT_FALSE(model::ParseLogLine(bad)) << bad;
  }
  EXPECT_EQ(model::ParseLogFileTime(kTime), 0x01D9000011112222ULL);
  EXPECT_FALSE(model::ParseLogFileTime("01D9"));
}

TEST(LoggedInstallationTest, TheFirstInstallationTellsWhetherAFileWasThereAndTheLastWhatItLeft) {
  const engine::TLoggedInstallation installation = engine::ReadLoggedInstallation(Log({
      {"session", "install", "2026-12-18 10:00:00", "P"},
      {"directory", "created", "C:\\P"},
      {"file", "created", "product", "C:\\P\\a.dll", "10", kTime},
      {"file", "replaced", "engine", "C:\\Windows\\b.dll", "20", kTime, "1.0.0.0", "2020-01-01 00:00:00 UTC"},
      {"counter", "shared", "HKEY_LOCAL_MACHINE\\Software\\S", "C:\\P\\a.dll", "1"},
      {"server", "registered", "C:\\P\\a.dll", "dll"},
      {"counter", "engine", "HKEY_LOCAL_MACHINE\\Software\\E", "UseCount", "2"},
      {"value", "created", "engine", "HKEY_LOCAL_MACHINE\\Software\\E", "DLLPATH"},
      {"session", "install", "2026-12-18 11:00:00", "P"},
      {"directory", "created", "C:\\p"},
      {"file", "replaced", "product", "C:\\p\\A.DLL", "11", kTime, "", ""},
      {"file", "kept", "engine", "C:\\Windows\\b.dll", "20", kTime, "2.0", ""},
      {"counter", "shared", "HKEY_LOCAL_MACHINE\\Software\\S", "C:\\P\\a.dll", "2"},
      {"counter", "engine", "HKEY_LOCAL_MACHINE\\Software\\E", "UseCount", "3"},
      {"value", "changed", "engine", "HKEY_LOCAL_MACHINE\\Software\\E", "DLLPATH", "sz", "C:\\P"},
  }));
  // The message after the check is evaluated only when the check fails, so front() is not called
  // on an empty list.
  EXPECT_TRUE(installation.damagedLines.empty()) << installation.damagedLines.front();
  EXPECT_EQ(installation.sessions, 2);
  // The second session logged C:\p; paths are compared without regard to case and the first
  // spelling is kept.
  EXPECT_EQ(installation.directories, std::vector<std::string>{"C:\\P"});
  ASSERT_EQ(installation.files.size(), 2U);
  // The first session created a.dll with size 10 and the second replaced it as A.DLL with size 11.
  // The first line decides that no file was there before, the last one gives the size.
  const engine::TLoggedFile& a = installation.files[0];
  EXPECT_FALSE(a.existedBefore);
  ASSERT_TRUE(a.installed);
  EXPECT_EQ(a.installed->size, 11);
  EXPECT_EQ(a.server, "dll");
  // The first line for b.dll says replaced, so a file was there before the product came.
  EXPECT_TRUE(installation.files[1].existedBefore);
  EXPECT_EQ(installation.files[1].scope, "engine");
  ASSERT_EQ(installation.sharedCounts.size(), 1U);
  EXPECT_EQ(installation.sharedCounts[0].raises, 2);
  // Counts the log lines, not the logged values: the two lines carry 2 and 3, which is two raises.
  EXPECT_EQ(installation.engineCount.raises, 2);
  // The value as it was before the first installation is what goes back.
  ASSERT_EQ(installation.values.size(), 1U);
  // The second session's changed line holds C:\P, which the first installation had written itself,
  // so it must not replace the created entry.
  EXPECT_TRUE(installation.values[0].created);
}

TEST(LoggedInstallationTest, LinesThatNameWhatTheUninstallerMustNotTouchAreDamaged) {
  // Each record breaks one rule: paths that are relative, on a share, or hold .., a wildcard or a
  // stream; an unknown scope, action or kind; a bad size, time or count; a drive root; registry
  // places outside HKEY_LOCAL_MACHINE\Software, or that key itself.
  const std::vector<std::vector<std::string>> untrusted{
      {"file", "created", "product", "a.dll", "1", kTime},
      {"file", "created", "product", "\\\\server\\share\\a.dll", "1", kTime},
      {"file", "created", "product", "C:\\P\\..\\Windows\\a.dll", "1", kTime},
      {"file", "created", "product", "C:\\P\\*.dll", "1", kTime},
      {"file", "created", "product", "C:\\P\\a.dll:stream", "1", kTime},
      {"file", "created", "other", "C:\\P\\a.dll", "1", kTime},
      {"file", "moved", "product", "C:\\P\\a.dll", "1", kTime},
      {"file", "created", "product", "C:\\P\\a.dll", "-1", kTime},
      {"file", "created", "product", "C:\\P\\a.dll", "1", "yesterday"},
      {"directory", "created", "C:\\"},
      {"value", "created", "product", "HKEY_CURRENT_USER\\Software\\A", "x"},
      {"value", "created", "product", "HKEY_LOCAL_MACHINE\\System\\A", "x"},
      {"key", "created", "product", "HKEY_LOCAL_MACHINE\\Software\\"},
      {"counter", "shared", "HKEY_LOCAL_MACHINE\\Software\\S", "x", "many"},
      {"server", "registered", "C:\\P\\a.dll", "ocx"},
      {"config", "C:\\P\\idapi.cfg", "10", "short"},
      {"unknown"},
  };
  // Appended as raw text because the line writer would escape the percent sign and make the field
  // valid.
  std::string text = Log(untrusted) + "file\tcreated\tproduct\tC:\\P\\%zz\t1\t" + kTime + "\r\n";
  const engine::TLoggedInstallation installation = engine::ReadLoggedInstallation(text);
  EXPECT_EQ(installation.damagedLines.size(), untrusted.size() + 1);
  EXPECT_TRUE(installation.files.empty());
  EXPECT_TRUE(installation.values.empty());
  EXPECT_TRUE(installation.keys.empty());
  EXPECT_TRUE(installation.directories.empty());
  EXPECT_FALSE(installation.config);
  // Each names its line, counted from the first line of the file.
  EXPECT_EQ(installation.damagedLines.front().rfind("line 2: ", 0), 0U) << installation.damagedLines.front();
}

}  // namespace
