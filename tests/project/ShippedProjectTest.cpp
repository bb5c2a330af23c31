// The setup project that ProjectBDE.exe carries, read back from the resource compiled into this
// test the way the program reads its own, and compared with the tables of what it must hold.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/ClassInfo.h"
#include "base/Component.h"
#include "base/ProjectReader.h"
#include "dbengine/ShippedSQLLinkEntries.h"
#include "engine/CommandLine.h"
#include "engine/ProgramRun.h"
#include "engine/ProjectClasses.h"
#include "engine/ProjectResource.h"
#include "forms/Application.h"
#include "forms/Bitmap.h"
#include "forms/Control.h"
#include "forms/Form.h"
#include "ui/BaseInstallDlg.h"
#include "ui/Language.h"
#include "ui/LanguageElement.h"
#include "ui/MainTranslator.h"
#include "ui/Translator.h"

namespace {

// Puts the separator before every item except the first, so an empty list gives "" and a single
// item comes back unchanged. {"a", "b"} with ", " gives "a, b". Shown uses it for sets and, with a
// line break, for string lists.
std::string Join(const std::vector<std::string>& items, std::string_view separator) {
  std::string joined;
  for (size_t i = 0; i < items.size(); ++i) joined += (i == 0 ? "" : std::string(separator)) + items[i];
  return joined;
}

// The value of a published property reached by a dotted path ("BuildInfo.BuildDirectory").
base::TPropertyValue Value(base::TPersistent& object, std::string_view path) {
  // Walks down one sub-object for each dot. For "BuildInfo.BuildDirectory" the first pass finds
  // the dot at 9, looks up "BuildInfo", moves current to that sub-object and cuts 10 characters
  // off the path. The second pass finds no dot and reads "BuildDirectory" there.
  base::TPersistent* current = &object;
  for (;;) {
    const size_t dot = path.find('.');
    // Without a dot, substr(0, npos) is the whole rest of the path, so this one lookup serves the
    // last segment as well as those before it.
    const base::TPropertyInfo* property = current->ClassInfo().FindProperty(path.substr(0, dot));
    if (property == nullptr) {
      // ADD_FAILURE marks the test as failed but lets it run on. The placeholder returned next
      // then fails the caller's comparison too, and the remaining rows of a table are still
      // checked.
      ADD_FAILURE() << current->ClassName() << " has no property " << path.substr(0, dot);
      return std::string("<no such property>");
    }
    if (dot == std::string_view::npos) return property->get(*current);
    // Each segment before the last has to name a property that holds an object, because the result
    // is dereferenced at once and the next pass reads the class of that object.
    current = property->object(*current);
    path.remove_prefix(dot + 1);
  }
}

// A value as the project text would show it; string lists one item a line.
std::string Shown(const base::TPropertyValue& value) {
  // A value holds exactly one alternative, so at most one of these tests matches and their order
  // has no effect on the result. The texts they produce are the notation that the tables of
  // expected values have to use.
  if (const auto* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
  if (const auto* real = std::get_if<double>(&value)) return std::to_string(*real);
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
  if (const auto* ident = std::get_if<base::TIdentValue>(&value)) return ident->name;
  if (const auto* set = std::get_if<base::TSetValue>(&value)) {
    return "[" + Join(set->elements, ", ") + "]";
  }
  if (const auto* list = std::get_if<base::TStringListValue>(&value)) return Join(list->items, "\n");
  // A reference shows as the name of its target, and as "nil" when it refers to nothing. The
  // tables rely on both: InstallBDE's Container is "Install1" and Install1's NetLocation is "nil".
  if (const auto* ref = std::get_if<base::TComponentRef>(&value)) {
    return ref->component != nullptr ? ref->component->Name() : "nil";
  }
  // Binary data is the one alternative left here. std::get throws for any other, so a new kind of
  // value needs its own test above. Only the byte count is shown, so two different pictures of
  // equal size look alike in this text.
  return "<" + std::to_string(std::get<base::TBinaryValue>(value).bytes.size()) + " bytes>";
}

// Reading through Shown lets one table of plain strings hold the expected values of numbers,
// flags, sets, references and lists alike.
std::string Text(base::TPersistent& object, std::string_view path) {
  return Shown(Value(object, path));
}

// What project text can set on an object, by dotted path: every published property with a
// setter, those of its sub-objects included. The component's name is left out, and so are the
// properties that are not stored, whose values follow from stored ones (a font's Size from its
// Height). A reference is held as the name of the component it refers to, so that the values of
// two readings of the project compare.
using TPublishedValues = std::map<std::string, base::TPropertyValue>;

void CollectPublished(base::TPersistent& object, const std::string& prefix, TPublishedValues& values) {
  // The descriptor is looked up once and then compared by address, not by its word. "Font.Name" is
  // published by another class under another descriptor, so it is still collected, as it must be:
  // the tables name it for the form, the label and each language.
  static const base::TPropertyInfo* const name = base::TComponent::StaticClassInfo().FindProperty("Name");
  for (const base::TPropertyInfo* info : object.ClassInfo().AllProperties()) {
    if (info == name || !info->stored) continue;
    // An object property gets no entry of its own. Its published properties are collected under a
    // longer prefix, so a font's Height becomes "Font.Height". A null sub-object adds nothing.
    if (info->kind == base::TPropertyKind::Object) {
      if (base::TPersistent* sub = info->object(object))
        CollectPublished(*sub, prefix + info->name + ".", values);
      continue;
    }
    if (!info->set) continue;
    // The two readings of the project hold different component objects, so their references could
    // not compare equal as pointers. The new identifier value is built completely before it
    // replaces the reference, so ref is not read after value has changed.
    base::TPropertyValue value = info->get(object);
    if (const auto* ref = std::get_if<base::TComponentRef>(&value)) value = base::TIdentValue{Shown(*ref)};
    values[prefix + info->name] = std::move(value);
  }
}

// The published values of a root and of each component it owns, by component name.
std::map<std::string, TPublishedValues> PublishedValuesOfEach(base::TComponent& root) {
  // Indexing the map by name creates the entry before anything is collected, so a component
  // without collectable properties still appears with an empty set. The map sorts by name:
  // creation order is lost here, and two components of one name would share an entry, so names
  // have to be unique.
  std::map<std::string, TPublishedValues> each;
  CollectPublished(root, "", each[root.Name()]);
  for (int i = 0; i < root.ComponentCount(); ++i) {
    CollectPublished(*root.Components(i), "", each[root.Components(i)->Name()]);
  }
  return each;
}

// The project text with its objects, nested as they are, and without a single value: reading it
// creates every component where the project creates it, at the defaults of its class.
std::string WithoutValues(std::string_view text) {
  std::string objects;
  // Takes one line off the front in each pass. A last line without a line break is handled by
  // removing all that remains, which ends the loop; a trailing '\r' is dropped so that "end" is
  // still recognised in text with Windows line ends.
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) continue;
    // The test looks at the line without its indentation, but the indented line is what gets kept.
    // Of "object WelcomeDlg: TWelcomeDlg", "Order = 10" and "end", the first and third stay.
    // Keeping each "object" with its own "end" is what preserves the nesting.
    const std::string_view content = line.substr(start);
    // The lines that continue a value (quoted list items, picture bytes in hexadecimal) are neither.
    if (content.starts_with("object ") || content == "end") objects.append(line).append("\n");
  }
  return objects;
}

