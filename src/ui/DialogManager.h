#pragma once

#include <cstdint>
#include <vector>

#include "model/InstallContainer.h"
#include "ui/DialogTypes.h"

namespace model {
class TDownloadStatusParameter;
class TFileStatusParameter;
}  // namespace model

namespace ui {

class TBaseDuringCopyForm;
class TCustomBaseInstallDlg;

// A dialog manager answers the installer's component calls for one moment of the run
// (ManagerType): it shows the pages registered for it as one wizard in a frame window, drives
// the progress windows while files are copied, or prompts for a missing disk.
class TDialogManager : public model::TInstallObject {
 public:
  explicit TDialogManager(base::TComponent* owner);
  ~TDialogManager() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  int32_t RegisteredType() const override { return model::kDialogType; }

  TManagerType ManagerType() const { return managerType_; }
  void SetManagerType(TManagerType type) { managerType_ = type; }
  // The frame window's size and placement.
  int32_t Height() const { return height_; }
  void SetHeight(int32_t height) { height_ = height; }
  int32_t Width() const { return width_; }
  void SetWidth(int32_t width) { width_ = width; }
  model::TTarvenicDialogPosition Position() const { return position_; }
  void SetPosition(model::TTarvenicDialogPosition position) { position_ = position; }
  int32_t RelativeLeftOffset() const { return relativeLeftOffset_; }
  void SetRelativeLeftOffset(int32_t offset) { relativeLeftOffset_ = offset; }
  int32_t RelativeTopOffset() const { return relativeTopOffset_; }
  void SetRelativeTopOffset(int32_t offset) { relativeTopOffset_ = offset; }

  // The dialog components assigned to the manager (not owned).
  const std::vector<TCustomBaseInstallDlg*>& Dialogs() const { return dialogs_; }
  // The progress forms open now (not owned).
  const std::vector<TBaseDuringCopyForm*>& ProgressForms() const { return progressForms_; }

  // Shows the manager's pages as one modal wizard; nothing is shown when there is none or the
  // installation is unattended. Raises EAIUserAbort when the wizard ends with the abort result.
  virtual void Execute();
  // Prompts for the disk that po (install file, TDiskParameter) asks for, with the first form of
  // the change-disk registry; nothing when the registry is empty or the installation is
  // unattended.
  virtual void ShowChangeDisk(base::TPersistent* po);
  // Raises IException for nullptr.
  virtual void AddDialog(TCustomBaseInstallDlg* dialog);
  virtual void RemoveDialog(TCustomBaseInstallDlg* dialog);

  // The progress windows: opened on the first status of an operation, each given the status,
  // closed when the operation is done; none in an unattended installation.
  void UpdateProgressForms(const model::TFileStatusParameter* fileStatus,
                           const model::TDownloadStatusParameter* downloadStatus);
  void CloseProgressForms();

  void HandleComponentCall(model::TInstallContainer* container, int32_t callCode,
                           base::TPersistent* po) override;
  void ContainerRemoved(model::TInstallContainer* container) override;

 private:
  void OpenProgressForms();
  void HandleProgressCall(int32_t callCode, base::TPersistent* po);

  TManagerType managerType_ = TManagerType::dmBeforeInstall;
  int32_t height_ = 395;
  int32_t width_ = 478;
  model::TTarvenicDialogPosition position_ = model::TTarvenicDialogPosition::vdpCenter;
  int32_t relativeLeftOffset_ = 0;
  int32_t relativeTopOffset_ = 0;
  std::vector<TCustomBaseInstallDlg*> dialogs_;
  std::vector<TBaseDuringCopyForm*> progressForms_;
};

// The manager that is showing its pages or its change-disk form, or nullptr.
TDialogManager* CurrentDialogManager();
// Set by a manager only while it shows them.
void SetCurrentDialogManager(TDialogManager* manager);
// The first manager of the process of that type whose Container is the current installer;
// nullptr when there is none.
TDialogManager* FindDialogManager(TManagerType type);

}  // namespace ui
