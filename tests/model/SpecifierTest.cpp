// The standard path specifiers: their names and descriptions, what each expands to on this
// machine and for which components each refuses.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SavedRegistryValue.h"
#include "TestInstaller.h"
#include "TreeTestComponents.h"
#include "base/Exceptions.h"
#include "base/Strings.h"
#include "model/FileContainer.h"
#include "model/ModelErrors.h"
#include "model/PathSpecifierList.h"
#include "model/StandardPathSpecifiers.h"
#include "platform/ShellFolders.h"
#include "platform/SystemFolders.h"

namespace {

using model::TCustomPathSpecifier;
using model::TpsContainerArchiveFile;
using model::TpsContainerDestDir;
using model::TpsInstallSource;
using model::TpsMainArchiveFile;
using model::TpsMainInstall;
using treetest::Make;
using treetest::TTestFile;
using treetest::TTestForm;
using treetest::TTestGroup;

// Looks the specifier up by class in the shared list of standard specifiers, so some form must
// already have created them. With none of class T in the list, FindSpecifier raises
// IEPathSpecifier instead of returning null.
template <class T>
T* Standard() {
  return model::StandardPathSpecifiers().FindSpecifier<T>();
}

// The message of the IEPathSpecifier that call raises, or "" when it raises none.
std::string SpecifierError(const std::function<void()>& call) {
  // Only IEPathSpecifier is turned into text. An exception of an unrelated type passes through and
  // fails the test under its own name, so it can't be mistaken for a missing message.
  try {
    call();
  } catch (const model::IEPathSpecifier& error) {
    return error.Message();
  }
  return std::string();
}

// Every test runs with one form that holds the fourteen specifiers, made when its first install
// component, Root, was created.
class SpecifierTest : public ::testing::Test {
 protected:
  // Creating Root is what makes the form fill itself with the specifiers. Root therefore holds
  // component index 0 and the specifiers follow it.
  void SetUp() override { root = Make<TTestGroup>(&form, "Root"); }