// One component as the creation order test expects it. The two fields are joined to "name:
// className", for example "BackDrop: TBackdrop", and compared with the same text built from the
// form.
struct TCreated {
  const char* name;
  const char* className;
};

// The components of Form1 in the order the project creates them, before the install files.
constexpr TCreated kCreatedFirst[] = {
    {"BackDrop", "TBackdrop"},
    {"ProductLabel", "TRotate3DLabel"},
    {"psBDEDLL", "TpsBDEDLL"},
    {"psCommonFiles", "TpsCommonFiles"},
    {"psContainerArchiveFile", "TpsContainerArchiveFile"},
    {"psContainerDestDir", "TpsContainerDestDir"},
    {"psDesktopMenu", "TpsDesktopMenu"},
    {"psInstallSource", "TpsInstallSource"},
    {"psMainInstall", "TpsMainInstall"},
    {"psProgramFiles", "TpsProgramFiles"},
    {"psProgramMenu", "TpsProgramMenu"},
    {"psStartMenu", "TpsStartMenu"},
    {"psStartupMenu", "TpsStartupMenu"},
    {"psSystem", "TpsSystem"},
    {"psMainArchiveFile", "TpsMainArchiveFile"},
    {"psWindow", "TpsWindow"},
    {"Install1", "TInstall"},
    {"MainTranslator", "TTranslator"},
    {"InstallBDE", "TInstallBDE"},
};

// ... and after them.
constexpr TCreated kCreatedLast[] = {
    {"BDEConfigFile", "TInstallFile"},
    {"DialogManager", "TDialogManager"},
    {"DialogManager1", "TDialogManager"},
    {"DialogManager2", "TDialogManager"},
    {"DialogManager3", "TDialogManager"},
    {"DialogManager4", "TDialogManager"},
    {"DialogManager5", "TDialogManager"},
    {"CopyFileDlg", "TCopyFileDlg"},
    {"WelcomeDlg", "TWelcomeDlg"},
    {"InstallStatusDlg", "TInstallStatusDlg"},
    {"BadInstallationDlg", "TBadInstallationDlg"},
    {"GoodInstallationDlg", "TGoodInstallationDlg"},
    {"RebootDlg", "TRebootDlg"},
};

// These files stand between kCreatedFirst and kCreatedLast in the creation order. With
// BDEConfigFile, which kCreatedLast lists, they make the 38 files that kFiles describes.
constexpr int kNumberedEngineFiles = 37;  // BDEFile, BDEFile1 ... BDEFile36

// One expectation for Text: a component name, a property path that may contain dots, and the value
// in the notation of Shown, such as "True", "[fsBold]" or "nil". The comparison is between texts,
// so a number has to be written exactly as std::to_string writes it.
struct TExpectedValue {
  const char* component;
  const char* property;
  const char* value;
};

// The form's caption, the label's caption and the installer's product name all have to show this
// one text. It is compared byte for byte, so the source has to be compiled in the encoding in
// which the property values are held.
constexpr const char* kProduct = "Установка BDE v.5.11";

