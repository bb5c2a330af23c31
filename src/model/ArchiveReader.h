#pragma once

#include <string>

#include "archive/VornCompress.h"

namespace model {

// The component that reads an archive other than the installer's own. One is kept for each such
// archive for the whole process, so that the files of a container, looked up and extracted one
// after another, do not each read the archive's whole directory again (which made an installation
// quadratic in the number of members). When the archive changed on disk (another size or time of
// last write: a download replaced it), its directory is read again. Events are wired by the caller
// before each use and cleared after it, as for the shared component. With a manifest of archives,
// the archive is checked against it first (CheckArchiveBeforeReading).
archive::TVornCompress& ArchiveReaderFor(const std::string& archivePath);

// Closes the archives that the shared component and the kept readers hold open between
// extractions (SetKeepSourceOpen), so that they can be deleted or replaced.
void CloseKeptArchiveSources();

}  // namespace model
