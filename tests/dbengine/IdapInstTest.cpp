// IDAPINST.DLL as the engine group calls it, loaded from the test program's directory: the merge
// keeps every existing value and adds only what is new, a bad or unreadable input gives its
// error number and writes nothing, and the language, 16-bit and use-count functions leave their
// marks in the configuration, WIN.INI and the registry.
#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include <string>

#include "base/FileStream.h"
#include "dbengine/IdapiInstLibrary.h"
#include "dbengine/idapinst/EngineConfig.h"
#include "platform/IniFiles.h"
#include "platform/RegistryRoutines.h"
#include "support/TempDirectory.h"

namespace {

using testsupport::ReadTextFile;
using testsupport::WriteTextFile;

// Gives each test a temporary directory for configuration files and a loaded library to call. The
// results are checked in the files, the registry and WIN.INI, since those are what the functions
// change.
class IdapInstTest : public ::testing::Test {
 protected:
  ~IdapInstTest() override {
    // The use-count test starts from an absent key and the WIN.INI test from an absent entry, so
    // marks left by one test would spoil a later run.
    platform::DeleteRegKey(4, "\\Software\\Borland");
    // A null key name deletes the whole section.
    for (const char* section : {"IDAPI", "ODAPI"}) WriteProfileStringA(section, nullptr, nullptr);
  }

  // Returns the full path for use as an argument. A second call with the same name replaces the
  // text, which the loops over cases rely on.
  std::string Write(const std::string& name, const std::string& text) {
    WriteTextFile(temp_ / name, text);
    return temp_ / name;
  }