// Every value the project sets on the window, its decoration, the installer, the engine group and
// the dialogs, and the installer's values that stay at their class defaults.
const TExpectedValue kValues[] = {
    {"Form1", "Left", "200"},
    {"Form1", "Top", "108"},
    {"Form1", "Width", "696"},
    {"Form1", "Height", "480"},
    {"Form1", "Caption", kProduct},
    {"Form1", "Font.Name", "MS Sans Serif"},
    {"Form1", "Font.Height", "-11"},
    {"BackDrop", "Left", "0"},
    {"BackDrop", "Top", "0"},
    {"BackDrop", "Width", "688"},
    {"BackDrop", "Height", "453"},
    {"BackDrop", "Tag", "-1"},
    {"BackDrop", "Direction", "bdVertIn"},
    {"ProductLabel", "Left", "1"},
    {"ProductLabel", "Top", "1"},
    {"ProductLabel", "Width", "686"},
    {"ProductLabel", "Height", "65"},
    {"ProductLabel", "Tag", "-1"},
    {"ProductLabel", "Align", "alTop"},
    {"ProductLabel", "Caption", kProduct},
    {"ProductLabel", "Font.Name", "Arial"},
    {"ProductLabel", "Font.Height", "-24"},
    {"ProductLabel", "Font.Style", "[fsBold]"},
    {"Install1", "Tag", "1"},
    {"Install1", "BuildInfo.BuildDirectory", "c:\\distribiut\\inst_bde"},
    {"Install1", "BuildInfo.OCXName", "qxsetup"},
    {"Install1", "BuildInfo.SignCode", "False"},
    {"Install1", "DestDirType", "psBDEDLL"},
    {"Install1", "GroupName", "Main"},
    {"Install1", "HideMainForm", "False"},
    {"Install1", "Information.CompanyName", "ООО \"Brenmark\""},
    {"Install1", "Information.DisplayName", "Borland Database Engine 5.11"},
    {"Install1", "Information.ProductName", kProduct},
    {"Install1", "Information.Version", "1.0"},
    {"Install1", "PresetupFiles.Strings", "C:\\Program Files\\Tarvenic32\\Version35\\IDAPINST.DLL"},
    {"Install1", "Reboot", "False"},
    {"Install1", "UseLoadingProgram", "True"},
    {"Install1", "RunAutomatic", "True"},
    {"Install1", "AutoMaximizeWindow", "True"},
    {"Install1", "DistributeType", "dtTraditional"},
    {"Install1", "NetLocation", "nil"},
    {"Install1", "InstallTypes", "[itAlways]"},
    {"MainTranslator", "TranslateIntoLanguage", "vlRussian"},
    {"InstallBDE", "Tag", "1"},
    {"InstallBDE", "ArchiveFileType", "psContainerArchiveFile"},
    {"InstallBDE", "Container", "Install1"},
    {"InstallBDE", "Description", "This will install the Borland Database Engine."},
    {"InstallBDE", "DestDirType", "psBDEDLL"},
    {"InstallBDE", "GroupName", "Borland Database Engine"},
    {"InstallBDE", "Order", "0"},
    {"InstallBDE", "bdAccess", "True"},
    {"InstallBDE", "bdAscii", "True"},
    {"InstallBDE", "bdDBase", "True"},
    {"InstallBDE", "bdFull", "True"},
    {"InstallBDE", "bdODBC", "True"},
    {"InstallBDE", "bdParadox", "True"},
    {"InstallBDE", "bdSQLEngine", "True"},
    {"InstallBDE", "bdQBEEngine", "True"},
    {"InstallBDE", "LanguageDLL", "0009"},
    {"InstallBDE", "SaveFor16Bit", "False"},
    {"InstallBDE", "slMSSQLServer", "True"},
    {"InstallBDE", "slSybaseDB", "True"},
    {"InstallBDE", "slIntrBase", "True"},
    {"InstallBDE", "slOracle", "True"},
    {"InstallBDE", "slInformix", "True"},
    {"InstallBDE", "slDB2", "True"},
    {"InstallBDE", "slSybaseCT", "True"},
    {"CopyFileDlg", "DialogManager", "DialogManager3"},
    {"CopyFileDlg", "RelativeLeftOffset", "0"},
    {"WelcomeDlg", "DialogManager", "DialogManager"},
    {"WelcomeDlg", "Order", "10"},
    {"BadInstallationDlg", "DialogManager", "DialogManager2"},
    {"BadInstallationDlg", "Order", "10"},
    {"GoodInstallationDlg", "DialogManager", "DialogManager1"},
    {"GoodInstallationDlg", "Order", "10"},
    {"RebootDlg", "DialogManager", "DialogManager5"},
    {"RebootDlg", "Order", "10"},
};

// What these dialogs have in common, their Container and OverrideMainTranslator, is checked in a
// loop over this list and not repeated in kValues. InstallStatusDlg has no row in kValues, so this
// list is what brings it into the value test.
constexpr const char* kDialogComponents[] = {"CopyFileDlg",        "WelcomeDlg",          "InstallStatusDlg",
                                             "BadInstallationDlg", "GoodInstallationDlg", "RebootDlg"};

// Pairs each manager with the moment it serves. The numbers in the names say nothing about that
// moment, but kValues attaches dialogs by these names: WelcomeDlg refers to DialogManager and so
// belongs to dmBeforeInstall, GoodInstallationDlg to DialogManager1 and so to dmAfterGoodInstall.
constexpr struct {
  const char* name;
  const char* managerType;
} kDialogManagers[] = {
    {"DialogManager", "dmBeforeInstall"},    {"DialogManager1", "dmAfterGoodInstall"},
    {"DialogManager2", "dmAfterBadInstall"}, {"DialogManager3", "dmDuringCopyFiles"},
    {"DialogManager4", "dmChangeDisk"},      {"DialogManager5", "dmReboot"},
};

// What sets a file apart from the usual engine file.
enum class TFileKind { Usual, Configuration, Help, ControlPanel };

// One install file, reduced to what differs between files. The file name is expected as both
// FileName and DestName, the source letter is turned into a directory by SourceDirectory, and kind
// selects the few properties that depart from the usual ones.
struct TExpectedFile {
  const char* component;
  const char* fileName;
  int order;
  int uniqueId;
  char source;
  TFileKind kind;
};