  TTestForm form;
  TTestGroup* root = nullptr;
};

// Checks the specifiers by position as well as by content: the table is in creation order, so
// moving a row or changing the order of creation breaks the test even when the names and
// descriptions are right.
TEST_F(SpecifierTest, TheFourteenHaveTheirNamesAndDescriptions) {
  struct TCase {
    const char* className;
    const char* name;
    const char* description;
  };
  const TCase cases[] = {
      {"TpsBDEDLL", "psBDEDLL", "Borland Database Engine DLL Path"},
      {"TpsCommonFiles", "psCommonFiles",
       "Path of the common files directory under the program files directory"},
      {"TpsContainerArchiveFile", "psContainerArchiveFile", "Path to the archive file of the container"},
      {"TpsContainerDestDir", "psContainerDestDir", "Path of the group (container)"},
      {"TpsDesktopMenu", "psDesktopMenu", "Path of the Desktop"},
      {"TpsInstallSource", "psInstallSource", "Path from which the user ran the install"},
      {"TpsMainInstall", "psMainInstall", "Path of the destination directory of the TInstall"},
      {"TpsProgramFiles", "psProgramFiles", "Path of the program files directory"},
      {"TpsProgramMenu", "psProgramMenu", "Path of the Programs folder under the Start Menu"},
      {"TpsStartMenu", "psStartMenu", "Path of Start Menu"},
      {"TpsStartupMenu", "psStartupMenu",
       "Path of the Startup folder in the Programs folder under the Start Menu"},
      {"TpsSystem", "psSystem", "Path of system directory"},
      {"TpsMainArchiveFile", "psMainArchiveFile",
       "Archive containing most or all non-internet installation files"},
      {"TpsWindow", "psWindow", "Path of the Windows directory"},
  };
  // Root plus the fourteen specifiers. The check is fatal because the loop below indexes the
  // components by position.
  ASSERT_EQ(form.ComponentCount(), 15);
  for (int i = 0; i < 14; ++i) {
    const TCase& c = cases[i];
    // Component 0 is Root, so row i belongs to component i + 1: psBDEDLL is component 1 and
    // psWindow component 14.
    auto* specifier = dynamic_cast<TCustomPathSpecifier*>(form.Components(i + 1));
    ASSERT_NE(specifier, nullptr);
    EXPECT_EQ(specifier->ClassName(), c.className);
    EXPECT_EQ(specifier->Name(), c.name);
    EXPECT_EQ(specifier->DefaultName(), c.name);
    EXPECT_EQ(specifier->GetDescription(), c.description);
    // Root has no container, so even psContainerDestDir, whose text can name a group, answers with
    // its general description here.
    EXPECT_EQ(specifier->GetDescriptionFor(root), c.description) << c.name;
  }
}

// The expected folders come straight from the platform functions, so the test holds on a machine
// with any folder layout. It pins down that Expand drops a trailing backslash and takes no account
// of the component.
TEST_F(SpecifierTest, FolderSpecifiersExpandToTheirFolderWhateverTheComponent) {
  struct TCase {
    TCustomPathSpecifier* specifier;
    std::string folder;
  };
  const TCase cases[] = {
      {Standard<model::TpsCommonFiles>(), platform::CommonFilesFolder()},
      {Standard<model::TpsDesktopMenu>(), platform::DesktopFolder()},
      {Standard<model::TpsProgramFiles>(), platform::ProgramFilesFolder()},
      {Standard<model::TpsProgramMenu>(), platform::ProgramsFolder()},
      {Standard<model::TpsStartMenu>(), platform::StartMenuFolder()},
      {Standard<model::TpsStartupMenu>(), platform::StartupFolder()},
      {Standard<model::TpsSystem>(), platform::SystemFolder()},
      {Standard<model::TpsWindow>(), platform::WindowsFolder()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.specifier->Name());
    // Fatal, because an empty folder would let the comparisons below pass without proving
    // anything, and back() on an empty result would be undefined.
    ASSERT_FALSE(c.folder.empty());
    EXPECT_EQ(c.specifier->Expand(root), base::RemoveBackslash(c.folder));
    // A null component is accepted, since these specifiers have no need of one. The container and
    // installer specifiers in the tests below do depend on the component they are given.
    EXPECT_EQ(c.specifier->Expand(nullptr), base::RemoveBackslash(c.folder));
    EXPECT_NE(c.specifier->Expand(root).back(), '\\');
  }
}

TEST_F(SpecifierTest, TheEngineDirectoryIsTheFirstEntryOfTheRegisteredPathOrTheCommonFilesDefault) {
  // Made before the first case writes, so that it captures the machine's own value. Its destructor
  // puts that value back at the end of the test, also when an expectation fails.
  treetest::TSavedRegistryValue dllPath(HKEY_LOCAL_MACHINE, "Software\\Borland\\Database Engine", "DLLPath");
  const std::string fallback =
      base::AddBackslash(platform::ProgramFilesFolder()) + "Borland\\Common Files\\BDE";
  struct TCase {
    std::optional<std::string> value;
    std::string expanded;
  };
  // A list is cut at its first semicolon, so "C:\BDE;D:\Other" gives "C:\BDE". An empty value and
  // an absent one lead to the same default under the program files folder.
  const TCase cases[] = {
      {"C:\\BDE;D:\\Other", "C:\\BDE"},
      {"C:\\BDE\\", "C:\\BDE\\"},  // kept as registered
      {"", fallback},
      {std::nullopt, fallback},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.value.value_or("(no value)"));
    // An absent optional removes the value from the registry, while an empty string is written as
    // a real, empty value. The two are separate cases for the code that reads it.
    if (c.value) {
      dllPath.SetString(*c.value);
    } else {
      dllPath.Delete();
    }
    // The same specifier object gives a new answer after each write, so the path has to be read
    // from the registry on every expansion and can't be kept from an earlier one.
    EXPECT_EQ(Standard<model::TpsBDEDLL>()->Expand(root), c.expanded);
  }
}

