#pragma once

// The dialog tests' own installer, pages and helpers.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Component.h"
#include "forms/Form.h"
#include "forms/ModalLoopHook.h"
#include "model/TestInstaller.h"

namespace dialogtest {

// The installer of the dialog tests: the model tests' installer with the dialogs' questions
// answered as a test sets them, every Cancel question counted.
class TDialogTestInstaller : public model_test::TTestInstaller {
 public:
  using model_test::TTestInstaller::TTestInstaller;

  // Project text may place it (RegisterDialogTestClasses).
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  bool DoUserAbort() override {
    ++userAbortQuestions;
    return userAbortAnswer;
  }
  std::vector<uint8_t> DialogThemeBitmapData() const override { return themeBitmap; }

  bool userAbortAnswer = true;
  int userAbortQuestions = 0;
  std::vector<uint8_t> themeBitmap;
};

// A project root owning the standard path specifiers, an installer and what a test adds.
class TDialogProject {
 public:
  TDialogProject();
  ~TDialogProject();

  base::TComponent& Root() { return *root_; }
  TDialogTestInstaller& Installer() { return *installer_; }

  // Makes a component of class T owned by the root, named, inside the installer.
  template <class T>
  T* Add(const std::string& name) {
    auto* component = new T(root_.get());
    component->SetName(name);
    component->SetContainer(installer_);
    return component;
  }

 private:
  std::unique_ptr<base::TComponent> root_;
  TDialogTestInstaller* installer_ = nullptr;
};

// Sets the modal loop handler for one scope and clears it afterwards.
class TModalHandlerScope {
 public:
  explicit TModalHandlerScope(forms::TModalLoopHandler handler) {
    forms::SetModalLoopHandler(std::move(handler));
  }
  TModalHandlerScope(const TModalHandlerScope&) = delete;
  TModalHandlerScope& operator=(const TModalHandlerScope&) = delete;
  ~TModalHandlerScope() { forms::SetModalLoopHandler(nullptr); }
};

// The root of the tests' project texts.
class TDialogTestRoot : public base::TComponent {
 public:
  using base::TComponent::TComponent;
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// Registers the two classes above with the class registry.
void RegisterDialogTestClasses();

// A small .bmp file of one colour.
std::vector<uint8_t> SolidBitmap(int width, int height, uint32_t rgb);

}  // namespace dialogtest