// The rows follow uniqueId, and in each of them order and uniqueId add up to 37. BDEConfigFile
// takes id 4 although it is created after the numbered files, so from BDEFile4 on the id is one
// above the number in the name: BDEFile4 has 5 and BDEFile36 has 37.
constexpr TExpectedFile kFiles[] = {
    {"BDEFile", "IDAPI32.DLL", 37, 0, 'A', TFileKind::Usual},
    {"BDEFile1", "BLW32.DLL", 36, 1, 'A', TFileKind::Usual},
    {"BDEFile2", "IDDR32.DLL", 35, 2, 'A', TFileKind::Usual},
    {"BDEFile3", "IDBAT32.DLL", 34, 3, 'A', TFileKind::Usual},
    {"BDEConfigFile", "IDAPI32.CNF", 33, 4, 'B', TFileKind::Configuration},
    {"BDEFile4", "ceeurope.btl", 32, 5, 'A', TFileKind::Usual},
    {"BDEFile5", "europe.btl", 31, 6, 'A', TFileKind::Usual},
    {"BDEFile6", "fareast.btl", 30, 7, 'A', TFileKind::Usual},
    {"BDEFile7", "japan.btl", 29, 8, 'A', TFileKind::Usual},
    {"BDEFile8", "other.btl", 28, 9, 'A', TFileKind::Usual},
    {"BDEFile9", "usa.btl", 27, 10, 'A', TFileKind::Usual},
    {"BDEFile10", "charset.cvb", 26, 11, 'A', TFileKind::Usual},
    {"BDEFile11", "bantam.dll", 25, 12, 'A', TFileKind::Usual},
    {"BDEFile12", "IDR20009.DLL", 24, 13, 'A', TFileKind::Usual},
    {"BDEFile13", "BDEADMIN.EXE", 23, 14, 'A', TFileKind::Usual},
    {"BDEFile14", "BDEADMIN.HLP", 22, 15, 'A', TFileKind::Help},
    {"BDEFile15", "BDEADMIN.CNT", 21, 16, 'A', TFileKind::Help},
    {"BDEFile16", "BDEADMIN.CPL", 20, 17, 'A', TFileKind::ControlPanel},
    {"BDEFile17", "IDDA3532.DLL", 19, 18, 'A', TFileKind::Usual},
    {"BDEFile18", "IDDAO32.DLL", 18, 19, 'A', TFileKind::Usual},
    {"BDEFile19", "IDASCI32.DLL", 17, 20, 'A', TFileKind::Usual},
    {"BDEFile20", "IDDBAS32.DLL", 16, 21, 'A', TFileKind::Usual},
    {"BDEFile21", "IDODBC32.DLL", 15, 22, 'A', TFileKind::Usual},
    {"BDEFile22", "IDPDX32.DLL", 14, 23, 'A', TFileKind::Usual},
    {"BDEFile23", "IDSQL32.DLL", 13, 24, 'A', TFileKind::Usual},
    {"BDEFile24", "IDQBE32.DLL", 12, 25, 'A', TFileKind::Usual},
    {"BDEFile25", "SQLLNK32.HLP", 11, 26, 'A', TFileKind::Help},
    {"BDEFile26", "SQLLNK32.CNT", 10, 27, 'A', TFileKind::Help},
    {"BDEFile27", "SQLMSS32.DLL", 9, 28, 'A', TFileKind::Usual},
    {"BDEFile28", "SQLSYB32.DLL", 8, 29, 'A', TFileKind::Usual},
    {"BDEFile29", "SQLINT32.DLL", 7, 30, 'A', TFileKind::Usual},
    {"BDEFile30", "GDS32.DLL", 6, 31, 'C', TFileKind::Usual},
    {"BDEFile31", "SQL_LIC.DAT", 5, 32, 'B', TFileKind::Usual},
    {"BDEFile32", "INTERBAS.MSG", 4, 33, 'D', TFileKind::Usual},
    {"BDEFile33", "SQLDB232.DLL", 3, 34, 'A', TFileKind::Usual},
    {"BDEFile34", "SQLINF32.DLL", 2, 35, 'A', TFileKind::Usual},
    {"BDEFile35", "SQLORA32.DLL", 1, 36, 'A', TFileKind::Usual},
    {"BDEFile36", "SQLSSC32.DLL", 0, 37, 'A', TFileKind::Usual},
};

// The letters are only short keys for the source column of kFiles. 'D' is answered by the default
// branch, and so is any letter without a case, so a further directory needs both a letter and a
// case here.
const char* SourceDirectory(char source) {
  switch (source) {
    case 'A':
      return "C:\\PROGRAM FILES\\BORLAND\\COMMON FILES\\BDE";
    case 'B':
      return "C:\\Program Files\\Tarvenic32\\Version35";
    case 'C':
      return "C:\\WINDOWS\\System32";
    default:
      return "C:\\Program Files\\Borland\\IntrBase";
  }
}

// Used for the expected tables and for the rows that Entries reads from the project. The text is
// not owned: in the tables it is a literal, in the rows from Entries it belongs to the project's
// language entries.
struct TTableRow {
  int32_t glid;
  const char* text;
};

// The English table, entry by entry in table order.
constexpr TTableRow kEnglish[] = {
    {4, "< Previous"},
    {5, "Next >"},
    {6, "Cancel"},
    {26, "&Browse"},
    {72, "Finish"},
    {71, "Default"},
    {49, "Proceed"},
    {9, "Welcome"},
    {10, "This program will install the software on your computer."},
    {11,
     "It is strongly recommended that you exit all Windows programs before running this setup. If you need "
     "to "
     "close any programs, click Cancel to quit the setup and then close the programs."},
    {12, "Click Next to continue with the installation."},
    {1, "Software license agreement"},
    {2, "Please read the following License Agreement."},
    {3,
     "By clicking on the Next button below, you agree to all terms stated in the License Agreement. You may "
     "cancel the installation by clicking on the Cancel button."},
    {7, "Readme information"},
    {8, "Please read the information below before you install this software on your computer."},
    {17, "Typical"},
    {18, "Program will be installed with the most common options."},
    {19, "Compact"},
    {20, "Program will be installed with minimum required options."},
    {21, "Custom"},
    {22, "You may choose the options you want to install. Recommended for advanced users."},
    {23, "Full"},
    {24, "Program will be installed with all options."},
    {25, "Destination directory"},
    {58, "Setup type"},
    {59, "Click the type of Setup you prefer, then click the Next button."},
    {40, "Select folder in start menu"},
    {41,
     "Setup will add program icons to the Program Folder listed below. You may type a new folder name, or "
     "select from the E&xisting Folders list."},
    {42, "&Program Folder"},
    {43, "E&xisting Folders"},
    {27, "Select components to install"},
    {28,
     "Select the components you want to install, clear the components you do not want to install. Double "
     "click on a group to see all of its subgroups."},
    {29, "Description"},
    {30, "Destination directory"},
    {31, "Space Required:"},
    {32, "Space Available:"},
    {33, "bytes"},
    {34, "&Exclude/Include highlighted group"},
    {13, "Copying installation files"},
    {14, "Processing"},
    {15, "File progress"},
    {16, "Total progress"},
    {37, "Setup complete"},
    {38, "The software has been properly installed. You may start the software by clicking on the icon."},
    {39, "&Finish"},
    {44, "Setup needs the next disk"},
    {45, "Please insert disk number %d"},
    {46,
     "If the files on this disk can be found in another location, for example, in another drive, enter its "
     "full path or click the Browse button to select its path."},
    {47, "&Path:"},
    {48, "&Browse..."},
    {51, "Reboot windows"},
    {52,
     "Several components could not be installed on your system because they were in use. For the "
     "installation "
     "to proceed, you will need to reboot your computer. If you decide not to reboot now, the software will "
     "probably not work until you do reboot."},
    {53, "Yes, I would like to reboot windows"},
    {54, "No, I would not like to reboot windows"},
    {55, "&Close"},
    {60, "This software has not been properly installed and will not work correctly if you try to use it."},
    {61, "Setup incomplete"},
    {62, "Select a language"},
    {63, "English"},
    {64, "French"},
    {65, "German"},
    {66, "Italian"},
    {67, "Japanese"},
    {68, "Korean"},
    {69, "Russian"},
    {70, "Spanish"},
    {56, "Could not reboot windows. Please manually reboot windows."},
    {57, "This will install the Borland Database Engine."},
    {75, "Reading file information..."},
    {76, "Logging onto remote server"},
    {80, "Uninstall %s"},
    {81, "Do you want to remove %s and all of its components from this computer?"},
    {82, "Remove"},
    {83, "Removing %s"},
    {84, "Please wait while %s is removed."},
    {85, "%s has been removed from this computer."},
    {86, "Some files are in use. They will be removed when Windows restarts."},
    {87, "These files were kept because they were changed after the installation or are still used:"},
    {88, "The removal did not complete: %s"},
};

