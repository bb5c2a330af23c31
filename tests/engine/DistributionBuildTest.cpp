// The build of the distribution and the floppy transfer, with real files in the test prefix: the
// self-extracting setup's layout and trailer, the setup program and its archive, the remote file
// list of a net build and the messages that stop a build or a transfer.
#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "InstallFixture.h"
#include "archive/ArchiveManifest.h"
#include "archive/RemoteFileList.h"
#include "archive/SelfExtractTrailer.h"
#include "archive/VornCompress.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "engine/ExitStatus.h"
#include "engine/SelfExtractTrailer.h"
#include "engine/SelfExtractingSetup.h"
#include "model/ArchiveCheck.h"
#include "model/InstallFile.h"
#include "model/SavedRegistryValue.h"
#include "net/NetInstallLocation.h"
#include "support/TempDirectory.h"

namespace {

using testsupport::ReadTextFile;
using testsupport::WriteTextFile;

// size bytes that differ from those of another fill.
std::string Filler(size_t size, char seed) {
  std::string text(size, '\0');
  // The pattern repeats every 251 bytes, which divides no power of two, so blocks of a usual
  // buffer size that were swapped or repeated would show. Sums past 255 wrap: 'L' is 76, and 76 +
  // 250 becomes 70. Two seeds give different bytes at the same position.
  for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>(seed + static_cast<char>(i % 251));
  return text;
}

// The member names of the archive in file at offset, in order.
std::vector<std::string> Members(const std::string& file, int32_t offset = 0) {
  archive::TVornCompress component(nullptr);
  component.SetCompressedFile(file);
  component.SetOffset(offset);
  std::vector<std::string> names;
  for (int i = 0; i < component.FileCount(); ++i) {
    archive::TlzhFileStats stats;
    component.GetFileStats(i, stats);
    names.push_back(stats.FileName);
  }
  return names;
}

TEST(MakeSelfExtractingTest, TheArchivesFollowTheLoaderAndTheTrailerTellsWhere) {
  struct TCase {
    const char* name;
    size_t loader;
    size_t setupArchive;
    size_t filesArchive;  // 0: there is no files.1
    archive::TSelfExtractTrailer expected;
  };
  // The places are counted from zero, and the ends are inclusive. A loader of 40,000 bytes puts
  // setup.1 at 40,000 to 139,999, and 5,000 bytes of files.1 follow at 140,000 to 144,999. Without
  // files.1 both its places are 0. The one-byte case catches an end that is off by one, since
  // start and end must be equal.
  const TCase cases[] = {
      {"both archives", 40'000, 100'000, 5'000,
       archive::MakeSelfExtractTrailer(40'000, 139'999, 140'000, 144'999)},
      {"no files.1", 40'000, 100'000, 0, archive::MakeSelfExtractTrailer(40'000, 139'999, 0, 0)},
      {"one-byte archives", 1, 1, 1, archive::MakeSelfExtractTrailer(1, 1, 2, 2)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh directory for each case, because MakeSelfExtracting appends to setup.exe and a
    // files.1 left over would spoil the case without one.
    testsupport::TempDirectory dir;
    const std::string loader = Filler(c.loader, 'L');
    const std::string setupArchive = Filler(c.setupArchive, 'S');
    const std::string filesArchive = Filler(c.filesArchive, 'F');
    WriteTextFile(dir / "setup.exe", loader);
    WriteTextFile(dir / "setup.1", setupArchive);
    // With size 0 the file is not written at all. MakeSelfExtracting still gets its path and must
    // take its absence as a setup without files.1, not as an error.
    if (c.filesArchive > 0) WriteTextFile(dir / "files.1", filesArchive);

    const archive::TSelfExtractTrailer made =
        engine::MakeSelfExtracting(dir / "setup.exe", dir / "setup.1", dir / "files.1");

    // The trailers are compared as bytes, the form in which they are stored in the file.
    const std::vector<uint8_t> expectedTrailer = archive::SelfExtractTrailerBytes(c.expected);
    EXPECT_EQ(archive::SelfExtractTrailerBytes(made), expectedTrailer);
    // The whole file is compared: nothing may stand between the parts, and the trailer comes last.
    // For a missing files.1 its part is the empty string.
    EXPECT_EQ(
        ReadTextFile(dir / "setup.exe"),
        loader + setupArchive + filesArchive + std::string(expectedTrailer.begin(), expectedTrailer.end()));
    // Reading the trailer back from the finished file shows that writer and reader agree on its
    // place.
    EXPECT_EQ(archive::SelfExtractTrailerBytes(engine::ReadSelfExtractTrailer(dir / "setup.exe")),
              expectedTrailer);
  }
}

TEST(MakeSelfExtractingTest, AMissingSetupArchiveLeavesTheLoaderAsItWas) {
  testsupport::TempDirectory dir;
  WriteTextFile(dir / "setup.exe", "loader");
  try {
    engine::MakeSelfExtracting(dir / "setup.exe", dir / "setup.1", dir / "files.1");
    ADD_FAILURE() << "a setup was made without setup.1";
  } catch (const base::IEInstall& error) {
    // The message names both files, the archive that is missing and the setup it was meant for.
    EXPECT_EQ(error.Message(), "Cannot create the self-extracting exe because " + (dir / "setup.1") +
                                   " could not be loaded onto " + (dir / "setup.exe"));
  }
  // A failed attempt must not leave a loader with half an archive behind it.
  EXPECT_EQ(ReadTextFile(dir / "setup.exe"), "loader");
}

// A project of two files in the main archive, one of them in a group, and a toolkit directory
// with a stand-in loading program.
class DistributionBuildTest : public testing::Test {
 protected:
  void SetUp() override {
    engine_test::RemoveInstallerRegistryState();
    WriteTextFile(toolkit_ / "QR7T42.TXT", "");
    // The length matters: the tests expect setup.1 to start at 3,000, right behind this loader.
    WriteTextFile(toolkit_ / "TarvenicLoadProgram.exe", Filler(3'000, 'L'));
    // The build finds its loading program through this registry value. Without it the build stops
    // with the message about the toolkit directory.
    searchPath_.SetString(toolkit_.Path());
    base::ForceDirectories(source_ / "data");
    WriteTextFile(source_ / "data\\one.txt", "the first file");
    // Distinct sizes and fills for the files let the checks tell from a size or the content which
    // file went where.
    WriteTextFile(source_ / "data\\two.txt", Filler(20'000, 'T'));
    WriteTextFile(source_ / "Setup.exe", Filler(10'000, 'P'));
    WriteTextFile(source_ / "IDAPINST.DLL", "presetup");
  }
  void TearDown() override {
    engine_test::TakeTerminationRequest();
    engine_test::RemoveInstallerRegistryState();
    engine::SetProgramArguments({});
  }

  // One sits in Group1 and Two directly in the installer, so a build has to walk the tree to find
  // both, and a net build makes an archive for each container.
  std::string Files() const {
    auto file = [this](const std::string& name, const std::string& container, const std::string& fileName,
                       int uniqueID) {
      return "  object " + name + ": TInstallFile\n    Container = " + container +
             "\n    ArchiveFileType = psContainerArchiveFile\n    FileName = '" + fileName +
             "'\n    IncludeFromDir = '" + (source_ / "data") +
             "'\n    UniqueID = " + std::to_string(uniqueID) + "\n  end\n";
    };
    return "  object Group1: TInstallFileGroup\n    Container = Install1\n"
           "    ArchiveFileType = psContainerArchiveFile\n  end\n" +
           file("One", "Group1", "one.txt", 1) + file("Two", "Install1", "two.txt", 2);
  }
  // SetUp does not create this directory, so the build must do so itself.
  std::string Build() const { return build_ / "out"; }
  // The manifest of archives that the build put into setup.1.
  archive::TArchiveManifest Manifest() const {
    testsupport::TempDirectory unpacked;
    archive::TVornCompress component(nullptr);
    component.SetCompressedFile(Build() + "\\setup.1");
    component.SetExtractDirectory(unpacked.Path());
    // The member is named by the full path it had in the build directory, although the file is no
    // longer there; the name alone would not match what Members shows.
    component.SetFilesToProcess({Build() + "\\ARCHIVES.SHA"});
    component.Extract();
    // It is unpacked under its bare name, and has to be read here because the directory goes when
    // the function returns.
    const std::string bytes = ReadTextFile(unpacked / "ARCHIVES.SHA");
    return archive::ParseArchiveManifest(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  }
  std::string Program() const { return source_ / "Setup.exe"; }

  // Sets a net location of HTTP at 127.0.0.1 on the project's installer.
  static void AddNetLocation(engine_test::TLoadedProject& project) {
    // The form owns the location, so it lives as long as the loaded project.
    auto* location = new net::TCustomNetInstallLocation(project.form.get());
    location->SetName("Server");
    location->LoginInformation().SetProtocol(net::TInternetProtocol::ipHTTP);
    location->LoginInformation().SetHostname("127.0.0.1");
    location->LoginInformation().SetDirectory("dist");
    project.install->SetNetLocation(location);
  }

  testsupport::TempDirectory toolkit_;
  testsupport::TempDirectory source_;
  testsupport::TempDirectory build_;
  // A member, so that a test can delete or rewrite the value to see what the build does without
  // it.
  treetest::TSavedRegistryValue searchPath_{HKEY_CURRENT_USER, "Software\\Tarvenic\\Library", "SearchPath"};
};

TEST_F(DistributionBuildTest, TheSelfExtractingSetupCarriesTheInstallerAndTheProductFiles) {
  engine_test::TLoadedProject project = engine_test::LoadProject(
      "    PresetupFiles.Strings = (\n      '" + (source_ / "IDAPINST.DLL") + "')\n", {}, Files());
  // Remembered because the build works with an archive setting of its own; the checks after it
  // expect the installer's old one back.
  model::TCustomPathSpecifier* const archiveType = project.install->ArchiveFileType();

  // The last argument asks for a stand-alone setup. The program is packed into setup.1, the
  // product files into files.1, and both are then joined to the loader as setup.exe.
  project.install->Build(Program(), Build(), true);

  EXPECT_EQ(project.install->ArchiveFileType(), archiveType);
  EXPECT_EQ(project.install->ArchiveFile(), "");
  // The program comes first, then the presetup files, and the manifest last. The names are full
  // paths, as Manifest relies on.
  EXPECT_EQ(Members(Build() + "\\setup.1"),
            (std::vector<std::string>{Program(), source_ / "IDAPINST.DLL", Build() + "\\ARCHIVES.SHA"}));
  const std::vector<std::string> productFiles = {source_ / "data\\one.txt", source_ / "data\\two.txt"};
  EXPECT_EQ(Members(Build() + "\\files.1"), productFiles);
  // The manifest travels only inside setup.1. No archive lies beside setup.exe; the members of
  // files.1 are listed by their content, for a floppy set.
  EXPECT_FALSE(base::FileExists(Build() + "\\ARCHIVES.SHA"));
  const archive::TArchiveManifest manifest = Manifest();
  // Entries are for archives beside setup.exe, and here both archives are part of it.
  EXPECT_TRUE(manifest.entries.empty());
  // An ASSERT, because the loop below indexes two members.
  ASSERT_EQ(manifest.members.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(productFiles[i]);
    // The digest is worked out afresh from the source file, so the manifest is held against the
    // real content.
    const archive::TManifestEntry content = model::ListedArchive(productFiles[i], productFiles[i]);
    EXPECT_EQ(manifest.members[i].name, productFiles[i]);
    // "the first file" has 14 characters; the other file was filled with 20,000 bytes.
    EXPECT_EQ(manifest.members[i].size, i == 0 ? 14 : 20'000);
    EXPECT_EQ(manifest.members[i].digest, content.digest);
  }

  const std::string setup = ReadTextFile(Build() + "\\setup.exe");
  const std::string setupArchive = ReadTextFile(Build() + "\\setup.1");
  const std::string filesArchive = ReadTextFile(Build() + "\\files.1");
  // The parts are checked one after another, each beginning where the one before it ends: the
  // loader's 3,000 bytes, then setup.1, then files.1.
  EXPECT_EQ(setup.substr(0, 3'000), Filler(3'000, 'L'));
  EXPECT_EQ(setup.substr(3'000, setupArchive.size()), setupArchive);
  EXPECT_EQ(setup.substr(3'000 + setupArchive.size(), filesArchive.size()), filesArchive);
  const archive::TSelfExtractTrailer trailer = engine::ReadSelfExtractTrailer(Build() + "\\setup.exe");
  // An empty text means no problem. The real size of the file is passed in because the places in
  // the trailer must lie within it.
  EXPECT_EQ(archive::SelfExtractTrailerProblem(trailer, static_cast<int64_t>(setup.size())), "");
  EXPECT_EQ(trailer.setupStart, 3'000);
  // Opening setup.exe as an archive at filesStart gives the same members as files.1, so the
  // product files can be read without taking the file apart.
  EXPECT_EQ(Members(Build() + "\\setup.exe", trailer.filesStart), productFiles);
  // The list of remote files belongs to a net build only.
  EXPECT_FALSE(base::FileExists(Build() + "\\filelist.lst"));
}

TEST_F(DistributionBuildTest, EachDistributeTypeCompressesWithItsOptions) {
  using model::TDistributeType;
  // All three values share the bits of 38 (32 + 4 + 2). The traditional type adds 8 to make 46,
  // the web type adds 16 to make 54, and the traditional net type adds nothing.
  EXPECT_EQ(engine::BuildCompressOptions(TDistributeType::dtTraditional).Bits(), 46);
  EXPECT_EQ(engine::BuildCompressOptions(TDistributeType::dtWeb).Bits(), 54);
  EXPECT_EQ(engine::BuildCompressOptions(TDistributeType::dtTraditionalNet).Bits(), 38);
}

TEST_F(DistributionBuildTest, AWebBuildListsExactlyTheFilesItCompressed) {
  engine_test::TLoadedProject project = engine_test::LoadProject("    DistributeType = dtWeb\n", {}, Files());
  // The location has to be set before Build, since its host and directory decide where the
  // archives and the list are written.
  AddNetLocation(project);
  auto& one = engine_test::Find<model::TCustomInstallFile>(project, "One");
  auto& two = engine_test::Find<model::TCustomInstallFile>(project, "Two");
  const std::string list = Build() + "\\127.0.0.1\\dist\\filelist.lst";
  // Reads the file anew on each call, as the second build writes it again. A list that can't be
  // parsed gives a name no file has, so the comparison fails with a readable text.
  auto listedNames = [&] {
    std::vector<std::string> names;
    const std::string bytes = ReadTextFile(list);
    const auto records =
        archive::ParseRemoteFileList(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    if (!records) return std::vector<std::string>{"(unreadable)"};
    for (const archive::TRemoteFileRecord& record : *records) names.push_back(record.Name());
    return names;
  };

  project.install->Build(Program(), Build(), true);
  EXPECT_EQ(listedNames(), (std::vector<std::string>{"One", "Two"}));
  const std::string bytes = ReadTextFile(list);
  const auto records =
      archive::ParseRemoteFileList(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  // An ASSERT, because the records are dereferenced below.
  ASSERT_TRUE(records);
  // Two records of fixed size and 4 bytes besides; any other length would mean a record too many
  // or some padding.
  EXPECT_EQ(bytes.size(), 4 + 2 * archive::kRemoteFileRecordSize);
  // Records follow the order of the tree, so index 1 is Two with its 20,000 bytes.
  EXPECT_EQ((*records)[1].size, 20'000);
  EXPECT_EQ((*records)[1].date, two.Date());
  // The manifest in setup.1 lists every archive beside setup.exe by its place in the build
  // directory, as the installer looks it up, with its size and digest.
  const archive::TArchiveManifest manifest = Manifest();
  std::vector<std::string> names;
  for (const archive::TManifestEntry& entry : manifest.entries) {
    names.push_back(entry.name);
    // The entry's name is relative to the build directory, so that directory is put before it to
    // reach the file on disk.
    const archive::TManifestEntry content = model::ListedArchive(Build() + "\\" + entry.name, entry.name);
    EXPECT_EQ(entry.size, content.size) << entry.name;
    EXPECT_EQ(entry.digest, content.digest) << entry.name;
  }
  // One archive for each container, named after it, and the list itself, so a changed list would
  // be noticed as well.
  EXPECT_EQ(names, (std::vector<std::string>{"127.0.0.1\\dist\\Group1.1", "127.0.0.1\\dist\\Install1.1",
                                             "127.0.0.1\\dist\\filelist.lst"}));
  // The opposite of the stand-alone build: whole archives are listed and not the single files in
  // them.
  EXPECT_TRUE(manifest.members.empty());

  // A file that left the tree keeps its mark from the last build, yet is not compressed again.
  one.SetContainer(nullptr);
  project.install->Build(Program(), Build(), true);
  EXPECT_EQ(listedNames(), std::vector<std::string>{"Two"});
}

TEST_F(DistributionBuildTest, WhatStopsABuildSaysWhy) {
  struct TCase {
    const char* name;
    std::string installProperties;
    std::string program;
    // Runs after the project is loaded and just before its build.
    std::function<void()> prepare;
    std::string message;
    // Tells how far the build got: False if it stopped before setup.1 was written, True if it
    // stopped only when looking for the loader.
    bool setupArchiveWritten;
  };
  const std::string loader = toolkit_ / "TarvenicLoadProgram.exe";
  // The order counts, since the cases share the toolkit and the build directory. The three that
  // expect no setup.1 come before the first one that writes it, and the case that deletes the
  // loader comes last because nothing puts it back.
  const TCase cases[] = {
      {"no loading program in a stand-alone build", "    UseLoadingProgram = False\n", Program(), [] {},
       "Cannot build a stand alone executable if the UseLoadingProgram property of the TInstall is set to "
       "False",
       false},
      {"blank program", "", "  ", [] {}, "Cannot create setup file. Executable is blank", false},
      {"missing program", "", source_ / "Missing.exe", [] {},
       "TInstall: Cannot find the executable file " + (source_ / "Missing.exe"), false},
      {"no toolkit directory", "", Program(), [this] { searchPath_.Delete(); },
       "The HKEY_LOCAL_MACHINE | \\Software\\Quellbrook\\QR7T42 key in the registry is either missing or "
       "points "
       "to an invalid Tarvenic directory",
       true},
      {"no loading program", "", Program(),
       [&] {
         // The case before deleted the value; without this line the build would stop at the
         // toolkit directory again and never look for the loader.
         searchPath_.SetString(toolkit_.Path());
         base::DeleteFile(loader);
       },
       "The loader program " + loader + " was not found", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine_test::TLoadedProject project = engine_test::LoadProject(c.installProperties, {}, Files());
    c.prepare();
    try {
      project.install->Build(c.program, Build(), true);
      ADD_FAILURE() << "the build ran";
    } catch (const base::IEInstall& error) {
      // Compared as a whole, because the author sees this text and must learn from it which file
      // or setting is at fault.
      EXPECT_EQ(error.Message(), c.message);
    }
    EXPECT_EQ(base::FileExists(Build() + "\\setup.1"), c.setupArchiveWritten);
    // Whatever stopped the build, no setup.exe is left that could be taken for a finished one.
    EXPECT_FALSE(base::FileExists(Build() + "\\setup.exe"));
    EXPECT_FALSE(base::FileExists(Build() + "\\files.1"));
  }
}

TEST_F(DistributionBuildTest, WithoutTheLoadingProgramTheProgramItselfIsCopied) {
  engine_test::TLoadedProject project =
      engine_test::LoadProject("    UseLoadingProgram = False\n", {}, Files());
  // The last argument is False here; with True the same project is refused, as the first case of
  // the test above shows.
  project.install->Build(Program(), Build(), false);
  EXPECT_EQ(ReadTextFile(Build() + "\\Setup.exe"), Filler(10'000, 'P'));
  // There is no loader that would unpack the program, so no setup.1 is made, while the product
  // files still go into files.1.
  EXPECT_FALSE(base::FileExists(Build() + "\\setup.1"));
  EXPECT_EQ(Members(Build() + "\\files.1").size(), 2u);
}

// The transfer ends the program after its message, whatever stopped it.
TEST_F(DistributionBuildTest, ATransferThatCannotStartSaysWhy) {
  testsupport::TempDirectory dir;
  // 55 bytes from which no trailer can be read, so the transfer fails at the first step.
  WriteTextFile(dir / "short.exe", std::string(55, 'x'));
  WriteTextFile(
      dir / "broken.exe", Filler(1'000, 'B') + [] {
        // A trailer that is well formed but untrue: setup.1 would run from 500 to 5,000, while
        // only 1,000 bytes stand before the trailer. Reading it succeeds, and the check of the
        // places must refuse it.
        const std::vector<uint8_t> trailer =
            archive::SelfExtractTrailerBytes(archive::MakeSelfExtractTrailer(500, 5'000, 0, 0));
        return std::string(trailer.begin(), trailer.end());
      }());
  struct TCase {
    std::vector<std::string> arguments;
    std::string message;
  };
  // The cases follow the steps of a transfer: no -e names a self-extracting file, the file has no
  // readable trailer, the trailer points outside the file. The file is looked for by its -e name
  // in the directory given with -s.
  const TCase cases[] = {
      {{"-f"},
       "Sorry... You can only transfer this installation to floppies through the self-extracting file. Usage "
       "example: setup.exe *TODISK"},
      {{"-f", "-eshort.exe", "-s" + dir.Path()},
       "Could not read the extraction info from the archive file " + (dir / "short.exe") +
           " when trying to find the correct offset into the self extracting file"},
      {{"-f", "-ebroken.exe", "-s" + dir.Path()},
       "The self-extracting file " + (dir / "broken.exe") +
           " cannot be transferred: the place of setup.1 lies outside the file"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.message);
    // Set up before the load, because the transfer starts and fails while the project loads.
    engine_test::TMessageBoxes boxes;
    engine_test::TLoadedProject project = engine_test::LoadProject("", c.arguments);
    // Exactly one box: the transfer stops at its first problem and reports nothing after it.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.message});
    // Each round takes its own request, so one left from the case before can't satisfy the next.
    EXPECT_TRUE(engine_test::TakeTerminationRequest());
    EXPECT_EQ(engine::ProgramExitStatus(), engine::kExitToolFailed);
  }
}

}  // namespace
