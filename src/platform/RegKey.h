#pragma once

#include <windows.h>

#include <utility>

namespace platform {

// Owns an open registry key and closes it when it goes. The predefined root keys are never
// owned: they are passed around as plain HKEY values.
class TRegKey {
 public:
  TRegKey() = default;
  explicit TRegKey(HKEY key) : key_(key) {}
  TRegKey(TRegKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
  TRegKey& operator=(TRegKey&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.key_, nullptr));
    return *this;
  }
  TRegKey(const TRegKey&) = delete;
  TRegKey& operator=(const TRegKey&) = delete;
  ~TRegKey() { Reset(); }

  HKEY Get() const { return key_; }
  // For the out parameter of RegOpenKeyExW and RegCreateKeyExW; closes what was held first.
  HKEY* Receive() {
    Reset();
    return &key_;
  }
  bool IsValid() const { return key_ != nullptr; }

  void Reset(HKEY key = nullptr) {
    if (key_ != nullptr) RegCloseKey(key_);
    key_ = key;
  }

 private:
  HKEY key_ = nullptr;
};

}  // namespace platform
