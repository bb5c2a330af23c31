/*
 * Checks that a file move can be put off until the next restart, by reading the registry value in
 * which Windows lists such moves. That value is shared by the whole machine and holds strings in
 * pairs, a source followed by its destination. The tests therefore search for the pair that names
 * their own temporary directory instead of expecting a certain list, and the fixture removes that
 * pair after each test.
 */
#include "platform/DelayedMove.h"

#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include "RegistryTestKey.h"
#include "base/FileStream.h"
#include "base/Unicode.h"
#include "platform/Win32Error.h"
#include "support/MultiString.h"
#include "support/TempDirectory.h"

namespace {

constexpr const char* kSessionManager = "System\\CurrentControlSet\\Control\\Session Manager";
constexpr const char* kPendingRenames = "PendingFileRenameOperations";

// An absent value reads as an empty list, so the loops over pairs do not run.
std::vector<std::string> ReadMultiString(const std::optional<platformtest::TRawValue>& value) {
  return value ? support::DecodeMultiString(value->data) : std::vector<std::string>();
}

// The pending renames of the prefix: this test's pair is taken out again afterwards, leaving
// whatever others have scheduled meanwhile.
class DelayedMoveTest : public ::testing::Test {
 protected:
  void TearDown() override {
    const auto value = platformtest::GetRawValue(HKEY_LOCAL_MACHINE, kSessionManager, kPendingRenames);
    if (!value) return;
    std::vector<uint8_t> kept;
    const std::vector<std::string> entries = ReadMultiString(value);
    // A pair is kept or dropped as a whole, judged by its source alone. Writing the bound as i + 1
    // < size keeps an empty list or an unpaired last entry from being read past the end; size - 1
    // would wrap around for an empty list.
    for (size_t i = 0; i + 1 < entries.size(); i += 2) {
      if (entries[i].find(directory_.Path()) != std::string::npos) continue;
      for (size_t k : {i, i + 1}) {
        // Each string goes back with its terminator as UTF-16, low byte first: "A" becomes the
        // bytes 41 00, followed by 00 00.
        for (char16_t unit : base::Utf8ToUtf16(entries[k]) + u'\0') {
          kept.push_back(static_cast<uint8_t>(unit & 0xFF));
          kept.push_back(static_cast<uint8_t>(unit >> 8));
        }
      }
    }
    if (kept.empty()) {
      platformtest::DeleteRawValue(HKEY_LOCAL_MACHINE, kSessionManager, kPendingRenames);
    } else {
      // A REG_MULTI_SZ list ends with one more UTF-16 zero after the terminator of its last
      // string.
      kept.insert(kept.end(), {0, 0});
      platformtest::SetRawValue(HKEY_LOCAL_MACHINE, kSessionManager, kPendingRenames, REG_MULTI_SZ, kept);
    }
  }

  // Its path marks the pairs that belong to the test. As a member it outlives TearDown, which
  // still needs that path.
  testsupport::TempDirectory directory_;
};

TEST_F(DelayedMoveTest, TheMoveIsRecordedToReplaceTheDestination) {
  const std::string source = directory_ / "bat1A.tmp";
  const std::string destination = directory_ / "IDAPI32.DLL";
  testsupport::WriteTextFile(source, "new");
  testsupport::WriteTextFile(destination, "old, in use");
  platform::MoveFileAtRestart(source, destination);

  const auto entries =
      ReadMultiString(platformtest::GetRawValue(HKEY_LOCAL_MACHINE, kSessionManager, kPendingRenames));
  bool found = false;
  for (size_t i = 0; i + 1 < entries.size(); i += 2) {
    if (entries[i] != "\\??\\" + source) continue;
    found = true;
    // "!" marks a move that replaces an existing destination.
    EXPECT_EQ(entries[i + 1], "!\\??\\" + destination);
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(testsupport::ReadTextFile(destination), "old, in use");  // nothing moves before the restart
}

TEST_F(DelayedMoveTest, AMoveThatCannotBeScheduledNamesBothFiles) {
  // The system records moves of files that do not exist yet; an empty name it refuses.
  const std::string source;
  const std::string destination = directory_ / "IDAPI32.DLL";
  try {
    platform::MoveFileAtRestart(source, destination);
    FAIL() << "no error";
  } catch (const platform::EWin32Error& e) {
    EXPECT_EQ(e.Message(), "Cannot schedule the move of \"" + source + "\" to \"" + destination +
                               "\" at the next restart. " +
                               base::SystemErrorText(static_cast<int>(e.ErrorCode())));
  }
}

}  // namespace