// Builds root, outer, inner and file as a chain of containers. Each destination is the container's
// path followed by the component's own DestDir, back to Root, whose base is the program files
// folder.
TEST_F(SpecifierTest, ContainerDestinationsResolveThroughTheWholeChain) {
  // Root has no container to take a destination from, so its base must be set by hand. The others
  // get theirs from SetContainer.
  root->SetDestDirType(Standard<model::TpsProgramFiles>());
  root->SetDestDir("\\App");
  auto* outer = Make<TTestGroup>(&form, "Outer");
  outer->SetContainer(root);
  // DestDir has to be set after SetContainer, because joining a container clears it. In the other
  // order "\Outer" would be lost and the paths below would lack it.
  outer->SetDestDir("\\Outer");
  auto* inner = Make<TTestGroup>(&form, "Inner");
  inner->SetContainer(outer);
  auto* file = Make<TTestFile>(&form, "File");
  file->SetContainer(inner);
  file->SetDestDir("\\Sub\\");

  const std::string programFiles = base::RemoveBackslash(platform::ProgramFilesFolder());
  EXPECT_EQ(outer->GetDestinationPath(), programFiles + "\\App\\Outer");
  // Inner has no DestDir of its own, so its path is the same as that of its container.
  EXPECT_EQ(inner->GetDestinationPath(), programFiles + "\\App\\Outer");
  // The file's "\Sub\" is appended and the trailing backslash dropped, which gives
  // "\App\Outer\Sub" under the program files folder.
  EXPECT_EQ(file->GetDestinationPath(), programFiles + "\\App\\Outer\\Sub");
  // Expanding the specifier for a component gives the path of its container. The component's own
  // "\Sub" is not part of it; GetDestinationPath adds that.
  EXPECT_EQ(Standard<TpsContainerDestDir>()->Expand(file), programFiles + "\\App\\Outer");
}

// Covers the two preconditions in turn: the component must be an install object, and it must have
// a container. Each has its own message, which names the component.
TEST_F(SpecifierTest, ContainerDestinationNeedsAnInstallObjectWithAContainer) {
  auto* plain = Make<base::TComponent>(&form, "Plain");
  auto* loose = Make<TTestFile>(&form, "Loose");
  auto* specifier = Standard<TpsContainerDestDir>();
  EXPECT_EQ(SpecifierError([&] { specifier->Expand(plain); }),
            "Plain must be a TInstallObject to use the psContainerDestDir path specifier");
  EXPECT_EQ(SpecifierError([&] { specifier->Expand(loose); }),
            "Cannot use ddContainerDestDir for Loose unless you assign a Container");
  // The setter checks the specifier before it stores it, so a refused assignment leaves the
  // earlier value, here null, in place.
  EXPECT_EQ(SpecifierError([&] { loose->SetDestDirType(specifier); }),
            "Cannot use ddContainerDestDir for Loose unless you assign a Container");
  EXPECT_EQ(loose->DestDirType(), nullptr);
}

// Unlike Expand, the description raises nothing when the component has no container or is no
// install object. It falls back to the general text, so it can be asked for in any of these
// states.
TEST_F(SpecifierTest, ContainerDestinationDescribesTheGroupSeenFromTheComponent) {
  auto* group = new model::TFileContainer(&form);
  group->SetName("ToolsGroup");
  group->SetGroupName("Tools");
  auto* inFileContainer = Make<TTestFile>(&form, "InFileContainer");
  inFileContainer->SetContainer(group);
  auto* inPlainContainer = Make<TTestFile>(&form, "InPlainContainer");
  inPlainContainer->SetContainer(root);
  auto* loose = Make<TTestFile>(&form, "Loose");

  auto* specifier = Standard<TpsContainerDestDir>();
  // A file container is described by its GroupName, "Tools", rather than by its component name,
  // "ToolsGroup".
  EXPECT_EQ(specifier->GetDescriptionFor(inFileContainer), "Path of the <Tools> group");
  // Root is a plain group and not a TFileContainer, so its component name stands in for the group
  // name.
  EXPECT_EQ(specifier->GetDescriptionFor(inPlainContainer), "Path of the <Root> group");
  EXPECT_EQ(specifier->GetDescriptionFor(loose), "Path of the group (container)");
  EXPECT_EQ(specifier->GetDescriptionFor(&form), "Path of the group (container)");
}

