/*
 * Checks loading a DLL, looking up its procedures and giving it up again. A library is loaded from
 * the program's directory, from the system directory or by a full path. FindProcedure answers a
 * missing procedure with null, while Procedure raises an error that names it.
 */
#include "platform/Library.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <typeinfo>

#include "base/FileStream.h"
#include "base/Paths.h"
#include "platform/SystemFolders.h"
#include "platform/Win32Error.h"

namespace {

using platform::TLibrary;

TEST(LibraryTest, LoadsFromTheProgramDirectoryAndCallsAProcedure) {
  TLibrary library = TLibrary::FromProgramDirectory("platform_test_library.dll");
  EXPECT_EQ(library.Path(), base::ExtractFilePath(platform::ProgramFilePath()) + "platform_test_library.dll");
  // The type given here must match the exported function exactly, since the lookup knows only its
  // name.
  const auto addSeven = library.ProcedureAs<int32_t (*)(int32_t)>("AddSeven");
  EXPECT_EQ(addSeven(35), 42);
  EXPECT_EQ(library.FindProcedure("Missing"), nullptr);

  // Moving hands the loaded library over and leaves the source unloaded. After Free a lookup gives
  // null, just as for a missing name.
  TLibrary moved = std::move(library);
  EXPECT_FALSE(library.IsLoaded());  // NOLINT(bugprone-use-after-move): the moved-from state is defined
  EXPECT_TRUE(moved.IsLoaded());
  moved.Free();
  EXPECT_FALSE(moved.IsLoaded());
  EXPECT_EQ(moved.FindProcedure("AddSeven"), nullptr);
}

TEST(LibraryTest, LoadsFromTheSystemDirectory) {
  const TLibrary library = TLibrary::FromSystemDirectory("version.dll");
  EXPECT_EQ(library.Path(), platform::SystemFolder() + "\\version.dll");
  EXPECT_NE(library.Procedure("GetFileVersionInfoSizeW"), nullptr);
}

TEST(LibraryTest, FailuresNameTheLibraryAndTheProcedure) {
  const TLibrary library = TLibrary::FromSystemDirectory("version.dll");
  try {
    library.Procedure("MergeCfg");
    FAIL() << "no error";
  } catch (const platform::EWin32Error& e) {
    EXPECT_EQ(e.ErrorCode(), static_cast<uint32_t>(ERROR_PROC_NOT_FOUND));
    EXPECT_EQ(e.Message(), "Cannot find the procedure MergeCfg in \"" + library.Path() + "\". " +
                               base::SystemErrorText(ERROR_PROC_NOT_FOUND));
  }

  const std::string missing = platform::SystemFolder() + "\\IDAPINST.DLL";
  try {
    TLibrary absent(missing);
    FAIL() << "no error";
  } catch (const platform::EWin32Error& e) {
    EXPECT_EQ(e.ErrorCode(), static_cast<uint32_t>(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(e.Message(),
              "Cannot load the library \"" + missing + "\". " + base::SystemErrorText(ERROR_MOD_NOT_FOUND));
  }
}

TEST(LibraryTest, OnlyFullPathsAreLoaded) {
  // What each of these names depends on the search order, the current directory or the current
  // drive; "C:version.dll", for instance, is relative to the current directory of drive C.
  for (const char* path :
       {"version.dll", "system32\\version.dll", "\\windows\\system32\\version.dll", "C:version.dll", ""}) {
    try {
      TLibrary library(path);
      ADD_FAILURE() << "loaded " << path;
    } catch (const base::EAPIRoutines& e) {
      // The handler would also catch derived classes, so the exact type is compared.
      EXPECT_EQ(typeid(e), typeid(base::EAPIRoutines));
      EXPECT_EQ(e.Message(),
                std::string("Cannot load the library \"") + path + "\": it is not named by a full path");
    }
  }
  // Forward slashes and a lower-case drive letter still make a full path.
  for (const char* path : {"C:\\windows\\system32\\version.dll", "c:/windows/system32/version.dll"}) {
    EXPECT_TRUE(platform::IsFullPath(path)) << path;
    EXPECT_TRUE(TLibrary(path).IsLoaded()) << path;
  }
  EXPECT_TRUE(platform::IsFullPath("\\\\server\\share\\x.dll"));
  // Two backslashes must be followed by a server name; here a third one stands in its place.
  EXPECT_FALSE(platform::IsFullPath("\\\\\\x.dll"));
}

}  // namespace
