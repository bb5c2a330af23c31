/*
 * Connects parsed command-line arguments to an archive component: one helper chooses the file and
 * offset to read, and the other, called after that, collects the member names found there.
 */
#include "ArchiveOptions.h"

#include <cstdint>
#include <limits>

namespace setuparc {

void OpenArchive(archive::TVornCompress& component, const TArguments& arguments) {
  component.SetCompressedFile(arguments.Positional().at(0));
  component.SetOffset(
      static_cast<int32_t>(arguments.Number("--offset", 0, 0, std::numeric_limits<int32_t>::max())));
}

std::vector<std::string> MemberNames(archive::TVornCompress& component) {
  std::vector<std::string> names;
  for (int i = 0; i < component.FileCount(); ++i)
    names.push_back(component.Headers().FileHeaders(i).FileName);
  return names;
}

}  // namespace setuparc
