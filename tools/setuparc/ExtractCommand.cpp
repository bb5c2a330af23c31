/*
 * Unpacks members of a plain archive, or of each archive inside a self-extracting setup, into a
 * directory. The targets are worked out first, and each one then gets its own component, which is
 * opened, configured and run in turn.
 */
#include <cstdio>
#include <limits>
#include <string>

#include "ArchiveOptions.h"
#include "Commands.h"
#include "SetupFile.h"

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
  // An unknown overwrite rule is reported here, before the archive file is looked at.
  const archive::TOverwriteType overwrite = Overwrite(args.Value("--overwrite", "always"));
  const std::vector<TArchiveTarget> targets = ArchiveTargets(args);
  const std::vector<std::string> named(args.Positional().begin() + 2, args.Positional().end());
  // Only archives from a setup have a name, and ArchiveTargets returns at least one target, so
  // checking the first is enough.
  const bool setup = !targets.front().name.empty();
  if (setup && !named.empty()) {
    throw EUsage("Members are named in one archive: give a self-extracting setup's archive with --offset");
  }
  for (const TArchiveTarget& target : targets) {
    archive::TVornCompress component(nullptr);
    OpenTarget(component, target);
    // Each archive of a setup into a directory of its own name: both may hold the same names.
    component.SetExtractDirectory(setup ? args.Positional()[1] + "/" + target.name : args.Positional()[1]);
    component.SetOverwrite(overwrite);
    // With no members named, all of them are extracted. Their names come from this target's own
    // directory, so OpenTarget has to come first.
    component.SetFilesToProcess(named.empty() ? MemberNames(component) : named);
    component.Extract();
  }
}

}  // namespace setuparc
