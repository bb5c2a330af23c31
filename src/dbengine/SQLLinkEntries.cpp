// The SQL Link driver settings of the database engine group: written into the registry after the
// install, read from the build machine's registry when an SQL Link option changes.
//
// SQLLinkEntries holds one block per driver: "[DB OPEN-<driver>]", its "name=value" lines, a line
// of two spaces, "[INIT-<driver>]", its lines, a line of two spaces.
#include "base/WindowsApi.h"

#include "base/Format.h"
#include "base/TextCompare.h"
#include "dbengine/DbEngineErrors.h"
#include "dbengine/EngineRegistry.h"
#include "dbengine/InstallBDE.h"
#include "model/InstallationLog.h"
#include "model/LoggedRegistry.h"
#include "platform/RegistryKeys.h"
#include "platform/RegistryRoutines.h"
#include "platform/VornRegistry.h"

namespace dbengine {

namespace {

constexpr std::string_view kDbOpenMarker = "[DB OPEN-";
constexpr std::string_view kInitMarker = "[INIT-";
constexpr const char* kSeparatorLine = "  ";

// The driver of a block heading: what follows the marker, without the line's last character
// (the closing bracket).
std::string DriverOf(const std::string& line, size_t markerEnd) {
  std::string driver = line.substr(markerEnd);
  if (!driver.empty()) driver.pop_back();
  return driver;
}

void AppendValues(base::TStringList& lines, const std::string& key, const std::string& driver) {
  platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
  if (!platform::OpenKeyRestricted(registry, key, false)) {
    throw IEInstallBDE("Cannot open the %s key in your registry. Cannot read the information for %s SQL Link",
                       {key, driver});
  }
  for (const std::string& name : registry.GetValueNames()) {
    lines.Add(base::Format("%s=%s", {name, registry.ReadString(name).value_or(std::string())}));
  }
}

}  // namespace

void TInstallBDE::WriteSQLLinkEntries() {
  std::string driver;
  std::string block;
  for (int i = 0; i < sqlLinkEntries_.Count(); ++i) {
    const std::string& line = sqlLinkEntries_[i];
    if (const size_t at = line.find(kDbOpenMarker); at != std::string::npos) {
      driver = DriverOf(line, at + kDbOpenMarker.size());
      block = "DB OPEN";
    } else if (const size_t init = line.find(kInitMarker); init != std::string::npos) {
      driver = DriverOf(line, init + kInitMarker.size());
      block = "INIT";
    } else if (const size_t equals = line.find('='); equals != std::string::npos && !driver.empty()) {
      // A value that holds "=" itself is cut there: the format has no quoting.
      const size_t next = line.find('=', equals + 1);
      const std::string value =
          line.substr(equals + 1, next == std::string::npos ? std::string::npos : next - equals - 1);
      model::WriteLoggedRegString(model::kEngineScope,
                                  std::string(kDriversKey) + "\\" + driver + "\\" + block,
                                  line.substr(0, equals), value);
    }
  }
}

void TInstallBDE::ReadSQLLinkEntries() {
  sqlLinkEntries_.Clear();
  platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
  if (!platform::OpenKeyRestricted(registry, kDriversKey, false)) {
    throw IEInstallBDE("There is no %s key in your registry. Cannot read the information for SQL Link",
                       {std::string(kDriversKey)});
  }
  const struct {
    const char* driver;
    bool (TInstallBDE::*option)() const;
  } links[] = {
      {"MSSQL", &TInstallBDE::slMSSQLServer}, {"INTRBASE", &TInstallBDE::slIntrBase},
      {"ORACLE", &TInstallBDE::slOracle},     {"INFORMIX", &TInstallBDE::slInformix},
      {"DB2", &TInstallBDE::slDB2},           {"SYBASE", &TInstallBDE::slSybaseCT},
  };
  for (const std::string& name : registry.GetKeyNames()) {
    bool wanted = false;
    for (const auto& link : links) {
      if (base::SameTextAscii(name, link.driver)) wanted = (this->*link.option)();
    }
    if (!wanted) continue;
    const std::string driverKey = std::string(kDriversKey) + "\\" + name;
    sqlLinkEntries_.Add(std::string(kDbOpenMarker) + name + "]");
    AppendValues(sqlLinkEntries_, driverKey + "\\DB OPEN", name);
    sqlLinkEntries_.Add(kSeparatorLine);
    sqlLinkEntries_.Add(std::string(kInitMarker) + name + "]");
    AppendValues(sqlLinkEntries_, driverKey + "\\INIT", name);
    sqlLinkEntries_.Add(kSeparatorLine);
  }
}

}  // namespace dbengine
