#include <cstdio>
#include <string>

#include "ArchiveOptions.h"
#include "Commands.h"
#include "CountingStream.h"
#include "SetupFile.h"

namespace setuparc {

void VerifyCommand(const std::vector<std::string>& arguments) {
  const TArguments args(arguments, {}, {"--offset"});
  args.ExpectPositional(1, 1);
  for (const TArchiveTarget& target : ArchiveTargets(args)) {
    archive::TVornCompress component(nullptr);
    OpenTarget(component, target);
    const std::vector<std::string> members = MemberNames(component);
    // Members are inflated into streams that only count, so nothing is written; Extract checks
    // each size against its header.
    int64_t total = 0;
    component.CreateTarget = [&total](const std::string&) -> std::unique_ptr<base::TStream> {
      return std::make_unique<TCountingStream>(total);
    };
    component.SetFilesToProcess(members);
    component.Extract();
    const std::string prefix = target.name.empty() ? "" : target.name + ": ";
    std::printf("%s%s members, %s bytes: OK\n", prefix.c_str(), std::to_string(members.size()).c_str(),
                std::to_string(total).c_str());
  }
}

}  // namespace setuparc