// Russian entries whose wording is fixed; the others are free translations.
constexpr TTableRow kRussianFixed[] = {
    {4, "< Назад"},
    {5, "Далее >"},
    {6, "Отмена"},
    {9, "Добро пожаловать"},
    {13, "Копирую файлы установки"},
    {37, "Установка закончена"},
    {51, "Перезагрузите Windows"},
    {56, "Не смог автоматически перезагрузить Windows. Перезагрузите Windows самостоятельно."},
    {75, "Читается информация файла..."},
    {80, "Удаление %s"},
    {81, "Удалить %s и все его компоненты с этого компьютера?"},
    {82, "Удалить"},
    {83, "Удаляется %s"},
    {84, "Подождите, идёт удаление %s."},
    {85, "%s удалён с этого компьютера."},
    {86, "Некоторые файлы заняты. Они будут удалены при перезагрузке Windows."},
    {87, "Эти файлы оставлены, так как они изменены после установки или ещё используются:"},
    {88, "Удаление не завершено: %s"},
};

// These serve as property names of the translator and as the first part of a path, such as
// "lgEnglish.Font.Name", so each has to be spelled as the property is, "lgPortugese" included. The
// length, 16, is also compared with the number of languages the translator reports, so a language
// added there needs a row here.
constexpr const char* kLanguages[] = {
    "lgChineseSimplified",
    "lgCzech",
    "lgDanish",
    "lgEnglish",
    "lgFrench",
    "lgGerman",
    "lgGreek",
    "lgHebrew",
    "lgItalian",
    "lgJapanese",
    "lgKorean",
    "lgPolish",
    "lgPortugese",
    "lgRussian",
    "lgSpanish",
    "lgVietnamese",
};

// Rows add up: a component gets the properties of each row that matches its name or a class in its
// ancestry. Component and class names share the one owner field, where the leading T keeps
// "TDialogManager" apart from the component "DialogManager".
struct TNamedProperties {
  const char* owner;  // a component, or a class for each component of it or of a class derived from it
  // Written as CollectPublished builds its keys, so a property of a sub-object carries its prefix,
  // as in "Font.Height". A path that the component does not publish is reported by the test that
  // uses this table.
  std::vector<std::string> properties;
};

// The properties the tables give a value for; every other property of a component keeps the
// default of its class. A component that no row names (a path specifier) keeps them all.
const TNamedProperties kNamedProperties[] = {
    {"Form1", {"Left", "Top", "Width", "Height", "Caption", "Font.Name", "Font.Height"}},
    {"BackDrop", {"Left", "Top", "Width", "Height", "Tag", "Direction"}},
    {"ProductLabel",
     {"Left", "Top", "Width", "Height", "Tag", "Align", "Caption", "Font.Name", "Font.Height", "Font.Style"}},
    {"Install1",
     {"Tag", "BuildInfo.BuildDirectory", "BuildInfo.OCXName", "BuildInfo.SignCode", "DestDirType",
      "DialogThemeBitmap.Data", "GroupName", "HideMainForm", "Information.CompanyName",
      "Information.DisplayName", "Information.ProductName", "Information.Version", "PresetupFiles.Strings",
      "Reboot", "UseLoadingProgram"}},
    // Each language's font is named too (below).
    {"MainTranslator", {"TranslateIntoLanguage", "lgEnglish.Strings.Strings", "lgRussian.Strings.Strings"}},
    {"InstallBDE", {"Tag",         "ArchiveFileType", "Container",     "Description", "DestDirType",
                    "GroupName",   "Order",           "bdAccess",      "bdAscii",     "bdDBase",
                    "bdFull",      "bdODBC",          "bdParadox",     "bdSQLEngine", "bdQBEEngine",
                    "LanguageDLL", "SaveFor16Bit",    "slMSSQLServer", "slSybaseDB",  "slIntrBase",
                    "slOracle",    "slInformix",      "slDB2",         "slSybaseCT",  "SQLLinkEntries"}},
    {"TInstallFile",
     {"FileName", "DestName", "IncludeFromDir", "Container", "ArchiveFileType", "Net", "DestDirType",
      "FileType", "OverwriteMode", "UpdateDLLCounter", "RegisterAsHelp", "Order", "UniqueID"}},
    {"TDialogManager", {"Container", "ManagerType", "RelativeLeftOffset", "RelativeTopOffset"}},
    {"TCustomBaseInstallDlg", {"Container", "OverrideMainTranslator"}},
    {"CopyFileDlg", {"DialogManager", "RelativeLeftOffset"}},
    {"WelcomeDlg", {"DialogManager", "Order"}},
    {"BadInstallationDlg", {"DialogManager", "Order"}},
    {"GoodInstallationDlg", {"DialogManager", "Order"}},
    {"RebootDlg", {"DialogManager", "Order"}},
};

