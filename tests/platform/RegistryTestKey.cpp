/*
 * Gives the registry tests direct Windows calls for preparing and inspecting keys, and the
 * clean-up that keeps one test's keys from reaching the next. A fixture test's TearDown deletes
 * its own key under both roots, and a global environment looks once more after the last test.
 * TSavedRegistryValue serves tests that change real values: it reads through GetRawValue when made
 * and writes back through SetRawValue when destroyed.
 */
#include "RegistryTestKey.h"

#include "base/Unicode.h"

namespace platformtest {

namespace {
std::wstring Wide(const std::string& text) {
  return base::Widen(text);
}

// After the last test, nothing of this program may be left in either root. The parent
// "Software\TarvenicTest" is removed when no other test program still uses it.
class TLeftoverCheck : public ::testing::Environment {
 public:
  void TearDown() override {
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
      // RegDeleteKeyW fails on a key with subkeys, so a test key left below kTestRoot keeps it
      // alive and the next line reports it.
      RegDeleteKeyW(root, Wide(kTestRoot).c_str());
      EXPECT_FALSE(KeyPresent(root, kTestRoot)) << "a registry test left keys behind";
      RegDeleteKeyW(root, L"Software\\TarvenicTest");
    }
  }
};

// Initialised before main, so the check is registered before the tests run; googletest takes
// ownership of the object.
const auto* const leftoverCheck = ::testing::AddGlobalTestEnvironment(new TLeftoverCheck);
}  // namespace

std::string RegistryTest::KeyPath(const std::string& sub) {
  // current_test_info() is null while no test is running, so call this from a test body, SetUp or
  // TearDown.
  std::string path =
      std::string(kTestRoot) + "\\" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  if (!sub.empty()) path += "\\" + sub;
  return path;
}

void RegistryTest::TearDown() {
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    // Both results are ignored because a test need not have used both roots; the check below
    // decides.
    RegDeleteTreeW(root, Wide(KeyPath()).c_str());
    RegDeleteKeyW(root, Wide(KeyPath()).c_str());
    EXPECT_FALSE(KeyPresent(root, KeyPath()));
  }
}

bool KeyPresent(HKEY root, const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, Wide(path).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

void CreateKey(HKEY root, const std::string& path) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(root, Wide(path).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS)
      << path;
  RegCloseKey(key);
}

void SetRawValue(HKEY root, const std::string& path, const std::string& name, DWORD type,
                 const std::vector<uint8_t>& data) {
  ASSERT_EQ(RegSetKeyValueW(root, Wide(path).c_str(), Wide(name).c_str(), type, data.data(),
                            static_cast<DWORD>(data.size())),
            ERROR_SUCCESS)
      << path << " " << name;
}

void SetStringValue(HKEY root, const std::string& path, const std::string& name, const std::string& value) {
  const std::wstring text = Wide(value);
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.c_str());
  // The terminating NUL is stored too, at two bytes per UTF-16 unit: "17" gives 2 * (2 + 1) = 6
  // bytes.
  SetRawValue(root, path, name, REG_SZ, std::vector<uint8_t>(bytes, bytes + 2 * (text.size() + 1)));
}

std::optional<TRawValue> GetRawValue(HKEY root, const std::string& path, const std::string& name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, Wide(path).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  TRawValue value;
  DWORD size = 0;
  // The first query gets the size, the second the data. Should the value grow in between, the
  // second fails and the result is std::nullopt.
  LSTATUS status = RegQueryValueExW(key, Wide(name).c_str(), nullptr, &value.type, nullptr, &size);
  if (status == ERROR_SUCCESS) {
    value.data.resize(size);
    status = RegQueryValueExW(key, Wide(name).c_str(), nullptr, &value.type, value.data.data(), &size);
    value.data.resize(size);
  }
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return std::nullopt;
  return value;
}

void DeleteRawValue(HKEY root, const std::string& path, const std::string& name) {
  RegDeleteKeyValueW(root, Wide(path).c_str(), Wide(name).c_str());
}

// saved_ is declared last, so the members its initialiser reads are already set.
TSavedRegistryValue::TSavedRegistryValue(HKEY root, std::string path, std::string name)
    : root_(root), path_(std::move(path)), name_(std::move(name)), saved_(GetRawValue(root_, path_, name_)) {}

TSavedRegistryValue::~TSavedRegistryValue() {
  if (saved_) {
    SetRawValue(root_, path_, name_, saved_->type, saved_->data);
  } else {
    DeleteRawValue(root_, path_, name_);
  }
}

}  // namespace platformtest
