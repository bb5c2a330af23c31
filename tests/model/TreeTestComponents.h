#pragma once

// Small install objects of the tree tests' own, one per registered type, that record what the
// tree does with them; and a form as the model recognises one.

#include <cstdint>
#include <string>
#include <vector>

#include "base/ClassBuilder.h"
#include "base/ClassRegistry.h"
#include "base/Component.h"
#include "model/InstallContainer.h"
#include "model/Parameters.h"

namespace treetest {

// What the objects did, in order: "install <Name>", "uninstall <Name> <key>",
// "call <Name> <code> from <sender>".
inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// The forms layer's form class as the model sees it: by name, in the class chain.
inline const base::TClassInfo& FormClassInfo() {
  static const base::TClassInfo info("TForm", &base::TComponent::StaticClassInfo(), {}, {});
  return info;
}

// A project's main window: the root that owns every install component of a test.
class TTestForm : public base::TComponent {
 public:
  TTestForm() : base::TComponent(nullptr) {}
  static const base::TClassInfo& StaticClassInfo() {
    static const base::TClassInfo info = base::TClassBuilder<TTestForm>("TForm1", &FormClassInfo()).Build();
    return info;
  }
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// An install object of a fixed registered type that logs its installation.
class TTestObject : public model::TInstallObject {
 public:
  TTestObject(base::TComponent* owner, int32_t registeredType, bool installable)
      : model::TInstallObject(owner), registeredType_(registeredType) {
    SetInstallable(installable);
  }
  int32_t RegisteredType() const override { return registeredType_; }
  void InstallObjects() override {
    Log().push_back("install " + Name());
    model::TInstallObject::InstallObjects();
  }
  void WriteUninstallInfo(const std::string& key) override {
    Log().push_back("uninstall " + Name() + " " + key);
  }

 private:
  int32_t registeredType_;
};

// Registered type 1000, as file containers.
class TTestGroup : public TTestObject {
 public:
  explicit TTestGroup(base::TComponent* owner) : TTestObject(owner, model::kFileContainerType, true) {}
  static const base::TClassInfo& StaticClassInfo() {
    static const base::TClassInfo info =
        base::TClassBuilder<TTestGroup>("TTestGroup", &model::TInstallObject::StaticClassInfo())
            .Creatable()
            .Build();
    return info;
  }
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// Registered type 2000, as install files.
class TTestFile : public TTestObject {
 public:
  explicit TTestFile(base::TComponent* owner) : TTestObject(owner, model::kInstallFileType, true) {}
  static const base::TClassInfo& StaticClassInfo() {
    static const base::TClassInfo info =
        base::TClassBuilder<TTestFile>("TTestFile", &model::TInstallObject::StaticClassInfo())
            .Creatable()
            .Build();
    return info;
  }
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// Registered type 9000, as dialogs: logs every component call and keeps the last status text.
class TTestDialog : public TTestObject {
 public:
  explicit TTestDialog(base::TComponent* owner) : TTestObject(owner, model::kDialogType, false) {}
  static const base::TClassInfo& StaticClassInfo() {
    static const base::TClassInfo info =
        base::TClassBuilder<TTestDialog>("TTestDialog", &model::TInstallObject::StaticClassInfo())
            .Creatable()
            .Build();
    return info;
  }
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  void HandleComponentCall(model::TInstallContainer* container, int32_t callCode,
                           base::TPersistent* po) override {
    Log().push_back("call " + Name() + " " + std::to_string(callCode) + " from " + container->Name());
    if (auto* message = dynamic_cast<model::TMessageParameter*>(po)) lastMessage = message->Message;
  }
  std::string lastMessage;
};

// A group whose class has the database engine group's name.
class TTestEngineGroup : public TTestGroup {
 public:
  explicit TTestEngineGroup(base::TComponent* owner) : TTestGroup(owner) {}
  static const base::TClassInfo& StaticClassInfo() {
    static const base::TClassInfo info =
        base::TClassBuilder<TTestEngineGroup>("TInstallBDE", &TTestGroup::StaticClassInfo()).Build();
    return info;
  }
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// Makes a named component of class T owned by owner.
template <class T>
T* Make(base::TComponent* owner, const std::string& name) {
  auto* component = new T(owner);
  component->SetName(name);
  return component;
}

// The helpers of container by name, in list order.
inline std::vector<std::string> HelperNames(const model::TInstallContainer& container) {
  std::vector<std::string> names;
  for (int i = 0; i < container.HelperCount(); ++i) names.push_back(container.Helpers(i)->Name());
  return names;
}

// Their Order values, in list order.
inline std::vector<int32_t> HelperOrders(const model::TInstallContainer& container) {
  std::vector<int32_t> orders;
  for (int i = 0; i < container.HelperCount(); ++i) orders.push_back(container.Helpers(i)->Order());
  return orders;
}

}  // namespace treetest
