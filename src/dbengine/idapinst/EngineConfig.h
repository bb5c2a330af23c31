#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The engine's configuration file, in the text format of our own engine installation library.
//
// The format. A configuration is a text file of lines ending in CR LF or LF, in the Windows ANSI
// code page. Blank lines and lines whose first non-blank character is ";" or "#" are comments.
// Every other line is a section heading or an entry:
//
//   [System]                  the engine's own settings (at most one such section)
//   [Driver <name>]           the settings of one local driver, e.g. [Driver PARADOX]
//   [SQL Link <name>]         the settings of one SQL Link, e.g. [SQL Link ORACLE]
//   [Alias <name>]            one database alias of the machine's users, e.g. [Alias ACCOUNTS]
//   <key> = <value>           an entry of the section above it
//
// Section kinds and names, and keys, compare without regard to ASCII case; blanks around names,
// keys and values are not part of them. An entry may have an empty value. Limits, each an error
// when passed: a file of at most 1 MiB, lines of at most 1024 bytes, names and keys of at most 64
// bytes, values of at most 255 bytes. A NUL byte, an entry before the first section, a
// section or key given twice, a heading of another kind and a line without "=" are errors too.
//
// Example:
//
//   ; Engine configuration
//   [System]
//   LANGUAGE = 0009
//   NET DIR = C:\NET
//
//   [Driver PARADOX]
//   TYPE = FILE
//
//   [SQL Link ORACLE]
//   DLL32 = SQLORA32.DLL
//
//   [Alias ACCOUNTS]
//   TYPE = PARADOX
//   PATH = C:\DATA\ACCOUNTS
namespace engineconfig {

// The error numbers the library's functions return. 0 is success.
enum TConfigError : int32_t {
  ceNone = 0,
  ceCannotRead = 1,   // the file does not exist or cannot be read
  ceTooLarge = 2,     // more than 1 MiB
  ceLineTooLong = 3,  // a line of more than 1024 bytes
  ceBadHeading = 4,   // a heading of an unknown kind, without a name, or unclosed
  ceEntryOutsideSection = 5,
  ceBadLine = 6,  // neither comment, heading nor "key = value"; or a NUL byte
  ceDuplicateSection = 7,
  ceDuplicateKey = 8,
  ceTooLong = 9,       // a name, key or value over its limit
  ceCannotWrite = 10,  // the result could not be written
  ceBadArgument = 11,  // a missing text or one of more than 255 bytes
  ceBadMode = 12,      // a merge mode the library does not know
};

inline constexpr size_t kMaxFileSize = 1024 * 1024;
inline constexpr size_t kMaxLineLength = 1024;
inline constexpr size_t kMaxNameLength = 64;
inline constexpr size_t kMaxValueLength = 255;

enum class TSectionKind { System, Driver, SQLLink, Alias };

struct TConfigEntry {
  std::string key;
  std::string value;
};

struct TConfigSection {
  TSectionKind kind = TSectionKind::System;
  std::string name;  // empty for the system section
  std::vector<TConfigEntry> entries;

  const TConfigEntry* Find(std::string_view key) const;
  // Replaces the value of key, or adds the entry at the end.
  void Set(const std::string& key, const std::string& value);
};

struct TEngineConfig {
  std::vector<TConfigSection> sections;

  TConfigSection* Find(TSectionKind kind, std::string_view name);
  const TConfigSection* Find(TSectionKind kind, std::string_view name) const;
  // The section, added at the end when missing.
  TConfigSection& Section(TSectionKind kind, const std::string& name);
};

struct TParseResult {
  TConfigError error = ceNone;
  int line = 0;  // the 1-based line of the error
  TEngineConfig config;
};

TParseResult ParseConfig(std::string_view text);
// The text of a configuration, as ParseConfig reads it back.
std::string FormatConfig(const TEngineConfig& config);

// The configuration that keeps every section and value of existing and adds what only added has:
// its missing sections (at the end) and the missing keys of sections both have.
TEngineConfig MergeConfigs(const TEngineConfig& existing, const TEngineConfig& added);

// The heading text of a section: "System", "Driver PARADOX", "SQL Link ORACLE", "Alias ACCOUNTS".
std::string SectionTitle(const TConfigSection& section);

}  // namespace engineconfig