  testsupport::TempDirectory temp_;
  dbengine::TIdapiInstLibrary library_;
};

struct MergeCase {
  const char* name;
  const char* existing;  // nullptr: no existing configuration ("***")
  const char* installed;
  const char* merged;
};

// Compares whole files, so the layout is pinned along with the values: a fixed first line, a blank
// line before each section, CRLF line ends and one space on either side of the equals sign. A
// comment in the existing file, such as "; mine", is not carried over.
TEST_F(IdapInstTest, MergeKeepsExistingValuesAndAddsNewOnes) {
  // Section and key names match without regard to case, and the existing spelling stays. In the
  // second case LEVEL = 4 beats the new 7, while BLOCK SIZE, which the old file lacks, goes to the
  // end of that section. Sections that are new follow the existing ones in the order of the
  // installed file.
  const MergeCase cases[] = {
      {"no existing configuration", nullptr, "[System]\nLANGUAGE = 0009\n[Driver PARADOX]\nLEVEL = 7\n",
       "; Engine configuration\r\n\r\n[System]\r\nLANGUAGE = 0009\r\n\r\n[Driver PARADOX]\r\nLEVEL = 7\r\n"},
      {"existing values win, new keys are added",
       "[System]\r\nNET DIR = D:\\NET\r\n[Driver PARADOX]\r\nLEVEL = 4\r\n",
       "[system]\nnet dir = C:\\\nMAXBUFSIZE = 2048\n[DRIVER paradox]\nLEVEL = 7\nBLOCK SIZE = 4096\n",
       "; Engine configuration\r\n\r\n[System]\r\nNET DIR = D:\\NET\r\nMAXBUFSIZE = 2048\r\n\r\n"
       "[Driver PARADOX]\r\nLEVEL = 4\r\nBLOCK SIZE = 4096\r\n"},
      {"new drivers and SQL Links are appended; a driver and a link of one name are two sections",
       "; mine\n[SQL Link ORACLE]\nDLL32 = SQLORA8.DLL\n",
       "[Driver ORACLE]\nTYPE = SERVER\n[SQL Link ORACLE]\nDLL32 = SQLORA32.DLL\n[SQL Link DB2]\nDLL32 = "
       "X.DLL\n",
       "; Engine configuration\r\n\r\n[SQL Link ORACLE]\r\nDLL32 = SQLORA8.DLL\r\n\r\n[Driver ORACLE]\r\n"
       "TYPE = SERVER\r\n\r\n[SQL Link DB2]\r\nDLL32 = X.DLL\r\n"},
      {"the machine's aliases stay as they are; the new engine's are added; an alias and a driver of one "
       "name are two sections",
       "[Alias ACCOUNTS]\nTYPE = PARADOX\nPATH = D:\\ACCOUNTS\n",
       "[alias accounts]\nPATH = C:\\DEMO\nOPEN MODE = READ/WRITE\n[Driver ACCOUNTS]\nTYPE = FILE\n"
       "[Alias DBDEMOS]\nPATH = C:\\DEMO\n",
       "; Engine configuration\r\n\r\n[Alias ACCOUNTS]\r\nTYPE = PARADOX\r\nPATH = D:\\ACCOUNTS\r\n"
       "OPEN MODE = READ/WRITE\r\n\r\n[Driver ACCOUNTS]\r\nTYPE = FILE\r\n\r\n[Alias DBDEMOS]\r\nPATH = "
       "C:\\DEMO\r\n"},
      {"empty values are values", "[System]\nLANGDRIVER =\n", "[System]\nLANGDRIVER = ascii\n",
       "; Engine configuration\r\n\r\n[System]\r\nLANGDRIVER = \r\n"},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string installed = Write("IDAPI32.CNF", c.installed);
    const std::string existing = c.existing != nullptr ? Write("old.cfg", c.existing) : "***";
    const std::string target = temp_ / "idapi32.cfg";
    EXPECT_EQ(library_.MergeCfg(installed, existing, target, 1, false, "0009"), 0);
    EXPECT_EQ(ReadTextFile(target), c.merged);
    // Without this, a case that wrote nothing could be compared with the output of the case before
    // it.
    base::DeleteFile(target);
  }
}

// Source and target are one path, so the library has to finish reading the old text before it
// starts to write.
TEST_F(IdapInstTest, MergeIntoTheExistingFileItself) {
  const std::string existing = Write("idapi32.cfg", "[System]\nNET DIR = D:\\\n");
  const std::string installed = Write("IDAPI32.CNF", "[System]\nNET DIR = C:\\\nVERSION = 5.11\n");
  EXPECT_EQ(library_.MergeCfg(installed, existing, existing, 1, false, "0009"), 0);
  EXPECT_EQ(ReadTextFile(existing),
            "; Engine configuration\r\n\r\n[System]\r\nNET DIR = D:\\\r\nVERSION = 5.11\r\n");
}

struct BadInputCase {
  const char* name;
  // A string and not a char pointer, because one case has a NUL byte inside the text and needs its
  // length kept.
  std::string text;  // of the existing configuration
  int32_t error;
};

// Each text is tried as the existing and as the installed configuration, with the same error
// expected from both places.
TEST_F(IdapInstTest, BadInputGivesItsErrorNumberAndWritesNothing) {
  // Several cases lie one step over a limit: a value of 256 bytes against 255, a key of 65 against
  // 64, and a file of 1048577 bytes against 1048576. The duplicates differ in case, which shows
  // that the check ignores it.
  const BadInputCase cases[] = {
      {"a heading of another kind", "[Drivers PARADOX]\n", engineconfig::ceBadHeading},
      {"a driver without a name", "[Driver ]\n", engineconfig::ceBadHeading},
      {"an alias without a name", "[Alias]\n", engineconfig::ceBadHeading},
      {"an alias twice", "[Alias A]\n[ALIAS a]\n", engineconfig::ceDuplicateSection},
      {"an unclosed heading", "[System\n", engineconfig::ceBadHeading},
      {"an entry before any section", "KEY = value\n", engineconfig::ceEntryOutsideSection},
      {"a line without =", "[System]\njust text\n", engineconfig::ceBadLine},
      {"an empty key", "[System]\n = value\n", engineconfig::ceBadLine},
      {"a NUL byte", std::string("[System]\nA = b\0c\n", 16), engineconfig::ceBadLine},
      {"a section twice", "[Driver PARADOX]\n[driver paradox]\n", engineconfig::ceDuplicateSection},
      {"a key twice", "[System]\nA = 1\na = 2\n", engineconfig::ceDuplicateKey},
      {"a value over 255 bytes", "[System]\nA = " + std::string(256, 'x') + "\n", engineconfig::ceTooLong},
      {"a key over 64 bytes", "[System]\n" + std::string(65, 'K') + " = 1\n", engineconfig::ceTooLong},
      {"a line over 1024 bytes", "[System]\n; " + std::string(1100, 'c') + "\n", engineconfig::ceLineTooLong},
      {"a file over 1 MiB", std::string(1024 * 1024 + 1, '\n'), engineconfig::ceTooLarge},
  };
  // Valid by itself, so an error in the first call comes from the other input.
  const std::string installed = Write("IDAPI32.CNF", "[System]\nVERSION = 5.11\n");
  const std::string target = temp_ / "merged.cfg";
  for (const BadInputCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string existing = Write("bad.cfg", c.text);
    EXPECT_EQ(library_.MergeCfg(installed, existing, target, 1, false, "0009"), c.error);
    // The same file as the installed one fails the same way.
    EXPECT_EQ(library_.MergeCfg(existing, "***", target, 1, false, "0009"), c.error);
    // Nothing creates the target before the loop, so its absence shows that both failed calls
    // wrote no file.
    EXPECT_FALSE(base::FileExists(target));
  }
}

// Two files within the size limit can merge into a text over it. Written, it would be a
// configuration nobody can read again; the merge fails instead and the existing file stays.
TEST_F(IdapInstTest, AMergeOverTheSizeLimitIsRefusedAndTheExistingFileStays) {
  std::string aliases;
  // The aliases stop just past 716800 bytes and the drivers just past 409600. Each is under
  // 1048576, but together they exceed 1126400. The section names all differ, so the merge cannot
  // shrink the text.
  for (int i = 0; aliases.size() < 700 * 1024; ++i) aliases += "[Alias A" + std::to_string(i) + "]\r\n";
  std::string drivers;
  for (int i = 0; drivers.size() < 400 * 1024; ++i) drivers += "[Driver D" + std::to_string(i) + "]\r\n";
  const std::string existing = Write("idapi32.cfg", aliases);
  const std::string installed = Write("IDAPI32.CNF", drivers);
  EXPECT_EQ(library_.MergeCfg(installed, existing, existing, 1, false, "0009"), engineconfig::ceTooLarge);
  // Identical to the input, so the file was not even rewritten in the library's own layout.
  EXPECT_EQ(ReadTextFile(existing), aliases);
}

// Each call spoils one argument of a working merge, so the error number can be traced to that
// argument.
TEST_F(IdapInstTest, MissingInputsAndArgumentsAreErrors) {
  const std::string installed = Write("IDAPI32.CNF", "[System]\nVERSION = 5.11\n");
  const std::string target = temp_ / "merged.cfg";
  EXPECT_EQ(library_.MergeCfg(temp_ / "none.cnf", "***", target, 1, false, "0009"),
            engineconfig::ceCannotRead);
  EXPECT_EQ(library_.MergeCfg(installed, temp_ / "none.cfg", target, 1, false, "0009"),
            engineconfig::ceCannotRead);
  EXPECT_EQ(library_.MergeCfg(installed, "***", target, 2, false, "0009"), engineconfig::ceBadMode);
  EXPECT_EQ(library_.MergeCfg(installed, "", target, 1, false, "0009"), engineconfig::ceBadArgument);
  // The merge does not create a missing target directory.
  EXPECT_EQ(library_.MergeCfg(installed, "***", temp_ / "no dir\\merged.cfg", 1, false, "0009"),
            engineconfig::ceCannotWrite);
  EXPECT_FALSE(base::FileExists(target));
}

// IntlConfig is checked through the file alone. A configuration without a System section gets one
// at the end, and a later valid code replaces the earlier one.
TEST_F(IdapInstTest, IntlConfigSetsTheLanguageOfAValidCode) {
  const std::string config = Write("IDAPI32.CNF", "[Driver PARADOX]\nLEVEL = 7\n");
  library_.IntlConfig(config, false, "0007");
  EXPECT_EQ(
      ReadTextFile(config),
      "; Engine configuration\r\n\r\n[Driver PARADOX]\r\nLEVEL = 7\r\n\r\n[System]\r\nLANGUAGE = 0007\r\n");
  library_.IntlConfig(config, false, "0019");
  library_.IntlConfig(config, false, "Russian");  // not a code: ignored
  // Still 0019, so the word that is not a code neither replaced nor removed the language.
  EXPECT_NE(ReadTextFile(config).find("LANGUAGE = 0019\r\n"), std::string::npos);
  const std::string bad = Write("bad.cnf", "garbage\n");
  library_.IntlConfig(bad, false, "0009");
  // A configuration that cannot be parsed stays as it was, byte for byte.
  EXPECT_EQ(ReadTextFile(bad), "garbage\n");
}

TEST_F(IdapInstTest, FixMergeRecordsThe16BitConfigurationInWinIni) {
  const std::string config = Write("idapi32.cfg", "[System]\nVERSION = 5.11\n");
  EXPECT_EQ(library_.FixMerge(config, false, true, "0009"), 0);
  // The default text makes an absent entry visible: with the second argument false nothing is
  // recorded.
  EXPECT_EQ(platform::ReadIniString("WIN.INI", "ODAPI", "CONFIGFILE01", "<none>"), "<none>");
  EXPECT_EQ(library_.FixMerge(config, true, true, "0009"), 0);
  // With the argument true, the same path goes under both section names.
  EXPECT_EQ(platform::ReadIniString("WIN.INI", "ODAPI", "CONFIGFILE01"), config);
  EXPECT_EQ(platform::ReadIniString("WIN.INI", "IDAPI", "CONFIGFILE01"), config);
  EXPECT_EQ(library_.FixMerge(temp_ / "none.cfg", true, true, "0009"), engineconfig::ceCannotRead);
}

TEST_F(IdapInstTest, TheUseCountRisesByOne) {
  library_.IncrementIDAPIUseCount();
  library_.IncrementIDAPIUseCount();
  // An absent value counts as zero, so two calls give 2. The default of -1 would show that nothing
  // had been written.
  EXPECT_EQ(platform::ReadRegInteger(4, "\\Software\\Borland\\Database Engine", "UseCount", -1), 2);
  // A value that is text and not a number does not stop the count; it starts again, and one call
  // gives 1.
  platform::WriteRegString(4, "\\Software\\Borland\\Database Engine", "UseCount", "many");
  library_.IncrementIDAPIUseCount();
  EXPECT_EQ(platform::ReadRegInteger(4, "\\Software\\Borland\\Database Engine", "UseCount", -1), 1);
}

// Needs no fixture, as it looks up the functions without calling them and so leaves nothing to
// clear.
TEST(IdapInstLoading, TheLibraryExportsItsFunctionsByPlainName) {
  platform::TLibrary library = platform::TLibrary::FromProgramDirectory(dbengine::kIdapiInstFileName);
  for (const char* name : {"MergeCfg", "IntlConfig", "FixMerge", "IncrementIDAPIUseCount"}) {
    // Windows compares export names exactly, so a function exported under a decorated name would
    // give nullptr here.
    EXPECT_NE(library.FindProcedure(name), nullptr) << name;
  }
}

}  // namespace
