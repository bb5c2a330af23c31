#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "archive/FileHeader.h"
#include "archive/FileStats.h"
#include "base/TextCompare.h"

namespace base {
class TStream;
class TStringList;
}  // namespace base

namespace archive {

// The directory of an archive: its entries in order, every one of them valid, and the layout flag.
class TFileHeaders {
 public:
  int Count() const { return static_cast<int>(headers_.size()); }
  // The entry at index; EVornCompress "%d is an invalid TFileHeader index in
  // TFileHeaders.GetFileHeaders" outside 0..Count-1.
  TFileHeader& FileHeaders(int index);
  const TFileHeader& FileHeaders(int index) const;
  // Appends a valid entry; EVornCompress "Tried to add an invalid file header" for another.
  void Add(std::unique_ptr<TFileHeader> header);
  void Clear();

  // False: the chained layout; true: the directory-first layout of volume sets.
  bool Spanned() const { return spanned_; }
  void SetSpanned(bool spanned) { spanned_ = spanned; }

  // The position of the first entry whose FileName equals the first field of line (the text
  // before the first ";") without regard to case (ASCII letters), or -1. An installation looks up
  // every member of a directory of thousands: the names are indexed as the entries come.
  int IndexOfName(std::string_view line) const;

  // Reads the directory of the archive at byte offset of stream, following the NextHeader chain.
  // Raises EVornCompress: "Could not read the file header count for the compressed file", or the
  // header message of TFileHeader for a directory that the stream cannot hold (a count beyond its
  // size, a chain that leads back or out of it, an unreadable entry); entries read before a
  // failure stay.
  void LoadFromStream(base::TStream& stream, int64_t offset);
  // Writes the preamble at position 0 and, in the directory-first layout, every entry after it
  // (setting each NextHeader to the position after it). The chained layout writes each header
  // beside its data instead.
  void SaveToStream(base::TStream& stream);
  // Writes the preamble alone, declaring count entries: the chained layout after each entry
  // added, so that the archive on disk declares the entries written so far.
  void SavePreamble(base::TStream& stream, int32_t count) const;

  // Clears the running totals of stats and sets its sizes and ratio from the whole directory.
  void ComputeTotals(TlzhFileStats& stats) const;
  // The same over the first count entries.
  void ComputeTotals(TlzhFileStats& stats, int count) const;

  // Adds an entry made by AssignFromFile for each line, numbered from 1; without append, the
  // directory is cleared first.
  void AddFiles(const std::vector<std::string>& lines, bool append);
  // Appends one such entry for line, with that number.
  void AddFile(const std::string& line, int32_t number);

 private:
  void CheckIndex(int index) const;

  std::vector<std::unique_ptr<TFileHeader>> headers_;
  bool spanned_ = false;
  // The first position of each name, over the first indexed_ entries.
  mutable std::map<std::string, int, base::TLessTextAscii> firstByName_;
  mutable size_t indexed_ = 0;
};

}  // namespace archive
