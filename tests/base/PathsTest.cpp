/*
 * Runs one table of paths through the five extracting functions and a second one through
 * ChangeFileExt. The rows cover drive, network, relative and empty paths with either kind of
 * slash, and the results are compared as exact strings.
 */
#include "base/Paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One path and each of its parts.
struct TPathCase {
  std::string path;
  std::string name;
  // Runs up to and including the last separator or drive colon, so filePath followed by name gives
  // back the path in each row.
  std::string filePath;
  std::string dir;
  // Starts at the last dot of the name and includes it. A dot in a directory does not count, so
  // C:\dir.d\file has no extension.
  std::string ext;
  std::string drive;
};

TEST(PathsTest, PartsOfPaths) {
  const TPathCase cases[] = {
      {"C:\\dir\\file.txt", "file.txt", "C:\\dir\\", "C:\\dir", ".txt", "C:"},
      {"C:\\file.txt", "file.txt", "C:\\", "C:\\", ".txt", "C:"},
      {"C:file.txt", "file.txt", "C:", "C:", ".txt", "C:"},
      {"C:", "", "C:", "C:", "", "C:"},
      {"C:\\", "", "C:\\", "C:\\", "", "C:"},
      {"file.txt", "file.txt", "", "", ".txt", ""},
      {"", "", "", "", "", ""},
      {"\\file", "file", "\\", "\\", "", ""},
      {"dir/sub/file.tar.gz", "file.tar.gz", "dir/sub/", "dir/sub", ".gz", ""},
      {"C:\\dir.d\\file", "file", "C:\\dir.d\\", "C:\\dir.d", "", "C:"},
      {"C:\\dir\\", "", "C:\\dir\\", "C:\\dir", "", "C:"},
      {"C:\\dir\\\\file", "file", "C:\\dir\\\\", "C:\\dir\\\\", "", "C:"},
      {"file.", "file.", "", "", ".", ""},
      {".profile", ".profile", "", "", ".profile", ""},
      {"\\\\server\\share\\dir\\f.exe", "f.exe", "\\\\server\\share\\dir\\", "\\\\server\\share\\dir", ".exe",
       "\\\\server\\share"},
      {"\\\\server\\share\\f.exe", "f.exe", "\\\\server\\share\\", "\\\\server\\share", ".exe",
       "\\\\server\\share"},
      {"\\\\server\\share", "share", "\\\\server\\", "\\\\server", "", "\\\\server\\share"},
      {"\\\\server\\", "", "\\\\server\\", "\\\\server", "", "\\\\server"},
      {"\\\\server", "server", "\\\\", "\\\\", "", "\\\\server"},
      {"//server/share/f", "f", "//server/share/", "//server/share", "", "//server/share"},
      {"D:\\Установка\\файл.ТХТ", "файл.ТХТ", "D:\\Установка\\", "D:\\Установка", ".ТХТ", "D:"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(base::ExtractFileName(c.path), c.name) << c.path;
    EXPECT_EQ(base::ExtractFilePath(c.path), c.filePath) << c.path;
    EXPECT_EQ(base::ExtractFileDir(c.path), c.dir) << c.path;
    EXPECT_EQ(base::ExtractFileExt(c.path), c.ext) << c.path;
    EXPECT_EQ(base::ExtractFileDrive(c.path), c.drive) << c.path;
  }
}

TEST(PathsTest, ChangeFileExtReplacesOrAppendsTheExtensionOfTheName) {
  struct TCase {
    std::string path;
    std::string extension;
    std::string expected;
  };
  // Only the last extension is replaced, so archive.tar.gz with .zip becomes archive.tar.zip; an
  // empty extension removes it, and a name without one gets the new text appended.
  const TCase cases[] = {
      {"C:\\TEMP\\bat1A.tmp", ".bat", "C:\\TEMP\\bat1A.bat"},
      {"files.1", ".2", "files.2"},
      {"setup", ".1", "setup.1"},
      {"C:\\dir.d\\file", ".1", "C:\\dir.d\\file.1"},
      {"archive.tar.gz", ".zip", "archive.tar.zip"},
      {"file.txt", "", "file"},
      {"file.", ".x", "file.x"},
      {"", ".1", ".1"},
      {"C:", ".1", "C:.1"},
  };
  for (const auto& c : cases) EXPECT_EQ(base::ChangeFileExt(c.path, c.extension), c.expected) << c.path;
}

}  // namespace
