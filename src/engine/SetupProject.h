#pragma once

#include <string>

#include "base/Component.h"

namespace engine {

// The root of the shipped setup project until the main window and the installer exist: it holds
// the project's caption and owns its components.
class TSetupProject : public base::TComponent {
 public:
  using TComponent::TComponent;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption) { caption_ = caption; }

 private:
  std::string caption_;
};

// A component of the shipped project that has no class of its own yet.
class TProjectItem : public base::TComponent {
 public:
  using TComponent::TComponent;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// Makes the classes above known to the project reader.
void RegisterSetupProjectClasses();

}  // namespace engine
