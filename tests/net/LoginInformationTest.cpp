/*
 * Checks the login settings that a net location carries and the process-wide list that locations
 * join. The settings tests write through the reference a location hands out and read back from the
 * same object, or from a second location after an assignment. Two tables cover the free functions
 * for remote paths and for filled-in logins; no test here connects to a server. The list tests
 * touch state shared by the whole process, so the count is compared with the one found at the
 * start.
 */
#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "net/LoginInformation.h"
#include "net/NetErrors.h"
#include "net/NetInstallLocation.h"
#include "net/NetLocations.h"

namespace net {
namespace {

TEST(LoginInformationTest, StartsAnonymousOverHttpAndKnowsItsLocation) {
  TCustomNetInstallLocation location(nullptr);
  const TCustomLoginInformation& login = location.LoginInformation();
  EXPECT_TRUE(login.Anonymous());
  EXPECT_EQ(login.Protocol(), TInternetProtocol::ipHTTP);
  EXPECT_EQ(login.Hostname(), "");
  EXPECT_EQ(login.Location(), &location);
  EXPECT_EQ(login.ClassName(), "TLoginInformation");
}

TEST(LoginInformationTest, AssignCopiesTheSixPropertiesAndKeepsTheOwner) {
  TCustomNetInstallLocation source(nullptr);
  TCustomNetInstallLocation target(nullptr);
  TCustomLoginInformation& from = source.LoginInformation();
  from.SetAnonymous(false);
  from.SetDirectory("pub\\files");
  from.SetHostname("files.example");
  from.SetPassword("secret");
  from.SetProtocol(TInternetProtocol::ipFTP);
  from.SetUsername("setup");

  target.AssignLoginInformation(from);
  const TCustomLoginInformation& to = target.LoginInformation();
  EXPECT_FALSE(to.Anonymous());
  EXPECT_EQ(to.Directory(), "pub\\files");
  EXPECT_EQ(to.Hostname(), "files.example");
  EXPECT_EQ(to.Password(), "secret");
  EXPECT_EQ(to.Protocol(), TInternetProtocol::ipFTP);
  EXPECT_EQ(to.Username(), "setup");
  // Assignment leaves the back pointer alone: it still names target, not the location the values
  // came from.
  EXPECT_EQ(to.Location(), &target);
}

TEST(LoginInformationTest, PublishesItsPropertiesInOrder) {
  auto properties = TLoginInformation::StaticClassInfo().AllProperties();
  std::vector<std::string> names;
  for (const auto* property : properties) names.push_back(property->name);
  // Comparing whole vectors checks the order as well as the names.
  EXPECT_EQ(names, (std::vector<std::string>{"Anonymous", "Directory", "Hostname", "Password", "Protocol",
                                             "Username"}));
}

TEST(RemotePathTest, BlankIsTheRootAndBackslashesBecomeSlashes) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "/"},     {"   ", "/"}, {"\t", "/"}, {"pub\\files", "pub/files"}, {"\\pub\\", "/pub/"},
      {"a/b", "a/b"}};
  for (const auto& [path, expected] : cases) EXPECT_EQ(RemotePath(path), expected) << path;
}

TEST(IsFilledInTest, AnonymousNeedsAHostOthersAnyOfTheThree) {
  struct Case {
    bool anonymous;
    const char* hostname;
    const char* username;
    const char* password;
    bool filledIn;
  };
  // Blanks count as empty, and an anonymous login with a user and password but no host is still
  // not filled in.
  const Case cases[] = {
      {true, "", "user", "pass", false}, {true, "  ", "", "", false},   {true, "host", "", "", true},
      {false, "", "", "", false},        {false, " ", " ", " ", false}, {false, "", "user", "", true},
      {false, "", "", "pass", true},     {false, "host", "", "", true},
  };
  // One location serves all rows, so each row sets all four properties; one left out would carry
  // over from the row before.
  TCustomNetInstallLocation location(nullptr);
  for (const auto& c : cases) {
    TCustomLoginInformation& login = location.LoginInformation();
    login.SetAnonymous(c.anonymous);
    login.SetHostname(c.hostname);
    login.SetUsername(c.username);
    login.SetPassword(c.password);
    EXPECT_EQ(IsFilledIn(login), c.filledIn)
        << c.anonymous << " '" << c.hostname << "' '" << c.username << "' '" << c.password << "'";
  }
}

TEST(NetLocationListTest, LocationsJoinAndLeaveTheProcessWideState) {
  int before = NetInstallLocations().Count();
  {
    TCustomNetInstallLocation location(nullptr);
    EXPECT_EQ(NetInstallLocations().Count(), before + 1);
    EXPECT_TRUE(NetInstallLocations().Contains(&location));
    SetInstallerNetLocation(&location);
    SetMessageLocation(&location);
    // Set after the location became the message location, so the check below shows that the host
    // is looked up when asked for, not copied earlier.
    location.LoginInformation().SetHostname("files.example");
    EXPECT_EQ(MessageLocationHostname(), "files.example");
  }
  // The location was destroyed with the block. It must take itself off the list and clear both
  // pointers, or they would point to a dead object.
  EXPECT_EQ(NetInstallLocations().Count(), before);
  EXPECT_EQ(InstallerNetLocation(), nullptr);
  EXPECT_EQ(MessageLocation(), nullptr);
  EXPECT_EQ(MessageLocationHostname(), "");
}

TEST(NetLocationListTest, RefusesABlankLocation) {
  try {
    NetInstallLocations().Add(nullptr);
    FAIL() << "no error";
  } catch (const IENetList& e) {
    EXPECT_STREQ(e.what(),
                 "Cannot add a blank location to the global net location list. Error message "
                 "Unregistered error code. Server . Response from server No server response");
  }
}

}  // namespace
}  // namespace net