// The container must itself have an archive file, which is one condition more than
// psContainerDestDir sets. The cases go through the conditions in order: an install object, with a
// container, of the right class.
TEST_F(SpecifierTest, ContainerArchiveFileIsTheFileRelatedContainersArchive) {
  auto* group = new model::TFileContainer(&form);
  group->SetName("Group");
  group->SetArchiveFile("C:\\Archives\\group.1\\");
  auto* file = Make<TTestFile>(&form, "File");
  file->SetContainer(group);
  auto* inPlainContainer = Make<TTestFile>(&form, "InPlainContainer");
  inPlainContainer->SetContainer(root);
  auto* loose = Make<TTestFile>(&form, "Loose");
  auto* specifier = Standard<TpsContainerArchiveFile>();

  // The archive path is stored with a trailing backslash, and the expansion drops it.
  EXPECT_EQ(specifier->Expand(file), "C:\\Archives\\group.1");
  EXPECT_EQ(SpecifierError([&] { specifier->Expand(Make<base::TComponent>(&form, "Plain")); }),
            "Plain must be a TInstallObject to use the psContainerArchiveFile path specifier");
  EXPECT_EQ(SpecifierError([&] { specifier->Expand(loose); }),
            "Cannot use ddContainerArchiveFile for Loose unless you assign a Container");
  // This file does have a container, but Root is a plain group, so it gets past the
  // missing-container check and is refused for the container's class.
  EXPECT_EQ(SpecifierError([&] { specifier->Validate(inPlainContainer); }),
            "Cannot use the ddContainerArchiveFile path specifier for InPlainContainer because the Container "
            "is not a "
            "TFileRelated descendant");
}

// No installer is made in this test, so it relies on earlier tests having left none registered.
// TTestInstaller sees to that by withdrawing itself in its destructor.
TEST_F(SpecifierTest, InstallerSpecifiersNeedAnInstaller) {
  auto* file = Make<TTestFile>(&form, "File");
  const std::string noInstaller =
      "There is no TInstall component so the path specifier could not be expanded for File";
  for (TCustomPathSpecifier* specifier : std::vector<TCustomPathSpecifier*>{
           Standard<TpsInstallSource>(), Standard<TpsMainInstall>(), Standard<TpsMainArchiveFile>()}) {
    SCOPED_TRACE(specifier->Name());
    // Validate and Expand must give the same message, so that a component is refused for the same
    // reason at assignment and at use.
    EXPECT_EQ(SpecifierError([&] { specifier->Validate(file); }), noInstaller);
    EXPECT_EQ(SpecifierError([&] { specifier->Expand(file); }), noInstaller);
  }
}

TEST_F(SpecifierTest, InstallSourceAndMainInstallComeFromTheInstaller) {
  // The constructor registers it as the current installer, which is how the specifiers find it
  // without being handed it. As a local it is destroyed before the fixture's form.
  model_test::TTestInstaller installer(&form);
  installer.SetName("Install1");
  installer.SetSourceDir("C:\\Source\\");
  installer.SetDestDirType(Standard<model::TpsWindow>());
  installer.SetDestDir("\\Product\\");
  auto* file = Make<TTestFile>(&form, "File");

  EXPECT_EQ(Standard<TpsInstallSource>()->Expand(file), "C:\\Source");
  // Goes through the installer's own destination: the Windows folder from its DestDirType, then
  // "\Product\" without the last backslash.
  EXPECT_EQ(Standard<TpsMainInstall>()->Expand(file),
            base::RemoveBackslash(platform::WindowsFolder()) + "\\Product");
  const std::string forInstaller = "Cannot use the ddMainInstallDir path specifier for a TInstall component";
  // For the installer itself this specifier would define its destination by that same destination.
  // Both the assignment and the expansion refuse it.
  EXPECT_EQ(SpecifierError([&] { installer.SetDestDirType(Standard<TpsMainInstall>()); }), forInstaller);
  EXPECT_EQ(SpecifierError([&] { Standard<TpsMainInstall>()->Expand(&installer); }), forInstaller);
  // The refused assignment has not disturbed the type set before it.
  EXPECT_EQ(installer.DestDirType(), Standard<model::TpsWindow>());
}

