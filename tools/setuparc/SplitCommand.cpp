#include <limits>
#include <string>

#include "ArchiveOptions.h"
#include "Commands.h"
#include "archive/CappedStream.h"
#include "base/FileStream.h"

namespace setuparc {

void SplitCommand(const std::vector<std::string>& arguments) {
  const TArguments args(arguments, {}, {"--volume-size", "--name", "--offset"});
  args.ExpectPositional(2, 2);
  const int64_t volumeSize = args.Number("--volume-size", -1, 1, std::numeric_limits<int32_t>::max());
  if (volumeSize < 0) throw EUsage("Option --volume-size is required");
  archive::TVornCompress component(nullptr);
  OpenArchive(component, args);
  const std::string& directory = args.Positional()[1];
  base::ForceDirectories(directory);
  // Every volume is a disk of the chosen size: a write comes up short when it is full.
  component.CreateVolume = [volumeSize](const std::string& fileName) -> std::unique_ptr<base::TStream> {
    return std::make_unique<archive::TCappedStream>(
        std::make_unique<base::TFileStream>(fileName, base::TFileOpenMode::fmCreate), volumeSize);
  };
  // The next disk goes into the same directory.
  component.OnNewDisk = [](archive::TVornCompress&, int, std::string&) {};
  component.CopyToVolumes(directory, args.Value("--name", "files.1"));
}

}  // namespace setuparc