// Returns the union of all rows that apply. For WelcomeDlg these are its own row, with
// DialogManager and Order, and the row of the dialog base class, with Container and
// OverrideMainTranslator. A component without a matching row gets an empty set, so all its values
// have to be class defaults.
std::set<std::string> NamedProperties(const base::TComponent& component) {
  std::set<std::string> named;
  for (const TNamedProperties& row : kNamedProperties) {
    bool applies = component.Name() == row.owner;
    // Climbs from the component's own class through its parents until a name matches or no parent
    // is left. When the component's name has matched already, the loop does not run at all.
    for (const base::TClassInfo* info = &component.ClassInfo(); info != nullptr && !applies;
         info = info->Parent()) {
      applies = info->Name() == row.owner;
    }
    if (applies) named.insert(row.properties.begin(), row.properties.end());
  }
  // Three properties for each of the 16 languages would be 48 nearly equal entries in the table,
  // so they are generated. With the three paths of its row the translator has 51 named properties.
  if (component.Name() == "MainTranslator") {
    for (const char* language : kLanguages) {
      const std::string name(language);
      named.insert({name + ".Font.Name", name + ".Font.Height", name + ".FontOverride"});
    }
  }
  return named;
}

// The percent forms a text hands to Format, in order ("%d", "%s").
std::vector<std::string> FormatSpecifiers(std::string_view text) {
  // Takes the '%' and the character after it, then goes on behind both, so "%%" counts as one form
  // and its second '%' does not start another. A '%' at the very end is ignored. "Please insert
  // disk number %d" gives {"%d"}. Only two-character forms are told apart, which is all the
  // expected texts use.
  std::vector<std::string> found;
  for (size_t i = text.find('%'); i != std::string_view::npos && i + 1 < text.size();
       i = text.find('%', i + 2)) {
    found.emplace_back(text.substr(i, 2));
  }
  return found;
}

// The project is read once and all tests of the suite look at the same form. None of them sets a
// property, so they can run in any order or alone; a test that changed the form would alter what
// the others see.
class ShippedProjectTest : public ::testing::Test {
 protected:
  // The order matters. The classes are registered before any project text is read, because the
  // text names its classes only as words, and the arguments are set before the first installer
  // loads. The bare reading comes before the shipped one and is gone when that starts.
  static void SetUpTestSuite() {
    forms::Application().Initialize();
    engine::RegisterProjectClasses();
    // The installer reads the command line while it loads: the program's, started plainly.
    engine::SetProgramArguments({});
    // Both readings start from this one text, so a difference between their values can only come
    // from the lines that WithoutValues leaves out.
    const std::string text = engine::LoadProjectResource();
    // A project holds one installer at a time: the bare reading goes before the shipped one.
    {
      std::unique_ptr<base::TComponent> bare(
          base::ReadComponents(WithoutValues(text), &forms::Application()));
      // The collected map holds values, with references already turned into names, so it stays
      // usable after bare is destroyed at the end of this block.
      defaults_ = PublishedValuesOfEach(*bare);
    }
    form_ = engine::CreateMainWindow(text);
  }
  // The fixture deletes the form itself, once the last test has run. If the set-up ended before
  // form_ received a value, this deletes a null pointer, which does nothing.
  static void TearDownTestSuite() {
    delete form_;
    form_ = nullptr;
  }

  // The form is the root of the project and not one of the components it owns, so its name needs a
  // branch of its own. An unknown name throws, which ends the running test with the name in its
  // message; callers can therefore use the reference without a check.
  static base::TComponent& Component(const char* name) {
    if (std::string_view(name) == "Form1") return *form_;
    base::TComponent* found = form_->FindComponent(name);
    if (found == nullptr) throw std::runtime_error(std::string("no component ") + name);
    return *found;
  }

  // A cast to a reference cannot yield null: if MainTranslator were of another class,
  // std::bad_cast would end the test.
  static ui::TTranslator& Translator() { return dynamic_cast<ui::TTranslator&>(Component("MainTranslator")); }

  static ui::TLanguage& Language(const char* name) {
    // Reaches the language through the published property of that name, the same way the project
    // text does. The name has to be a property of the translator, because the result of
    // FindProperty is used at once; an object of another class gives null from the cast and is
    // reported below.
    auto* language =
        dynamic_cast<ui::TLanguage*>(Translator().ClassInfo().FindProperty(name)->object(Translator()));
    if (language == nullptr) throw std::runtime_error(std::string("no language ") + name);
    return *language;
  }

  // Keeps the order of the language's own entries, which the table tests compare position by
  // position. The rows borrow their texts and do not copy them, so they are for use within a test,
  // while the form is alive and its entries are unchanged.
  static std::vector<TTableRow> Entries(const char* name) {
    const auto& entries = Language(name).StringEntries();
    std::vector<TTableRow> rows;
    for (size_t i = 0; i < entries.size(); ++i)
      rows.push_back({entries[i]->GLID(), entries[i]->Text().c_str()});
    return rows;
  }

  static inline forms::TForm* form_ = nullptr;
  // The class defaults of each component, as the project without its values creates it.
  static inline std::map<std::string, TPublishedValues> defaults_;
};

TEST_F(ShippedProjectTest, TheMainWindowOwnsEveryComponentInCreationOrder) {
  EXPECT_EQ(form_->ClassName(), "TForm1");
  EXPECT_EQ(form_->Name(), "Form1");
  // The bare reading was created under the same application before this form, so this also shows
  // that the shipped form is the one that holds the place of main form.
  EXPECT_EQ(forms::Application().MainForm(), form_);

  // Builds the full list from three runs: 19 components, the 37 numbered files and 13 more, 69 in
  // all. Comparing whole lists makes a component that is absent, added, renamed or moved fail the
  // test, and the failure prints both lists.
  std::vector<std::string> expected;
  for (const TCreated& created : kCreatedFirst)
    expected.push_back(std::string(created.name) + ": " + created.className);
  // The first file has no number: i = 0 gives "BDEFile", i = 1 gives "BDEFile1" and the last, i =
  // 36, gives "BDEFile36".
  for (int i = 0; i < kNumberedEngineFiles; ++i) {
    expected.push_back("BDEFile" + (i == 0 ? std::string() : std::to_string(i)) + ": TInstallFile");
  }
  for (const TCreated& created : kCreatedLast)
    expected.push_back(std::string(created.name) + ": " + created.className);

  std::vector<std::string> actual;
  for (int i = 0; i < form_->ComponentCount(); ++i) {
    actual.push_back(form_->Components(i)->Name() + ": " + form_->Components(i)->ClassName());
  }
  EXPECT_EQ(actual, expected);

  // Owner and parent are separate relations. The form owns the label in its flat list of
  // components, while the label is nested in the backdrop, which has to be its parent.
  auto& label = dynamic_cast<forms::TControl&>(Component("ProductLabel"));
  EXPECT_EQ(label.Parent(), &Component("BackDrop"));
}