TEST_F(SpecifierTest, MainArchiveIsTheSelfExtractorOrFilesOneInTheSourceDirectory) {
  model_test::TTestInstaller installer(&form);
  installer.SetName("Install1");
  struct TCase {
    std::string sourceDir;
    std::optional<std::string> selfExtractor;
    std::string expanded;
  };
  // Exactly one backslash joins directory and file name, whether or not the directory already ends
  // in one. Without a self-extractor name the archive is files.1.
  const TCase cases[] = {
      {"C:\\Src", std::nullopt, "C:\\Src\\files.1"},
      {"C:\\Src\\", std::nullopt, "C:\\Src\\files.1"},
      {"C:\\Src", "Setup.exe", "C:\\Src\\Setup.exe"},
      {"C:\\Src", "Setup.exe ", "C:\\Src\\Setup.exe "},  // the value as given, once it names something
  };
  for (const TCase& c : cases) {
    installer.SetSourceDir(c.sourceDir);
    installer.SetSelfExtractorName(c.selfExtractor);
    EXPECT_EQ(Standard<TpsMainArchiveFile>()->Expand(&installer), c.expanded);
  }
  // No name at all selects files.1, but a name that was given and is blank is an error. Spaces
  // count as blank here, although the space after "Setup.exe " above is kept.
  for (const char* blank : {"", "  "}) {
    installer.SetSelfExtractorName(std::string(blank));
    // Caught by hand because this error is expected as base::IEInstall, while SpecifierError
    // handles IEPathSpecifier.
    try {
      Standard<TpsMainArchiveFile>()->Expand(&installer);
      ADD_FAILURE() << "no error for '" << blank << "'";
    } catch (const base::IEInstall& error) {
      EXPECT_EQ(
          error.Message(),
          "You forgot to pass in the name of the self-extracting executable. Usage example: \"-eSetup.exe\"");
    }
  }
}

TEST(StandardSpecifierCreationTest, AFormGetsTheMissingStandardSpecifiersWithItsFirstInstallComponent) {
  // Fatal if an earlier test left specifiers registered, since the counts below are absolute and
  // would then be off.
  ASSERT_EQ(model::AllPathSpecifiers().Count(), 0);
  struct TCase {
    const char* description;
    std::function<void(TTestForm&)> arrange;
    std::vector<std::string> created;
  };
  // In order of creation, because the names are compared as a sequence further down.
  const std::vector<std::string> all = {"psBDEDLL",           "psCommonFiles",  "psContainerArchiveFile",
                                        "psContainerDestDir", "psDesktopMenu",  "psInstallSource",
                                        "psMainInstall",      "psProgramFiles", "psProgramMenu",
                                        "psStartMenu",        "psStartupMenu",  "psSystem",
                                        "psMainArchiveFile",  "psWindow"};
  std::vector<std::string> allButSystem = all;
  // Index 11 is psSystem in the list above. A change to that list has to be carried over to this
  // number.
  allButSystem.erase(allButSystem.begin() + 11);
  // The last case calls its specifier "System", not "psSystem", and still no second TpsSystem is
  // made: what counts as present is decided by class and not by name.
  const TCase cases[] = {
      {"empty form", [](TTestForm&) {}, all},
      {"all fourteen present", [](TTestForm& f) { model::CreateStandardSpecifiers(nullptr, &f, false); }, {}},
      {"one present", [](TTestForm& f) { Make<model::TpsSystem>(&f, "System"); }, allButSystem},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.description);
    TTestForm form;
    // Has to run before the group is made, because the first install component is what triggers
    // the creation of the missing specifiers.
    c.arrange(form);
    const int before = form.ComponentCount();
    auto* group = Make<TTestGroup>(&form, "Group");
    std::vector<std::string> created;
    // Whatever the group's creation added stands behind it in the form, so the arranged components
    // are left out of the comparison.
    for (int i = group->ComponentIndex() + 1; i < form.ComponentCount(); ++i) {
      created.push_back(form.Components(i)->Name());
    }
    EXPECT_EQ(created, c.created);
    // The extra 1 is the group itself. With one specifier present this is 1 + 1 + 13 = 15, the
    // same total as for the empty form.
    EXPECT_EQ(form.ComponentCount(), before + 1 + static_cast<int>(c.created.size()));
    EXPECT_EQ(model::StandardPathSpecifiers().Count(), 14);
  }
  // The form of each case is destroyed at the end of its round and takes its specifiers out of the
  // shared list.
  EXPECT_EQ(model::AllPathSpecifiers().Count(), 0);
}

