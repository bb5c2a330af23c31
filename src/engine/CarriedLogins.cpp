/*
 * Walks a component tree depth first and gives one warning text for each net location whose login
 * is not anonymous. The public function owns the vector and the recursive helper appends to it, so
 * warnings come in tree order, a component before its children.
 */
#include "engine/CarriedLogins.h"

#include "base/Component.h"
#include "base/Format.h"
#include "net/NetInstallLocation.h"

namespace engine {

namespace {

std::string ProtocolName(net::TInternetProtocol protocol) {
  return protocol == net::TInternetProtocol::ipFTP ? "FTP" : "HTTP";
}

void Collect(const base::TComponent& component, std::vector<std::string>& warnings) {
  if (const auto* location = dynamic_cast<const net::TCustomNetInstallLocation*>(&component)) {
    const net::TCustomLoginInformation& login = location->LoginInformation();
    if (!login.Anonymous()) {
      warnings.push_back(base::Format(
          "Warning: the net location %s logs on to the %s server \"%s\" as \"%s\" with its password. That "
          "login travels inside setup.exe for anyone who has it; give the distribution an account that may "
          "only read its files.",
          {location->Name(), ProtocolName(login.Protocol()), login.Hostname(), login.Username()}));
    }
  }
  // Runs for a net location too, so one nested under another is also found; a component without
  // children ends the recursion.
  for (int i = 0; i < component.ComponentCount(); ++i) Collect(*component.Components(i), warnings);
}

}  // namespace

std::vector<std::string> CarriedLoginWarnings(const base::TComponent& root) {
  std::vector<std::string> warnings;
  Collect(root, warnings);
  return warnings;
}

}  // namespace engine