TEST_F(ShippedProjectTest, ComponentsHoldTheirValues) {
  // Expectations, not assertions, are used here, so one run reports each wrong value and not just
  // the first.
  for (const TExpectedValue& expected : kValues) {
    EXPECT_EQ(Text(Component(expected.component), expected.property), expected.value)
        << expected.component << "." << expected.property;
  }
  for (const char* name : kDialogComponents) {
    EXPECT_EQ(Text(Component(name), "Container"), "Install1") << name;
    EXPECT_EQ(Text(Component(name), "OverrideMainTranslator"), "False") << name;
  }
  // The status window answers its calls itself, without a manager.
  EXPECT_EQ(dynamic_cast<ui::TCustomBaseInstallDlg&>(Component("InstallStatusDlg")).DialogManager(), nullptr);
  // Width, Height and Position are not in the TDialogManager row of kNamedProperties. The three
  // values expected here therefore have to be the class's own defaults and not something the
  // project sets, or the next test fails.
  for (const auto& manager : kDialogManagers) {
    base::TComponent& component = Component(manager.name);
    EXPECT_EQ(Text(component, "ManagerType"), manager.managerType) << manager.name;
    EXPECT_EQ(Text(component, "Container"), "Install1") << manager.name;
    EXPECT_EQ(Text(component, "RelativeLeftOffset"), "0") << manager.name;
    EXPECT_EQ(Text(component, "RelativeTopOffset"), "0") << manager.name;
    EXPECT_EQ(Text(component, "Width"), "478") << manager.name;
    EXPECT_EQ(Text(component, "Height"), "395") << manager.name;
    EXPECT_EQ(Text(component, "Position"), "vdpCenter") << manager.name;
  }
}

// The tables give every value the project sets: any other value that differs from its class
// default (a Tag on a path specifier, a font style of a language) is one they do not hold.
TEST_F(ShippedProjectTest, NoValueOutsideTheTablesDiffersFromItsClassDefault) {
  const std::map<std::string, TPublishedValues> shipped = PublishedValuesOfEach(*form_);
  // Both maps are sorted by name, so equal sets of components give equal lists. The check is fatal
  // because the loop below takes the defaults of each component by name, and at() would throw for
  // one that the bare reading does not have.
  std::vector<std::string> components;
  for (const auto& [name, values] : shipped) components.push_back(name);
  std::vector<std::string> bareComponents;
  for (const auto& [name, values] : defaults_) bareComponents.push_back(name);
  ASSERT_EQ(bareComponents, components) << "the project read without its values has other components";

  int differing = 0;
  for (const auto& [name, values] : shipped) {
    const std::set<std::string> named = NamedProperties(Component(name.c_str()));
    // Checks the table itself. A misspelled path in kNamedProperties would otherwise match no
    // property and go unnoticed, while the property it was meant for would be reported as an
    // unlisted one.
    for (const std::string& property : named) {
      if (!values.contains(property)) ADD_FAILURE() << name << " has no property " << property << " to set";
    }
    const TPublishedValues& defaults = defaults_.at(name);
    for (const auto& [property, value] : values) {
      // Both readings create a component from the same class, so they collect the same paths.
      // Should a sub-object be present in the shipped reading only, at() throws and ends the test.
      const base::TPropertyValue& classDefault = defaults.at(property);
      if (value == classDefault) continue;
      ++differing;
      // A named property may differ, since other tests check its value. An unnamed one may not,
      // even when kValues has a row for it: RunAutomatic is expected to be "True" there and is not
      // named for Install1, so "True" has to be its class default.
      if (!named.contains(property)) {
        ADD_FAILURE() << name << "." << property << " is " << Shown(value)
                      << ", but the tables leave it at its class default " << Shown(classDefault);
      }
    }
  }
  // The bare reading holds defaults, not the shipped values.
  EXPECT_GT(differing, 0);
}

TEST_F(ShippedProjectTest, TheInstallerCarriesItsOwnSidePicture) {
  base::TComponent& install = Component("Install1");
  // The bitmap object is taken directly, because Text would show its data as no more than a byte
  // count. The cast gives null for anything but a bitmap, and the assertion below stops the test
  // before the pointer is used.
  auto* picture =
      dynamic_cast<forms::TBitmap*>(install.ClassInfo().FindProperty("DialogThemeBitmap")->object(install));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width(), 117);
  EXPECT_EQ(picture->Height(), 290);
  const std::vector<uint8_t>& bmp = picture->Data();
  // In a BMP file the 14-byte file header is followed by the info header, which holds the bits per
  // pixel 14 bytes in, so at offset 28, as two bytes with the low one first. Bytes 16 and 0 give
  // 16 | (0 << 8) = 16. Index 29 has to exist, hence at least 30 bytes.
  ASSERT_GE(bmp.size(), 30U);
  EXPECT_EQ(bmp[28] | (bmp[29] << 8), 16) << "bits per pixel";
}

