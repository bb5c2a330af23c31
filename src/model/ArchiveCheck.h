#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "archive/ArchiveManifest.h"
#include "base/FileStream.h"
#include "base/TextCompare.h"

namespace model {

// The check of the archives that an installation reads from outside "setup.exe" (downloaded net
// archives and "filelist.lst", archives beside the setup) against the manifest that the build put
// into "setup.1". A file is hashed once and then known by its path for as long as its size and
// time of last write stay; a file that changed is hashed again before it is read. Every failure
// raises IEArchiveCheck naming the file, the digest and size expected and those found.
class TArchiveCheck {
 public:
  explicit TArchiveCheck(archive::TArchiveManifest manifest) : manifest_(std::move(manifest)) {}

  // The file at path must be an archive listed under name (see TArchiveManifest::Matching) with
  // its size and digest.
  void Check(const std::string& path, const std::string& name);
  // Before an archive is read: a file checked already passes; one listed under name (when given
  // and listed) is checked as by Check; any other must have the size and digest of some listed
  // archive, such as a download of an earlier run that the installation record kept.
  void CheckBeforeReading(const std::string& path, const std::optional<std::string>& name);
  // The file extracted from the member stored under member of archivePath must have the size and
  // digest that the manifest lists for the member.
  void CheckMember(const std::string& extracted, const std::string& member, const std::string& archivePath);
  // The most bytes an archive listed under name may have (a name that more than one entry ends
  // in gives the largest); nothing when none is listed under it.
  std::optional<int64_t> ExpectedSize(const std::string& name) const;
  bool Lists(const std::string& name) const { return !manifest_.Matching(name).empty(); }

 private:
  bool CheckedAlready(const std::string& path) const;
  void Remember(const std::string& path);

  archive::TArchiveManifest manifest_;
  std::map<std::string, base::TFileStamp, base::TLessTextAscii> checked_;
};

// The entry of the manifest for the file at path, listed under name: its size and digest.
archive::TManifestEntry ListedArchive(const std::string& path, const std::string& name);

struct TListedFile {
  std::string path;
  std::string name;
};
// The entries for files, in their order, hashed on as many threads as the machine has processors:
// a build lists every member of its product, which on one thread took as long as a third of the
// compression. A file that cannot be read raises as ListedArchive does (the first such in order).
std::vector<archive::TManifestEntry> ListedArchives(const std::vector<TListedFile>& files);

// The manifest read from manifestPath; nothing when there is no such file. A damaged one raises
// IEArchiveCheck "The manifest of archives %s is damaged: ...".
std::optional<TArchiveCheck> LoadArchiveCheck(const std::string& manifestPath);

// The check of this process: the manifest that the loading program unpacked beside the program,
// read at the first call. nullptr without one: an installer started without the loading program
// has no "setup.1" and so no manifest, and reads nothing that a signature could vouch for; its
// archives are then not checked.
TArchiveCheck* ProcessArchiveCheck();
// Replaces the check of this process, as if its manifest had been read (nullptr: none), for the
// tests of what the installer does with it.
void SetProcessArchiveCheck(std::unique_ptr<TArchiveCheck> check);

// What the installer does before it reads an archive from outside the self-extracting setup: with
// a manifest, the check of CheckBeforeReading, named by the path relative to the setup's source
// directory when it lies there. Nothing for the self-extracting setup itself, nor for a file that
// does not exist (its reader reports that).
void CheckArchiveBeforeReading(const std::string& path);

// What the installer does with a member of its main archive read from outside the
// self-extracting setup (the volumes of a floppy set) once it is extracted, before the extracted
// file replaces anything: with a manifest, CheckMember. Nothing when the setup runs
// self-extracting, which carries the archive under its signature.
void CheckExtractedMember(const std::string& extracted, const std::string& member,
                          const std::string& archivePath);

// The size that a download of the archive listed under name may come to, for the net location to
// cap it at: nothing without a manifest; with one, a name that it does not list raises
// IEArchiveCheck before anything is fetched.
std::optional<int64_t> ExpectedDownloadSize(const std::string& name);
// With a manifest, Check of a download as soon as it ended; the caller deletes a file that fails.
void CheckDownload(const std::string& path, const std::string& name);

}  // namespace model
