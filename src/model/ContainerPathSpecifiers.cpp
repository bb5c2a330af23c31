// The specifiers that resolve through the component's container: its archive file and its
// destination.
#include "base/ClassBuilder.h"
#include "base/Exceptions.h"
#include "base/Format.h"
#include "base/Strings.h"
#include "model/FileContainer.h"
#include "model/FileRelated.h"
#include "model/ModelErrors.h"
#include "model/StandardPathSpecifiers.h"

namespace model {

namespace {

// Lets the error messages be built for a null component, which shows as an empty name.
std::string NameOf(const base::TComponent* component) {
  return component != nullptr ? component->Name() : std::string();
}

// component as an install object with a container; raises IEPathSpecifier otherwise.
TInstallContainer& ContainerOf(base::TComponent* component, const std::string& specifierName,
                               const char* noContainerFormat) {
  // The cast gives null both for a null component and for one of another class, so the two cases
  // share the first error.
  auto* object = dynamic_cast<TInstallObject*>(component);
  const std::string name = NameOf(component);
  if (object == nullptr) {
    throw IEPathSpecifier("%s must be a %s to use the %s path specifier",
                          {name, "TInstallObject", specifierName});
  }
  // The format comes from the caller and must have exactly one %s, for the component's name.
  if (object->Container() == nullptr) throw IEPathSpecifier(noContainerFormat, {name});
  return *object->Container();
}

// Both texts are passed to ContainerOf as noContainerFormat.
constexpr const char* kNoContainerForArchive =
    "Cannot use ddContainerArchiveFile for %s unless you assign a Container";
constexpr const char* kNoContainerForDestDir =
    "Cannot use ddContainerDestDir for %s unless you assign a Container";

}  // namespace

// The default name set here is also what Validate passes to ContainerOf as the specifier's name in
// its error text.
TpsContainerArchiveFile::TpsContainerArchiveFile(base::TComponent* owner) : TStandardPathSpecifier(owner) {
  SetDefaultName("psContainerArchiveFile");
}

const base::TClassInfo& TpsContainerArchiveFile::StaticClassInfo() {
  // Built once, at the first call. The builder asks for the parent's class information, so that
  // exists before this one is finished.
  static const base::TClassInfo info =
      base::TClassBuilder<TpsContainerArchiveFile>("TpsContainerArchiveFile",
                                                   &TStandardPathSpecifier::StaticClassInfo())
          .Creatable()
          .Build();
  return info;
}

void TpsContainerArchiveFile::Validate(base::TComponent* component) {
  TInstallContainer& container = ContainerOf(component, DefaultName(), kNoContainerForArchive);
  // Having a container is not enough: the archive path comes from GetArchiveFilePath, which Expand
  // calls through TFileRelated.
  if (dynamic_cast<TFileRelated*>(&container) == nullptr) {
    throw IEPathSpecifier(
        "Cannot use the ddContainerArchiveFile path specifier for %s because the Container is not a "
        "TFileRelated descendant",
        {NameOf(component)});
  }
}

std::string TpsContainerArchiveFile::GetDescription() {
  return "Path to the archive file of the container";
}

std::string TpsContainerArchiveFile::Expand(base::TComponent* component) {
  // Must come first: the casts below rely on component being a TInstallObject whose container is
  // set and is a TFileRelated.
  Validate(component);
  auto& container = dynamic_cast<TFileRelated&>(*static_cast<TInstallObject*>(component)->Container());
  // The result carries no closing backslash, as in the other Expand below.
  return base::RemoveBackslash(container.GetArchiveFilePath());
}

TpsContainerDestDir::TpsContainerDestDir(base::TComponent* owner) : TStandardPathSpecifier(owner) {
  SetDefaultName("psContainerDestDir");
}

const base::TClassInfo& TpsContainerDestDir::StaticClassInfo() {
  static const base::TClassInfo info = base::TClassBuilder<TpsContainerDestDir>(
                                           "TpsContainerDestDir", &TStandardPathSpecifier::StaticClassInfo())
                                           .Creatable()
                                           .Build();
  return info;
}

// Unlike the archive specifier, this one accepts any TInstallContainer, since Expand needs nothing
// beyond GetDestinationPath.
void TpsContainerDestDir::Validate(base::TComponent* component) {
  // The returned container is not used; the call is made for the exceptions it raises.
  ContainerOf(component, DefaultName(), kNoContainerForDestDir);
}

std::string TpsContainerDestDir::GetDescription() {
  return "Path of the group (container)";
}

std::string TpsContainerDestDir::GetDescriptionFor(base::TComponent* component) {
  // A description must be available for a component that is not set up yet, so a failed lookup
  // leads to the general text instead of an error.
  try {
    TInstallContainer& container = ContainerOf(component, DefaultName(), kNoContainerForDestDir);
    const auto* group = dynamic_cast<const TFileContainer*>(&container);
    // A file container is shown by its group name, another container by its component name: a
    // group named "Tools" gives "Path of the <Tools> group".
    return base::Format("Path of the <%s> group", {group != nullptr ? group->GroupName() : container.Name()});
  } catch (const base::Exception&) {
    return GetDescription();
  }
}

std::string TpsContainerDestDir::Expand(base::TComponent* component) {
  // ContainerOf makes the same checks as Validate, so an unusable component raises here too and no
  // separate call is needed.
  return base::RemoveBackslash(
      ContainerOf(component, DefaultName(), kNoContainerForDestDir).GetDestinationPath());
}

}  // namespace model
