/*
 * Compresses the files named on the command line into one archive. The arguments are parsed and
 * checked first, then handed to a compression component as settings, and the closing Compress call
 * works from them.
 */
#include <limits>
#include <string>

#include "CommandLine.h"
#include "Commands.h"
#include "archive/VornCompress.h"

namespace setuparc {

namespace {

archive::TCompressionLevel Level(const std::string& name) {
  if (name == "none") return archive::TCompressionLevel::colNone;
  if (name == "fastest") return archive::TCompressionLevel::colFastest;
  if (name == "default") return archive::TCompressionLevel::colDefault;
  if (name == "max") return archive::TCompressionLevel::colMax;
  throw EUsage("Unknown level \"" + name + "\" (none, fastest, default or max)");
}

}  // namespace

void AddCommand(const std::vector<std::string>& arguments) {
  const TArguments args(arguments, {"--append"}, {"--level", "--id"});
  args.ExpectPositional(2, std::numeric_limits<size_t>::max());
  archive::TVornCompress component(nullptr);
  component.SetCompressedFile(args.Positional()[0]);
  component.SetCompressionLevel(Level(args.Value("--level", "max")));
  // Number has already limited the id to the range of int32_t, so the cast cannot change it;
  // without --id it is 0.
  const auto id = static_cast<int32_t>(
      args.Number("--id", 0, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  // The first positional argument is the archive, so the files start at the second, which
  // ExpectPositional has made sure exists.
  component.SetFilesToProcess({args.Positional().begin() + 1, args.Positional().end()});
  component.Compress(
      args.Flag("--append") ? archive::TlzhCommand::lzcOnlyAdd : archive::TlzhCommand::lzcOverwrite, id);
}

}  // namespace setuparc
