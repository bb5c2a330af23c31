#pragma once

#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platformtest {

// Where the registry tests of this program write: a key of each test's own below it, under
// HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE, removed when the test ends.
inline constexpr const char* kTestRoot = "Software\\TarvenicTest\\platform";

// A test that works under "<kTestRoot>\<test name>" of both roots. TearDown removes the key with
// the system's own tree deletion (not the code under test) and checks that it is gone.
class RegistryTest : public ::testing::Test {
 protected:
  void TearDown() override;

  // "Software\TarvenicTest\platform\<test name>", then "\" and sub when given.
  static std::string KeyPath(const std::string& sub = std::string());
  // The same with a leading backslash: an absolute path for the routines under test.
  static std::string AbsoluteKey(const std::string& sub = std::string()) { return "\\" + KeyPath(sub); }
};

// Direct registry access for arranging and checking, independent of the code under test.
bool KeyPresent(HKEY root, const std::string& path);
void CreateKey(HKEY root, const std::string& path);
void SetRawValue(HKEY root, const std::string& path, const std::string& name, DWORD type,
                 const std::vector<uint8_t>& data);
void SetStringValue(HKEY root, const std::string& path, const std::string& name, const std::string& value);
struct TRawValue {
  DWORD type = REG_NONE;
  std::vector<uint8_t> data;
};
std::optional<TRawValue> GetRawValue(HKEY root, const std::string& path, const std::string& name);
void DeleteRawValue(HKEY root, const std::string& path, const std::string& name);

// A value of the real registry that a test changes: its type and data are taken when the object
// is made and put back (or the value removed again, when there was none) when it goes.
class TSavedRegistryValue {
 public:
  TSavedRegistryValue(HKEY root, std::string path, std::string name);
  ~TSavedRegistryValue();
  TSavedRegistryValue(const TSavedRegistryValue&) = delete;
  TSavedRegistryValue& operator=(const TSavedRegistryValue&) = delete;

 private:
  HKEY root_;
  std::string path_;
  std::string name_;
  std::optional<TRawValue> saved_;
};

}  // namespace platformtest
