/*
 * Turns configuration text into sections of entries and back, and merges two such configurations.
 * ParseConfig cuts the text into lines and passes each to ParseLine, which adds to the last
 * section of the result and records names in TSeenNames; the first error ends the parse. Names
 * keep their spelling in the model, while lookups ignore ASCII case, either through SameText or
 * through lower-case keys in hash sets and maps. Both ways must fold case alike, or parsing,
 * merging and Find would disagree on what is a duplicate.
 */
#include "dbengine/idapinst/EngineConfig.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace engineconfig {

namespace {

bool SameText(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal takes its length from a alone and would run
  // past a shorter b. Only A to Z are folded, so the result does not depend on the locale and
  // bytes above 127 must match exactly.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// What tells sections apart: the kind and the caseless name.
std::string SectionIdentity(TSectionKind kind, std::string_view name) {
  // The kind is one leading digit, so equal names of different kinds stay apart: driver ORACLE
  // gives "1oracle", SQL Link ORACLE "2oracle".
  return static_cast<char>('0' + static_cast<int>(kind)) + LowerCase(name);
}

// The sections and the keys of the open section seen so far, by identity, so that a duplicate is
// found at once: comparing each line with all before it makes a file of many short lines cost
// billions of comparisons. A section never opens again (a duplicate is an error), so only the
// last one's keys are kept.
struct TSeenNames {
  std::unordered_set<std::string> sections;
  std::unordered_set<std::string> keysOfLastSection;
};

bool StartsWithText(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

// Reads a heading's inside ("System", "Driver X", "SQL Link X", "Alias X") into section.
TConfigError ParseHeading(std::string_view inside, TConfigSection& section) {
  // Trimming comes first, so "[Driver ]" becomes "Driver", no longer matches the prefix with its
  // blank, and ends as ceBadHeading.
  inside = TrimBlanks(inside);
  std::string_view name;
  if (SameText(inside, "System")) {
    section.kind = TSectionKind::System;
  } else if (StartsWithText(inside, "Driver ")) {
    section.kind = TSectionKind::Driver;
    name = TrimBlanks(inside.substr(7));
  } else if (StartsWithText(inside, "SQL Link ")) {
    section.kind = TSectionKind::SQLLink;
    name = TrimBlanks(inside.substr(9));
  } else if (StartsWithText(inside, "Alias ")) {
    section.kind = TSectionKind::Alias;
    name = TrimBlanks(inside.substr(6));
  } else {
    return ceBadHeading;
  }
  if (section.kind != TSectionKind::System && name.empty()) return ceBadHeading;
  if (name.size() > kMaxNameLength) return ceTooLong;
  section.name = std::string(name);
  return ceNone;
}

TConfigError ParseLine(std::string_view line, TEngineConfig& config, TSeenNames& seen) {
  // Both checks run on the untrimmed line, so they also apply to comments, and surrounding blanks
  // count toward the length.
  if (line.find('\0') != std::string_view::npos) return ceBadLine;
  if (line.size() > kMaxLineLength) return ceLineTooLong;
  line = TrimBlanks(line);
  if (line.empty() || line.front() == ';' || line.front() == '#') return ceNone;
  if (line.front() == '[') {
    if (line.back() != ']') return ceBadHeading;
    TConfigSection section;
    // A lone "[" has failed the test above, so the line holds at least two characters here and the
    // subtraction cannot wrap.
    if (const TConfigError error = ParseHeading(line.substr(1, line.size() - 2), section); error != ceNone) {
      return error;
    }
    if (!seen.sections.insert(SectionIdentity(section.kind, section.name)).second) return ceDuplicateSection;
    seen.keysOfLastSection.clear();
    config.sections.push_back(std::move(section));
    return ceNone;
  }
  // The first "=" splits the line, so a value may hold more of them: "A = b=c" gives key "A" and
  // value "b=c".
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return ceBadLine;
  if (config.sections.empty()) return ceEntryOutsideSection;
  const std::string_view key = TrimBlanks(line.substr(0, equals));
  const std::string_view value = TrimBlanks(line.substr(equals + 1));
  if (key.empty()) return ceBadLine;
  if (key.size() > kMaxNameLength || value.size() > kMaxValueLength) return ceTooLong;
  if (!seen.keysOfLastSection.insert(LowerCase(key)).second) return ceDuplicateKey;
  config.sections.back().entries.push_back({std::string(key), std::string(value)});
  return ceNone;
}

}  // namespace

// The pointer refers into entries, so adding an entry may invalidate it.
const TConfigEntry* TConfigSection::Find(std::string_view key) const {
  for (const TConfigEntry& entry : entries) {
    if (SameText(entry.key, key)) return &entry;
  }
  return nullptr;
}

// An existing entry keeps its place and the spelling of its key; only the value changes. Length
// limits are not checked here, only when text is parsed.
void TConfigSection::Set(const std::string& key, const std::string& value) {
  for (TConfigEntry& entry : entries) {
    if (SameText(entry.key, key)) {
      entry.value = value;
      return;
    }
  }
  entries.push_back({key, value});
}

TConfigSection* TEngineConfig::Find(TSectionKind kind, std::string_view name) {
  for (TConfigSection& section : sections) {
    if (section.kind == kind && SameText(section.name, name)) return &section;
  }
  return nullptr;
}

const TConfigSection* TEngineConfig::Find(TSectionKind kind, std::string_view name) const {
  // Casting away const is sound because the other overload only reads; the result is const again
  // on return.
  return const_cast<TEngineConfig*>(this)->Find(kind, name);
}

// The reference lasts only until sections grows, since a further push_back may move the elements.
TConfigSection& TEngineConfig::Section(TSectionKind kind, const std::string& name) {
  if (TConfigSection* section = Find(kind, name)) return *section;
  sections.push_back(TConfigSection{kind, name, {}});
  return sections.back();
}

TParseResult ParseConfig(std::string_view text) {
  TParseResult result;
  if (text.size() > kMaxFileSize) {
    result.error = ceTooLarge;
    return result;
  }
  TSeenNames seen;
  int number = 0;
  // A final line without a line feed is still parsed, while a line feed at the very end starts no
  // extra line: "a\nb" and "a\nb\n" both give two lines.
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number;
    if (const TConfigError error = ParseLine(line, result.config, seen); error != ceNone) {
      result.error = error;
      result.line = number;
      // Sections parsed before the error are dropped, so a failed result never carries half a
      // configuration.
      result.config = TEngineConfig();
      return result;
    }
    start = end + 1;
  }
  return result;
}

std::string SectionTitle(const TConfigSection& section) {
  switch (section.kind) {
    case TSectionKind::System:
      return "System";
    case TSectionKind::Driver:
      return "Driver " + section.name;
    case TSectionKind::SQLLink:
      return "SQL Link " + section.name;
    case TSectionKind::Alias:
      break;
  }
  return "Alias " + section.name;
}

// Comments of a parsed file are not in the model and so are lost on rewriting. An empty value
// leaves "KEY = " with a trailing blank, which parsing trims off again.
std::string FormatConfig(const TEngineConfig& config) {
  std::string text = "; Engine configuration\r\n";
  for (const TConfigSection& section : config.sections) {
    text += "\r\n[" + SectionTitle(section) + "]\r\n";
    for (const TConfigEntry& entry : section.entries) text += entry.key + " = " + entry.value + "\r\n";
  }
  return text;
}

TEngineConfig MergeConfigs(const TEngineConfig& existing, const TEngineConfig& added) {
  TEngineConfig merged = existing;
  // Looked up by identity for the same reason as in reading: both may hold many sections.
  std::unordered_map<std::string, size_t> sectionIndex;
  // The map holds positions rather than pointers, because sections appended below may move the
  // vector's elements. For a repeated identity emplace keeps the first position, the same section
  // Find would return.
  for (size_t i = 0; i < merged.sections.size(); ++i) {
    sectionIndex.emplace(SectionIdentity(merged.sections[i].kind, merged.sections[i].name), i);
  }
  for (const TConfigSection& section : added.sections) {
    // The position offered is the one push_back fills next: with two sections in merged, a new one
    // is recorded as 2. If the identity is known, emplace changes nothing and found leads to the
    // section already there.
    const auto [found, isNew] =
        sectionIndex.emplace(SectionIdentity(section.kind, section.name), merged.sections.size());
    if (isNew) {
      merged.sections.push_back(section);
      continue;
    }
    TConfigSection& target = merged.sections[found->second];
    std::unordered_set<std::string> keys;
    for (const TConfigEntry& entry : target.entries) keys.insert(LowerCase(entry.key));
    for (const TConfigEntry& entry : section.entries) {
      // The insert both tests and records the key, so a key already in the target keeps its value,
      // and one repeated within the added section is taken once.
      if (keys.insert(LowerCase(entry.key)).second) target.entries.push_back(entry);
    }
  }
  return merged;
}

}  // namespace engineconfig
