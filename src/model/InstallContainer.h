#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Component.h"
#include "model/InstallTypes.h"

namespace model {

class TInstallObject;
class TCustomPathSpecifier;
class TFileContainer;

// The product's key in the list of installed programs, below HKEY_LOCAL_MACHINE: its uninstall
// lists and, beside them, what Windows shows of it.
std::string ProductUninstallKey(const std::string& productName);

// Every component that takes part in an installation. A container keeps its children, the
// helpers, ordered by registered type and then by Order (the database engine group first of
// all); it carries the install-type selection and is the road for both message channels:
// information events go up (DoInformationEventControl), component calls go one level down to
// the helpers of registered type 9000 (SendComponentCall).
class TInstallContainer : public base::TComponent {
 public:
  explicit TInstallContainer(base::TComponent* owner);
  ~TInstallContainer() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // Helpers.
  int HelperCount() const { return static_cast<int>(helpers_.size()); }
  // Raises IEInstallContainer naming this container and the index when it is out of range.
  TInstallObject* Helpers(int index) const;
  // The index-th helper (in list order) that is of componentType or a descendant; raises
  // IEInstallContainer "Bad call to the Comp procedure ..." when there is none.
  TInstallObject* Comp(int index, const base::TClassInfo& componentType) const;
  int CompCount(const base::TClassInfo& componentType) const;
  // Destroys every helper of componentType, the last first.
  void FreeHelpersOf(const base::TClassInfo& componentType);
  template <class T>
  T* Comp(int index) const {
    return static_cast<T*>(Comp(index, T::StaticClassInfo()));
  }
  template <class T>
  int CompCount() const {
    return CompCount(T::StaticClassInfo());
  }

  virtual int FileContainerCount() const;
  virtual TFileContainer* FileContainers(int index) const;

  // Inserts helper at its place (registered type, Order, the engine group first) and renumbers
  // unless loading. Raises IEInstallContainer for nil and for a circular reference; the list is
  // then unchanged.
  virtual void AddHelper(TInstallObject* helper);
  virtual void RemoveHelper(TInstallObject* helper);

  // Published state.
  bool Include() const { return include_; }
  void SetInclude(bool include) { include_ = include; }
  TInstallTypeSet InstallTypes() const { return installTypes_; }
  // itAlways is exclusive: choosing it clears the other types, choosing another drops it.
  void SetInstallTypes(TInstallTypeSet types);
  TInstallType CurrentInstallType() const { return currentInstallType_; }
  void SetCurrentInstallType(TInstallType type) { currentInstallType_ = type; }
  int32_t Order() const { return order_; }
  const std::string& DestDir() const { return destDir_; }
  virtual void SetDestDir(const std::string& destDir);
  TCustomPathSpecifier* DestDirType() const { return destDirType_; }
  // Validates the specifier for this component (outside loading) and stores it.
  virtual void SetDestDirType(TCustomPathSpecifier* specifier);

  bool Installable() const { return installable_; }
  bool Processed() const { return processed_; }

  TInstallContainerNotifyEvent OnBeforeProcess;
  TInstallContainerNotifyEvent OnAfterProcess;

  // The channels.
  void SendComponentCall(TInstallContainer* container, int32_t callCode, base::TPersistent* po);
  virtual void PushStatusMessage(const std::string& text);
  void PopStatusMessage();
  virtual void DoInformationEventControl(TInstallContainer* sender, int32_t eventCode, base::TPersistent* po);
  virtual void HandleComponentCall(TInstallContainer* container, int32_t callCode, base::TPersistent* po);

  // The destination: DestDirType's expansion followed directly by DestDir, or DestDir alone;
  // without trailing backslash.
  virtual std::string GetDestinationPath();
  // 1000 file containers, 2000 install files, 9000 dialogs and call hooks; the base raises.
  virtual int32_t RegisteredType() const;