TEST_F(ShippedProjectTest, TheEngineFilesComeFromTheirSourcesWithTheirDifferences) {
  int count = 0;
  for (const TExpectedFile& file : kFiles) {
    base::TComponent& component = Component(file.component);
    ++count;
    // Three properties change together for the configuration file: its type, its overwrite mode
    // and its DLL counter. A help file departs from the usual only in RegisterAsHelp and the
    // control panel file only in its destination, psSystem.
    const bool configuration = file.kind == TFileKind::Configuration;
    const TExpectedValue values[] = {
        {file.component, "FileName", file.fileName},
        {file.component, "DestName", file.fileName},
        {file.component, "IncludeFromDir", SourceDirectory(file.source)},
        {file.component, "Container", "InstallBDE"},
        {file.component, "ArchiveFileType", "psContainerArchiveFile"},
        {file.component, "Net", "True"},
        {file.component, "DestDirType",
         file.kind == TFileKind::ControlPanel ? "psSystem" : "psContainerDestDir"},
        {file.component, "FileType", configuration ? "iftNormal" : "iftJustADLL"},
        {file.component, "OverwriteMode", configuration ? "owAlways" : "owVersionDate"},
        {file.component, "UpdateDLLCounter", configuration ? "False" : "True"},
        {file.component, "RegisterAsHelp", file.kind == TFileKind::Help ? "True" : "False"},
    };
    for (const TExpectedValue& expected : values) {
      EXPECT_EQ(Text(component, expected.property), expected.value)
          << file.component << "." << expected.property;
    }
    // Order and UniqueID are not in the array above because its fields are plain pointers: a
    // pointer into the temporary string that std::to_string returns would not outlive the array's
    // initialisation.
    EXPECT_EQ(Text(component, "Order"), std::to_string(file.order)) << file.component;
    EXPECT_EQ(Text(component, "UniqueID"), std::to_string(file.uniqueId)) << file.component;
  }
  // The two counts close the check from both sides. The first holds the table to 38 rows; the
  // second counts the install files on the form, where each comparison adds 0 or 1, so a file that
  // no row describes is noticed.
  EXPECT_EQ(count, 38);
  int files = 0;
  for (int i = 0; i < form_->ComponentCount(); ++i)
    files += form_->Components(i)->ClassName() == "TInstallFile";
  EXPECT_EQ(files, 38);
}

TEST_F(ShippedProjectTest, TheEngineGroupCarriesTheSqlLinkSections) {
  // The value is kept in a variable of its own because lines refers into it. std::get throws if
  // the property is not a string list, which ends the test.
  const base::TPropertyValue value = Value(Component("InstallBDE"), "SQLLinkEntries");
  const std::vector<std::string>& lines = std::get<base::TStringListValue>(value).items;
  EXPECT_EQ(lines, dbengine_test::ShippedSQLLinkEntries());
  EXPECT_EQ(lines.size(), 187U);
  std::vector<std::string> sections;
  // Section headings are the lines that start with '['. The test for an empty line has to come
  // first, since front() must not be called on an empty string.
  for (const std::string& line : lines) {
    if (!line.empty() && line.front() == '[') sections.push_back(line);
  }
  // Six pairs of a "DB OPEN" and an "INIT" section, in the order of the project. The lines were
  // already compared as a whole; this list states the section structure on its own, so a change to
  // the shared expected list cannot alter it unnoticed.
  const std::vector<std::string> expectedSections = {
      "[DB OPEN-DB2]",      "[INIT-DB2]",      "[DB OPEN-INFORMIX]", "[INIT-INFORMIX]",
      "[DB OPEN-INTRBASE]", "[INIT-INTRBASE]", "[DB OPEN-MSSQL]",    "[INIT-MSSQL]",
      "[DB OPEN-ORACLE]",   "[INIT-ORACLE]",   "[DB OPEN-SYBASE]",   "[INIT-SYBASE]"};
  EXPECT_EQ(sections, expectedSections);
}

TEST_F(ShippedProjectTest, EveryLanguageHasTheSameFontAndOnlyEnglishAndRussianHaveTables) {
  // Together with the loop, which looks up each name of kLanguages, this rules out a language of
  // the translator that the list does not cover.
  EXPECT_EQ(Translator().Languages().size(), std::size(kLanguages));
  for (const char* language : kLanguages) {
    const std::string name(language);
    EXPECT_EQ(Text(Translator(), name + ".Font.Name"), "MS Sans Serif") << name;
    EXPECT_EQ(Text(Translator(), name + ".Font.Height"), "-11") << name;
    EXPECT_EQ(Text(Translator(), name + ".FontOverride"), "False") << name;
    // A string list without items shows as "". English and Russian are left out because the two
    // tests that follow compare their tables entry by entry.
    if (name != "lgEnglish" && name != "lgRussian") {
      EXPECT_EQ(Text(Translator(), name + ".Strings.Strings"), "") << name;
    }
  }
}

TEST_F(ShippedProjectTest, TheEnglishTableHoldsItsEntriesInOrder) {
  const std::vector<TTableRow> entries = Entries("lgEnglish");
  // Fatal, because the loop indexes kEnglish with positions of the project's table. The order
  // compared is that of the table and not of the numbers: it begins 4, 5, 6, 26, 72.
  ASSERT_EQ(entries.size(), std::size(kEnglish));
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].glid, kEnglish[i].glid) << "entry " << i;
    // Compares the characters. EXPECT_EQ on two const char* would compare the addresses, which
    // differ even for equal texts.
    EXPECT_STREQ(entries[i].text, kEnglish[i].text) << "GLID " << kEnglish[i].glid;
  }
}

TEST_F(ShippedProjectTest, TheRussianTableTranslatesEveryEnglishEntryInTheSameOrder) {
  const std::vector<TTableRow> russian = Entries("lgRussian");
  // The Russian table is measured against the English one by position, so the sizes have to agree
  // before the loop may index both.
  ASSERT_EQ(russian.size(), std::size(kEnglish));
  for (size_t i = 0; i < russian.size(); ++i) {
    const TTableRow& english = kEnglish[i];
    EXPECT_EQ(russian[i].glid, english.glid) << "entry " << i;
    // Most entries have no fixed wording, so the demand is only that the text is not the English
    // one. An entry copied over untranslated fails here.
    EXPECT_STRNE(russian[i].text, english.text) << "GLID " << english.glid << " is not translated";
    // The same arguments are formatted into whichever language is shown, so a translation has to
    // take the same forms in the same order. Entry 81 has one "%s" in English and one in Russian;
    // a translation that dropped it would give an empty list and fail.
    EXPECT_EQ(FormatSpecifiers(russian[i].text), FormatSpecifiers(english.text)) << "GLID " << english.glid;
    // What the dialogs show: the project's translator is the process's main one, aimed at Russian.
    EXPECT_EQ(ui::MainTranslateText(english.text), russian[i].text) << "GLID " << english.glid;
  }
  // These entries are found by GLID and not by position, so the short list need not follow the
  // full table. An absent entry ends the test before the pointer is used.
  for (const TTableRow& fixed : kRussianFixed) {
    const ui::TLanguageString* entry = Language("lgRussian").StringByGLID(fixed.glid);
    ASSERT_NE(entry, nullptr) << fixed.glid;
    EXPECT_EQ(entry->Text(), fixed.text);
  }
}

}  // namespace
