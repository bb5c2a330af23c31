// A build of a project whose net location logs on with a user name and password: the login is
// compiled into the program inside setup.exe, so -b warns the author on the standard error
// stream (no box, an automated build goes on), without the password. Anonymous logins are quiet.
#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InstallFixture.h"
#include "base/ClassBuilder.h"
#include "base/ClassRegistry.h"
#include "base/Unicode.h"
#include "engine/CarriedLogins.h"
#include "engine/CommandLine.h"
#include "engine/ProjectClasses.h"
#include "net/NetInstallLocation.h"
#include "support/TempDirectory.h"

namespace {

// The net location as a project names it; the shipped project has no class for one.
class TNetInstallLocation : public net::TCustomNetInstallLocation {
 public:
  using TCustomNetInstallLocation::TCustomNetInstallLocation;

  static const base::TClassInfo& StaticClassInfo() {
    static const base::TClassInfo info =
        base::TClassBuilder<TNetInstallLocation>("TNetInstallLocation",
                                                 &TCustomNetInstallLocation::StaticClassInfo())
            .Creatable()
            .Build();
    return info;
  }
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

void RegisterClasses() {
  engine::RegisterProjectClasses();
  base::RegisterComponentClass(TNetInstallLocation::StaticClassInfo());
}

std::string Location(const std::string& name, const std::string& login) {
  return "  object " + name + ": TNetInstallLocation\n    LoginInformation.Hostname = 'files.example'\n" +
         login + "  end\n";
}

const std::string kFtpLogin =
    "    LoginInformation.Anonymous = False\n    LoginInformation.Username = 'author'\n"
    "    LoginInformation.Password = 'secret'\n    LoginInformation.Protocol = ipFTP\n";
const std::string kHttpLogin =
    "    LoginInformation.Anonymous = False\n    LoginInformation.Username = 'web'\n"
    "    LoginInformation.Password = 'secret'\n    LoginInformation.Protocol = ipHTTP\n";

std::string Warning(const std::string& name, const std::string& protocol, const std::string& user) {
  return "Warning: the net location " + name + " logs on to the " + protocol +
         " server \"files.example\" as \"" + user +
         "\" with its password. That login travels inside setup.exe for anyone who has it; give the "
         "distribution an account that may only read its files.";
}

TEST(CarriedLoginsTest, EveryNonAnonymousLoginIsNamedWithoutItsPassword) {
  struct TCase {
    std::string body;
    std::vector<std::string> warnings;
  };
  const std::vector<TCase> cases = {
      {"", {}},
      {Location("Anonymous1", "    LoginInformation.Username = 'anonymous'\n"), {}},
      {Location("Ftp1", kFtpLogin), {Warning("Ftp1", "FTP", "author")}},
      {Location("Ftp1", kFtpLogin) + Location("Web1", kHttpLogin) + Location("Open1", ""),
       {Warning("Ftp1", "FTP", "author"), Warning("Web1", "HTTP", "web")}},
  };
  RegisterClasses();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.body);
    engine_test::TLoadedProject project = engine_test::LoadProject("    RunAutomatic = False\n", {}, c.body);
    EXPECT_EQ(engine::CarriedLoginWarnings(*project.form), c.warnings);
  }
  engine::SetProgramArguments({});
}

TEST(CarriedLoginsTest, TheBuildWarnsOnTheErrorStreamNotInABox) {
  RegisterClasses();
  engine_test::TStandardErrorCapture errors;
  {
    engine_test::TMessageBoxes boxes;
    engine_test::LoadProject("", {"-b"}, Location("Ftp1", kFtpLogin));
    // The one box is the build's own failure: there is no BUILD.INF here.
    EXPECT_EQ(boxes.Texts().size(), 1u);
  }
  engine_test::TakeTerminationRequest();
  engine::SetProgramArguments({});
  EXPECT_EQ(errors.Text(), Warning("Ftp1", "FTP", "author") + "\r\n");
  EXPECT_EQ(errors.Text().find("secret"), std::string::npos);
}

}  // namespace
