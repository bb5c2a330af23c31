// The installer's command line: the grammar of the seven switches, what Loaded makes of them, and
// the rejection of anything else before the project runs.
#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InstallFixture.h"
#include "base/Exceptions.h"
#include "base/Unicode.h"
#include "engine/CommandLine.h"
#include "engine/ExitStatus.h"

namespace {

using engine::TSwitch;

TEST(CommandLineTest, SwitchesTakeTheirValuesFromTheThirdCharacterOn) {
  // The letter counts in either case, and the value is what follows the dash and the letter:
  // "-sC:\My Build" gives "C:\My Build". Even -b accepts a value.
  const engine::TSwitches switches =
      engine::ParseSwitches({"-sC:\\My Build", "-D", "-eSetup.exe", "-C", "-r", "-bIgnored", "-F", "-Q"});
  EXPECT_EQ(switches.Value(TSwitch::swSource), "C:\\My Build");
  EXPECT_EQ(switches.Value(TSwitch::swSelfExtract), "Setup.exe");
  EXPECT_EQ(switches.Value(TSwitch::swBuild), "Ignored");
  for (TSwitch given : {TSwitch::swSource, TSwitch::swDebug, TSwitch::swSelfExtract, TSwitch::swCleanup,
                        TSwitch::swReboot, TSwitch::swBuild, TSwitch::swFloppies, TSwitch::swQuiet}) {
    EXPECT_TRUE(switches.Has(given));
  }
  // The last of two equal switches wins, even with nothing behind it: "-S" replaces "first" with
  // an empty value. Has still tells this from a switch that was not given.
  const engine::TSwitches twice = engine::ParseSwitches({"-sfirst", "-S"});
  EXPECT_TRUE(twice.Has(TSwitch::swSource));
  EXPECT_EQ(twice.Value(TSwitch::swSource), "");
  EXPECT_FALSE(engine::ParseSwitches({}).Has(TSwitch::swSource));
  EXPECT_FALSE(engine::ParseSwitches({"-r"}).Has(TSwitch::swQuiet));
}

// The program must know before the arguments are accepted whether an error may be shown.
TEST(CommandLineTest, AnUnattendedRunIsAskedForByDashQAnywhere) {
  struct TCase {
    std::vector<std::string> arguments;
    bool unattended;
  };
  // The q must be the second character, right after a dash, so "-s-q" is a source directory called
  // "-q" and "/q" is no switch. An unknown argument such as "-x" does not stop the search, though
  // ParseSwitches would reject it.
  for (const TCase& c : std::vector<TCase>{{{"-q"}, true},
                                           {{"-x", "-Q"}, true},
                                           {{"-sC:\\quiet", "-qignored"}, true},
                                           {{}, false},
                                           {{"q", "/q", "-", "-s-q"}, false}}) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    EXPECT_EQ(engine::AsksUnattended(c.arguments), c.unattended);
  }
}

TEST(CommandLineTest, LogTakesTheNextArgumentAsItsFile) {
  // The file is the whole next argument and is not read as a switch, although it holds a "-q" and
  // a space. Parsing resumes behind it, which the last -q proves.
  const engine::TSwitches switches = engine::ParseSwitches({"-u", "-LOG", "C:\\logs\\-q x.txt", "-q"});
  EXPECT_TRUE(switches.Has(engine::TSwitch::swUninstall));
  EXPECT_TRUE(switches.Has(engine::TSwitch::swQuiet));
  EXPECT_EQ(switches.Value(engine::TSwitch::swLog), "C:\\logs\\-q x.txt");
}

TEST(CommandLineTest, AnyOtherArgumentIsAnInvalidParameterNamingIt) {
  // "-log" without its file, and any other word of "l", are no switch.
  for (const std::string argument :
       {"x", "-", "b", "-x", "/b", "--check", "", "-log", "-logfile.txt", "-l"}) {
    SCOPED_TRACE(argument);
    try {
      // The valid -r comes first, so the message has to name the argument that failed and not
      // simply the first one. The empty argument is reported as "<>".
      engine::ParseSwitches({"-r", argument});
      FAIL() << "accepted";
    } catch (const base::IEInstall&) {
      // Handlers are tried in order, so an IEInstall is caught here before the IException handler
      // below can accept it.
      FAIL() << "an invalid parameter is a plain install error";
    } catch (const base::IException& error) {
      EXPECT_EQ(
          std::string(error.what()),
          "Invalid parameter <" + argument +
              ">. Valid command line parameters are: -b (Build), -d (Debug), -f (Transfer to floppies), -e "
              "(Called by self-extractor), -r (After reboot), -q (Unattended installation), -u (Uninstall), "
              "-log "
              "FILE (Installation log)");
    }
  }
}

