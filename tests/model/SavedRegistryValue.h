#pragma once

#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/Unicode.h"

namespace treetest {

// A value of the real registry that a test sets or removes, with the system's own calls (not the
// code under test). Its type and data are taken when the object is made and put back (or the
// value removed again, when there was none) when it goes; keys that did not exist go again too.
class TSavedRegistryValue {
 public:
  TSavedRegistryValue(HKEY root, const std::string& path, const std::string& name)
      : root_(root), path_(base::Widen(path)), name_(base::Widen(name)) {
    for (size_t end = 0; end != std::wstring::npos;) {
      end = path_.find(L'\\', end + 1);
      const std::wstring key = path_.substr(0, end);
      HKEY opened = nullptr;
      if (RegOpenKeyExW(root_, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) {
        firstMissingKey_ = key;
        break;
      }
      RegCloseKey(opened);
    }
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegGetValueW(root_, path_.c_str(), name_.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, &size) ==
        ERROR_SUCCESS) {
      std::vector<BYTE> data(size);
      if (RegGetValueW(root_, path_.c_str(), name_.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type, data.data(),
                       &size) == ERROR_SUCCESS) {
        data.resize(size);
        saved_ = TValue{type, std::move(data)};
      }
    }
  }
  ~TSavedRegistryValue() {
    if (saved_) {
      RegSetKeyValueW(root_, path_.c_str(), name_.c_str(), saved_->type, saved_->data.data(),
                      static_cast<DWORD>(saved_->data.size()));
    } else {
      RegDeleteKeyValueW(root_, path_.c_str(), name_.c_str());
    }
    if (!firstMissingKey_.empty()) RegDeleteTreeW(root_, firstMissingKey_.c_str());
    if (!firstMissingKey_.empty()) RegDeleteKeyW(root_, firstMissingKey_.c_str());
  }
  TSavedRegistryValue(const TSavedRegistryValue&) = delete;
  TSavedRegistryValue& operator=(const TSavedRegistryValue&) = delete;

  void SetString(const std::string& value) const {
    const std::wstring text = base::Widen(value);
    ASSERT_EQ(RegSetKeyValueW(root_, path_.c_str(), name_.c_str(), REG_SZ, text.c_str(),
                              static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }
  void Delete() const { RegDeleteKeyValueW(root_, path_.c_str(), name_.c_str()); }

 private:
  struct TValue {
    DWORD type;
    std::vector<BYTE> data;
  };
  HKEY root_;
  std::wstring path_;
  std::wstring name_;
  std::wstring firstMissingKey_;
  std::optional<TValue> saved_;
};

}  // namespace treetest