  // Installs the component: events, the include and install-type gates, InstallObjects, the
  // uninstall record. The silent abort ends it quietly.
  virtual void Process();
  // Marks Processed and processes every installable helper in list order.
  virtual void InstallObjects();
  virtual bool IsIncluded() const;
  // Sets CurrentInstallType on every helper (depth first), then on itself.
  void SelectInstallType(TInstallType type);

  // A container of the process is being destroyed: overrides compare it with what they hold and
  // must not call it (its derived parts are gone already).
  virtual void ContainerRemoved(TInstallContainer* container);
  virtual void ContinueAfterReboot() {}
  virtual void ApplyTranslation() {}
  virtual void WriteUninstallInfo(const std::string& key);
  // What the installation log files this container's work under: the product's, or a shared
  // component's that keeps its own use count. A container inside another shares its scope.
  virtual const char* LogScope() const;

  void Loaded() override;

 protected:
  void Notification(base::TComponent* component, base::TOperation operation) override;
  void SetInstallable(bool installable) { installable_ = installable; }
  void SetProcessed(bool processed) { processed_ = processed; }
  // Stores Order without moving the component.
  void StoreOrder(int32_t order) { order_ = order; }
  // Field writes that bypass the DestDirType writer (no validation).
  void StoreDestDirType(TCustomPathSpecifier* specifier);
  void StoreDestDir(const std::string& destDir) { destDir_ = destDir; }
  // Tells every other container of the process that this one goes (ContainerRemoved), once: from
  // the destructor of TInstallObject (or of a plain container), while an install object can
  // still be compared with the helpers the others hold.
  void AnnounceRemoval();

 private:
  void Renumber();
  int InsertionIndex(const TInstallObject* helper) const;
  // The install-type gate of Process: the chosen type is itAlways or itCustom, or InstallTypes
  // holds itAlways or the chosen type.
  bool InstallTypeSelected() const;
  // InstallTypes as the project text's set of bits.
  uint8_t InstallTypesBits() const { return installTypes_.Bits(); }
  void SetInstallTypesBits(uint8_t bits) { SetInstallTypes(TInstallTypeSet::FromBits(bits)); }

  std::vector<TInstallObject*> helpers_;
  bool include_ = true;
  TInstallTypeSet installTypes_{TInstallType::itAlways};
  TInstallType currentInstallType_ = TInstallType::itAlways;
  int32_t order_ = -1;
  std::string destDir_;
  TCustomPathSpecifier* destDirType_ = nullptr;
  bool installable_ = false;
  bool processed_ = false;
  bool destDirTypeAssigned_ = false;
  bool destDirTypeDefaulted_ = false;
  bool removalAnnounced_ = false;
};

// A container that has a parent: it names it in Container.
class TInstallObject : public TInstallContainer {
 public:
  explicit TInstallObject(base::TComponent* owner);
  ~TInstallObject() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TInstallContainer* Container() const { return container_; }
  // Moves the component into the new container's helper list (AddHelper may raise: the old
  // container is then kept) and, outside loading, points DestDirType at the container.
  virtual void SetContainer(TInstallContainer* container);
  // Outside loading, moves the component to its new place in its container; ignored without one.
  void SetOrder(int32_t order);

  void ContainerRemoved(TInstallContainer* container) override;
  const char* LogScope() const override;
  void Loaded() override;

 private:
  TInstallContainer* container_ = nullptr;
  bool containerAssigned_ = false;
  bool containerDefaulted_ = false;
};

// True while a project designer edits the component; never in the setup program.
bool IsDesigning(const base::TComponent* component);

// Finds the toolkit's own directory on the development environment's library search path: the
// string value "SearchPath" of HKEY_CURRENT_USER "\Software\Tarvenic\Library", a list separated
// by ";". The result is the first entry holding the marker file "QR7T42.TXT", without trailing
// backslash. Raises IENoTarvenicPath when raiseIfMissing is set and the list is empty or no entry
// holds the marker; otherwise returns "" then.
std::string FindToolkitDirectory(bool raiseIfMissing);

}  // namespace model