// A load can leave a termination request, registry entries and program arguments behind. All three
// are cleared after each test, or the next one would start with them.
class LoadedTest : public testing::Test {
 protected:
  void SetUp() override { engine_test::RemoveInstallerRegistryState(); }
  void TearDown() override {
    engine_test::TakeTerminationRequest();
    engine_test::RemoveInstallerRegistryState();
    engine::SetProgramArguments({});
  }
};

// The text of the error that ended the load, as the program reports it.
std::string LoadError(const std::vector<std::string>& arguments) {
  // A failing load arrives as an EReadError, while the installer's own error is kept aside. That
  // one is taken and rethrown to get at its text. An empty result means that the load went
  // through.
  try {
    engine_test::LoadProject("    UseLoadingProgram = False\n", arguments);
  } catch (const base::EReadError&) {
    try {
      // rethrow_exception needs a pointer that is not null, so this relies on the installer having
      // kept an error for every EReadError.
      std::rethrow_exception(engine::TakeInstallerLoadError());
    } catch (const std::exception& error) {
      return error.what();
    }
  }
  return "";
}

TEST_F(LoadedTest, SourceDirComesFromDashSOrIsTheProgramsDirectory) {
  struct TCase {
    std::vector<std::string> arguments;
    bool programDir;
    std::string sourceDir;
  };
  // Only a missing -s falls back to the program's directory. A bare "-S" gives an empty source
  // directory, and a trailing backslash, as in "D:\build\", is kept.
  for (const TCase& c : std::vector<TCase>{{{}, true, ""},
                                           {{"-sC:\\My Build"}, false, "C:\\My Build"},
                                           {{"-S"}, false, ""},
                                           {{"-d", "-sD:\\build\\"}, false, "D:\\build\\"}}) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    engine_test::TLoadedProject project = engine_test::LoadProject("", c.arguments);
    if (c.programDir) {
      wchar_t path[MAX_PATH] = {};
      // The expected directory comes straight from Windows, not from the engine's own helpers, so
      // a mistake in those can't hide itself.
      GetModuleFileNameW(nullptr, path, MAX_PATH);
      std::wstring dir(path);
      // The backslash goes along with the file name, as SourceDir has none at its end here.
      dir.erase(dir.find_last_of(L'\\'));
      EXPECT_EQ(project.install->SourceDir(), base::Narrow(dir));
    } else {
      EXPECT_EQ(project.install->SourceDir(), c.sourceDir);
    }
  }
}

TEST_F(LoadedTest, BadCommandLinesEndTheLoadWithTheInstallersText) {
  const std::string forgot =
      "You forgot to pass in the build directory. In Run | Parameters, follow this format: -d \"-sC:\\My "
      "Build\"";
  EXPECT_EQ(LoadError({"-d"}), forgot);
  // A value of nothing but blanks counts as no build directory.
  EXPECT_EQ(LoadError({"-d", "-s   "}), forgot);
  // The full list of switches is checked above; the first 24 characters are enough to show that
  // the error of ParseSwitches gets through the load.
  EXPECT_EQ(LoadError({"-r", "b"}).substr(0, 24), "Invalid parameter <b>. V");
  // LoadError has already taken the last error, and taking it empties the place, so an old error
  // can't be reported for a later load.
  EXPECT_EQ(engine::TakeInstallerLoadError(), nullptr);  // taken once
}

TEST_F(LoadedTest, BuildWinsOverFloppiesAndEndsTheProgram) {
  // The capture has to stand before the load, because the build runs and shows its message while
  // the project loads.
  engine_test::TMessageBoxes boxes;
  engine_test::TLoadedProject project = engine_test::LoadProject("", {"-f", "-b"});
  // The list has a single text, so the floppy transfer asked for by -f showed nothing of its own.
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"Need to have a BUILD.INF file in this directory with the first "
                                     "line specifying the build directory"});
  // Taking the request also clears it, so the check doubles as cleanup.
  EXPECT_TRUE(engine_test::TakeTerminationRequest());
  EXPECT_EQ(engine::ProgramExitStatus(), engine::kExitToolFailed);
  // With a hook here the form would start an installation once it was shown.
  EXPECT_FALSE(project.form->OnActivate) << "no run is hooked in the build mode";
}

}  // namespace
