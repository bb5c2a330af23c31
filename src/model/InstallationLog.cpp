/*
 * Turns a list of fields into one tab-separated line and back, and appends such lines to several
 * files at once. Write builds the line with LogLineText and hands the same bytes to each stream
 * that Open placed in files_. ForceLoggedDirectories reports through the one process-wide log that
 * InstallationLog returns, so its lines go nowhere until that log is opened.
 */
#include "model/InstallationLog.h"

#include "base/WindowsApi.h"

#include <charconv>
#include <cstdio>

#include "base/Exceptions.h"
#include "base/Paths.h"
#include "base/Strings.h"

namespace model {

namespace {

constexpr char kSeparator = '\t';

// The percent sign has to be escaped along with the separators: otherwise a field that really
// contains the text %09 would come back as a tab.
void AppendEscaped(std::string& text, std::string_view field) {
  for (const char c : field) {
    switch (c) {
      case '%':
        text += "%25";
        break;
      case '\t':
        text += "%09";
        break;
      case '\r':
        text += "%0D";
        break;
      case '\n':
        text += "%0A";
        break;
      default:
        text += c;
    }
  }
}

std::optional<char> Unescaped(std::string_view code) {
  if (code == "25") return '%';
  if (code == "09") return '\t';
  if (code == "0D") return '\r';
  if (code == "0A") return '\n';
  return std::nullopt;
}

}  // namespace

std::string LogLineText(const std::vector<std::string>& fields) {
  std::string text;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) text += kSeparator;
    AppendEscaped(text, fields[i]);
  }
  return text;
}

std::optional<std::vector<std::string>> ParseLogLine(std::string_view line) {
  std::vector<std::string> fields(1);
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == kSeparator) {
      fields.emplace_back();
    } else if (c == '%') {
      // Both code characters must lie inside the line: for the line %09, i is 0 and 2 < 3 holds,
      // while %0 gives 2 < 2 and the line is refused.
      const std::optional<char> unescaped =
          i + 2 < line.size() ? Unescaped(line.substr(i + 1, 2)) : std::nullopt;
      if (!unescaped) return std::nullopt;
      fields.back() += *unescaped;
      i += 2;
    } else if (c == '\r' || c == '\n') {
      return std::nullopt;
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

TInstallationLog::~TInstallationLog() = default;

void TInstallationLog::Open(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    std::unique_ptr<base::TFileStream> stream;
    if (base::FileExists(path)) {
      stream = std::make_unique<base::TFileStream>(path, base::TFileOpenMode::fmOpenReadWrite,
                                                   base::TFileShareMode::fmShareDenyWrite);
      // The old content stays, so the position has to move to the end or new lines would overwrite
      // the first ones.
      stream->Seek(0, base::TSeekOrigin::soEnd);
    } else {
      stream = std::make_unique<base::TFileStream>(path, base::TFileOpenMode::fmCreateNew,
                                                   base::TFileShareMode::fmShareDenyWrite);
    }
    files_.push_back({path, std::move(stream)});
  }
}

void TInstallationLog::Close() {
  files_.clear();
}

void TInstallationLog::Write(const std::vector<std::string>& fields) {
  if (files_.empty()) return;
  const std::string line = LogLineText(fields) + "\r\n";
  for (TLogFile& file : files_) {
    if (file.stream->Write(line.data(), line.size()) != line.size()) {
      throw base::EFileStreamError("Cannot write to the installation log %s. %s",
                                   {file.path, base::SystemErrorText(static_cast<int>(GetLastError()))});
    }
  }
}

TInstallationLog& InstallationLog() {
  static TInstallationLog log;
  return log;
}

std::string LogFileTime(uint64_t fileTime) {
  char text[17] = {};
  std::snprintf(text, sizeof text, "%016llX", fileTime);
  return text;
}

std::optional<uint64_t> ParseLogFileTime(std::string_view text) {
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // Exactly 16 digits are required, so the padding zeros count; the end check refuses text where
  // the conversion stopped early.
  if (text.size() != 16 || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool ForceLoggedDirectories(const std::string& directory) {
  // Collected before anything is made, because afterwards new and old directories look alike. With
  // C:\A present, C:\A\B\C yields C:\A\B\C and then C:\A\B.
  std::vector<std::string> missing;
  for (std::string path = base::RemoveBackslash(directory); !path.empty() && !base::DirectoryExists(path);) {
    missing.push_back(path);
    const std::string parent = base::RemoveBackslash(base::ExtractFileDir(path));
    // Without this stop, a missing path that is its own parent would loop forever.
    if (parent == path) break;
    path = parent;
  }
  const bool made = base::ForceDirectories(directory);
  // Runs backwards so that parents are logged before their children, and looks at each directory
  // again so that a partly failed creation still logs what was made.
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (base::DirectoryExists(*it)) InstallationLog().Write({"directory", "created", *it});
  }
  return made;
}

}  // namespace model
