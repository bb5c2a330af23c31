#pragma once

#include <cstdint>

#include "forms/Button.h"
#include "forms/Label.h"

namespace ui {

// A label that can carry the global string identifier of its caption. A positive GLID takes the
// caption from the target language's table; any nonzero GLID keeps the label out of translation
// by text (so -1 leaves it untranslated); 0 translates it by its text like a plain label.
class TTranslateLabel : public forms::TLabel {
 public:
  explicit TTranslateLabel(base::TComponent* owner) : forms::TLabel(owner) {}

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  int32_t GLID() const { return glid_; }
  void SetGLID(int32_t glid) { glid_ = glid; }

 private:
  int32_t glid_ = 0;
};

// A bitmap button whose caption follows its GLID the way a TTranslateLabel's does.
class TTranslateBitBtn : public forms::TBitBtn {
 public:
  explicit TTranslateBitBtn(base::TComponent* owner) : forms::TBitBtn(owner) {}

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  int32_t GLID() const { return glid_; }
  void SetGLID(int32_t glid) { glid_ = glid; }

 private:
  int32_t glid_ = 0;
};

}  // namespace ui
