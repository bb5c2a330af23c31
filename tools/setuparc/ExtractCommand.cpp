#include <cstdio>
#include <limits>
#include <string>

#include "ArchiveOptions.h"
#include "Commands.h"

namespace setuparc {

namespace {

archive::TOverwriteType Overwrite(const std::string& name) {
  if (name == "always") return archive::TOverwriteType::owAlways;
  if (name == "never") return archive::TOverwriteType::owNever;
  if (name == "version") return archive::TOverwriteType::owVersion;
  if (name == "date") return archive::TOverwriteType::owDate;
  if (name == "versiondate") return archive::TOverwriteType::owVersionDate;
  throw EUsage("Unknown overwrite rule \"" + name + "\" (always, never, version, date or versiondate)");
}

}  // namespace

void ExtractCommand(const std::vector<std::string>& arguments) {
  const TArguments args(arguments, {}, {"--offset", "--overwrite"});
  args.ExpectPositional(2, std::numeric_limits<size_t>::max());
  archive::TVornCompress component(nullptr);
  OpenArchive(component, args);
  component.SetExtractDirectory(args.Positional()[1]);
  component.SetOverwrite(Overwrite(args.Value("--overwrite", "always")));
  std::vector<std::string> members(args.Positional().begin() + 2, args.Positional().end());
  if (members.empty()) members = MemberNames(component);
  component.SetFilesToProcess(members);
  component.Extract();
}

}  // namespace setuparc
