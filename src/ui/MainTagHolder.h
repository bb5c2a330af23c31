#pragma once

#include <cstdint>

#include "base/Component.h"

namespace ui {

// The one control of a kind that the setup marks as the main one with Tag -1 (the main window's
// backdrop, its product caption). Marking another control hands the mark over: the previous
// holder's Tag becomes 0. T is the control class; it calls TagChanging from its Tag writer and
// Released from its destructor.
template <class T>
class TMainTagHolder {
 public:
  T* Holder() const { return holder_; }

  void TagChanging(T& control, int32_t tag) {
    if (tag == -1) {
      if (holder_ != nullptr && holder_ != &control) holder_->base::TComponent::SetTag(0);
      holder_ = &control;
    } else if (holder_ == &control) {
      holder_ = nullptr;
    }
  }

  void Released(T& control) {
    if (holder_ == &control) holder_ = nullptr;
  }

 private:
  T* holder_ = nullptr;
};

}  // namespace ui