// The owner here is a bare TComponent, so an install component made in it brings no specifiers
// along and stays its only component.
TEST(StandardSpecifierCreationTest, OnlyFormsAndDataModulesGetThem) {
  base::TComponent owner(nullptr);
  Make<TTestGroup>(&owner, "Group");
  EXPECT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(model::AllPathSpecifiers().Count(), 0);
  // A null form is accepted and nothing is created.
  model::CreateStandardSpecifiers(nullptr, nullptr, false);
  EXPECT_EQ(model::AllPathSpecifiers().Count(), 0);
}

TEST(PathSpecifierListTest, FindSpecifierTakesTheFirstOfTheClassOrADescendant) {
  model::TPathSpecifierList list;
  // An empty list raises instead of returning null, which is why callers such as Standard can use
  // the result directly.
  try {
    list.FindSpecifier<model::TpsSystem>();
    ADD_FAILURE();
  } catch (const model::IEPathSpecifier& error) {
    EXPECT_EQ(error.Message(), "Could not find the path specifier");
  }
  // The shared list must be empty at this point too, so this also relies on the earlier tests
  // having destroyed their forms.
  EXPECT_THROW(model::StandardPathSpecifiers().FindSpecifier<model::TpsSystem>(), model::IEPathSpecifier);
  try {
    list.Add(nullptr);
    ADD_FAILURE();
  } catch (const model::IEPathSpecifierList& error) {
    EXPECT_EQ(error.Message(), "Tried to add a nil object to the path specifier list");
  }

  model::TpsWindow window(nullptr);
  model::TpsSystem system(nullptr);
  // The order matters: the lookup by base class below returns whichever was added first.
  list.Add(&window);
  list.Add(&system);
  EXPECT_EQ(list.FindSpecifier<model::TpsSystem>(), &system);
  // Both objects descend from TStandardPathSpecifier, so the search stops at window. The search
  // for TpsSystem above passes over window and finds the second entry.
  EXPECT_EQ(list.FindSpecifier(model::TStandardPathSpecifier::StaticClassInfo()), &window);
  // Nothing was added to the shared lists by hand. Constructing a specifier registers it there,
  // even without an owner.
  EXPECT_EQ(model::StandardPathSpecifiers().Count(), 2);
  EXPECT_EQ(model::AllPathSpecifiers().Count(), 2);
}

TEST(PathSpecifierListTest, TheBaseSpecifierResolvesThroughItsHandlerOnly) {
  model::TCustomPathSpecifier specifier(nullptr);
  EXPECT_EQ(specifier.GetDescription(), "Unspecified");
  // Without a handler the path stays empty and no error is raised. Once OnResolve is set, the
  // string it fills in becomes the result.
  EXPECT_EQ(specifier.Expand(nullptr), "");
  specifier.OnResolve = [](base::TComponent*, std::string& path) { path = "C:\\Resolved"; };
  EXPECT_EQ(specifier.Expand(nullptr), "C:\\Resolved");
  EXPECT_EQ(model::AllPathSpecifiers().Count(), 1);
  // A specifier of the base class is listed among all specifiers but not among the standard ones.
  EXPECT_EQ(model::StandardPathSpecifiers().Count(), 0);
}

}  // namespace
