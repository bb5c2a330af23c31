#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/FileStream.h"

namespace model {

// The installation log: the setup's own account of what an installation did, for an
// administrator to read and for the uninstaller to undo. UTF-8, one action a line, its fields
// separated by tabs; a second installation of the product appends to it.
//
//   session   install|continue          <local time>  <product name>
//   directory created                   <path>
//   file      created|replaced|postponed|kept  <scope> <path> <size> <write time>
//                                       [<old version> <old date>]
//   value     created|changed           <scope> <key> <name> [<old kind> <old data>]
//   key       created                   <scope> <key>
//   counter   shared|engine             <key> <name> <count after>
//   server    registered                <path> dll|exe
//   help      <file path>               <key> <name>
//   config    <path>                    <size> <SHA-256>
//
// A replaced, postponed or kept file has the version and date of the file that was there; size
// and write time are those of the file now there (for "postponed": of the new file that the
// restart moves in). The scope names what a file or setting belongs to: "product", or a component that other
// products share and that keeps its own use count ("engine"). Keys are written as
// "HKEY_LOCAL_MACHINE\..."; write times are Windows file times in hexadecimal. A field escapes
// "%", tab, carriage return and line feed as %25, %09, %0D and %0A.

inline constexpr const char* kProductScope = "product";
inline constexpr const char* kEngineScope = "engine";
inline constexpr const char* kInstallationLogName = "Install.log";

// The text of a line with these fields, without its line end.
std::string LogLineText(const std::vector<std::string>& fields);
// The fields of a line (its line end already removed); nothing for a line that is not a log
// line: an escape that is not one of the four.
std::optional<std::vector<std::string>> ParseLogLine(std::string_view line);

class TInstallationLog {
 public:
  TInstallationLog() = default;
  TInstallationLog(const TInstallationLog&) = delete;
  TInstallationLog& operator=(const TInstallationLog&) = delete;
  ~TInstallationLog();

  // Appends from now on to each of these files, created when missing. Raises EFileStreamError
  // naming the file that cannot be opened; the files opened before stay open.
  void Open(const std::vector<std::string>& paths);
  void Close();
  bool IsOpen() const { return !files_.empty(); }
  // One line into every file, at once: a run that is killed keeps what it did up to there.
  // Nothing happens while no file is open. Raises EFileStreamError naming the file that cannot
  // take it.
  void Write(const std::vector<std::string>& fields);

 private:
  struct TLogFile {
    std::string path;
    std::unique_ptr<base::TFileStream> stream;
  };
  std::vector<TLogFile> files_;
};

// The log of the running installation, closed unless an installation runs.
TInstallationLog& InstallationLog();

// A file time as the log writes it, and back; nothing for a field that is not one.
std::string LogFileTime(uint64_t fileTime);
std::optional<uint64_t> ParseLogFileTime(std::string_view text);

// Creates directory and every missing directory above it, as base::ForceDirectories does, and
// logs each directory it created.
bool ForceLoggedDirectories(const std::string& directory);

}  // namespace model
