/*
 * Builds a small component tree under one owner: the standard path specifiers first, then the
 * installer named Install1, then the groups and files a test asks for. The helpers share that
 * owner, while SetContainer places each added one in the install hierarchy separately.
 */
#include "ContainerFixture.h"

#include "model/StandardPathSpecifiers.h"

namespace model_test {

ContainerTest::ContainerTest() : owner_(std::make_unique<base::TComponent>(nullptr)) {
  model::CreateStandardSpecifiers(nullptr, owner_.get(), true);
  installer_ = new TTestInstaller(owner_.get());
  installer_->SetName("Install1");
}

ContainerTest::~ContainerTest() = default;

TProbeGroup* ContainerTest::AddGroup(model::TInstallContainer* container, const std::string& name) {
  auto* group = new TProbeGroup(owner_.get());
  group->SetName(name);
  group->SetContainer(container);
  return group;
}

model::TInstallFile* ContainerTest::AddFile(model::TFileContainer* container, const std::string& name,
                                            int64_t size, const std::string& fileName,
                                            const std::string& sourceDir) {
  auto* file = new model::TInstallFile(owner_.get());
  file->SetName(name);
  file->SetIncludeFromDir(sourceDir);
  // An empty fileName falls back to the component name, so a file named Own gets the source
  // C:\source\Own.txt.
  file->SetFileName(fileName.empty() ? name + ".txt" : fileName);
  file->SetContainer(container);
  file->SetSize(size);
  return file;
}

}  // namespace model_test
