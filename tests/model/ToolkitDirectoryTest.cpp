// FindToolkitDirectory against the real registry of the test prefix.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SavedRegistryValue.h"
#include "model/InstallContainer.h"
#include "model/ModelErrors.h"
#include "support/TempDirectory.h"

namespace {

constexpr const char* kMissing = "Cannot find the the Tarvenic directory on the VCL library search path";

TEST(ToolkitDirectoryTest, TheFirstSearchPathEntryWithTheMarkerFileIsTheToolkitDirectory) {
  // Saves the user's own search path before the cases overwrite it, and restores it at the end of
  // the test.
  treetest::TSavedRegistryValue searchPath(HKEY_CURRENT_USER, "Software\\Tarvenic\\Library", "SearchPath");
  testsupport::TempDirectory plain;
  testsupport::TempDirectory first;
  testsupport::TempDirectory second;
  // The marker files are empty, since their presence alone marks a directory. The directory plain
  // gets none.
  testsupport::WriteTextFile(first / "QR7T42.TXT", "");
  testsupport::WriteTextFile(second / "QR7T42.TXT", "");

  struct TCase {
    std::optional<std::string> value;
    std::string found;
  };
  // Entries are trimmed and lose a trailing backslash before they are returned. In the fourth case
  // plain is passed over for lack of a marker, and first wins because it stands before second; the
  // fifth turns their order round.
  const TCase cases[] = {
      {std::nullopt, ""},
      {"   ", ""},
      {plain.Path() + ";C:\\nowhere", ""},
      {" " + plain.Path() + ";" + first.Path() + "\\;" + second.Path() + " ", first.Path()},
      {second.Path() + "\\ ; " + first.Path(), second.Path()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.value.value_or("(no value)"));
    if (c.value) {
      searchPath.SetString(*c.value);
    } else {
      searchPath.Delete();
    }
    // With false a failed search returns an empty string; with true the same search raises
    // IENoTarvenicPath. A successful one gives the same directory either way.
    EXPECT_EQ(model::FindToolkitDirectory(false), c.found);
    if (c.found.empty()) {
      try {
        model::FindToolkitDirectory(true);
        ADD_FAILURE() << "no error";
      } catch (const model::IENoTarvenicPath& error) {
        EXPECT_EQ(error.Message(), kMissing);
      }
    } else {
      EXPECT_EQ(model::FindToolkitDirectory(true), c.found);
    }
  }
}

}  // namespace
