#pragma once

#include <cstdint>

#include "ui/BaseTarvenicForm.h"

namespace model {
class TDiskParameter;
class TDownloadStatusParameter;
class TFileStatusParameter;
}  // namespace model

namespace ui {

class TBaseFormContainer;
class TCustomBaseInstallDlg;
class TDialogManager;

// A wizard page. Created with a form as its owner (the frame window of a dialog manager), it
// becomes a borderless child window of that form and navigates through it; with any other owner
// it stays an ordinary dialog window and shows itself (its navigation then does nothing).
class TBaseInstallForm : public TBaseTarvenicForm {
 public:
  explicit TBaseInstallForm(base::TComponent* owner);

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // The dialog component the page is shown for, or nullptr.
  TCustomBaseInstallDlg* DC() const { return dc_; }
  void SetDC(TCustomBaseInstallDlg* dc) { dc_ = dc; }
  // The manager of the page's moment, looked up when the page is created.
  TDialogManager* DM() const { return dm_; }
  void SetDM(TDialogManager* dm) { dm_ = dm; }
  int32_t Order() const { return order_; }
  void SetOrder(int32_t order) { order_ = order; }

  // True when every page before the current one skips itself (also when there is none).
  virtual bool IsFirstPage() const;
  // True when the current page is the last of the frame window (skipping pages after it or not).
  virtual bool IsLastPage() const;
  // Runs before the frame window leaves the page.
  virtual void PageLeaving() {}
  // Ends the frame window (or the form shown alone) with the abort result.
  virtual void AbortSetup();
  virtual void NextPage();
  virtual void PreviousPage();
  // The page became the current one: its buttons follow, and it comes to the front.
  virtual void PageActivated();
  // A page that answers true is passed over in both directions.
  virtual bool SkipPage() { return false; }
  // The user's Cancel: ends the setup when the installer's OnUserAbort agrees.
  virtual void CancelSetup();

  // The frame window the page sits in, or nullptr.
  TBaseFormContainer* FrameWindow() const;

  void Loaded() override;

 protected:
  // Makes the page a borderless, hidden child of the form that owns it (nothing for any other
  // owner). Runs once the layout is read; a page built in code calls it at the end of its
  // constructor.
  void EmbedInOwnerForm();

 private:
  TCustomBaseInstallDlg* dc_ = nullptr;
  TDialogManager* dm_ = nullptr;
  int32_t order_ = 0;
};

// The base of the progress windows shown while files are copied.
class TBaseDuringCopyForm : public TBaseTarvenicForm {
 public:
  explicit TBaseDuringCopyForm(base::TComponent* owner) : TBaseTarvenicForm(owner) {}

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TDialogManager* DM() const { return dm_; }
  void SetDM(TDialogManager* dm) { dm_ = dm; }

  // The user's Cancel: when the installer's OnUserAbort agrees, sets the archive component's and
  // the downloads' abort flags; the window stays open and the copying code ends the operation.
  virtual void CancelCopy();
  // Exactly one of the two is given.
  virtual void UpdateStatus(const model::TFileStatusParameter* /*fileStatus*/,
                            const model::TDownloadStatusParameter* /*downloadStatus*/) {}

 private:
  TDialogManager* dm_ = nullptr;
};

// The base of the prompt for the next disk of a volume set.
class TBaseChangeDiskForm : public TBaseTarvenicForm {
 public:
  explicit TBaseChangeDiskForm(base::TComponent* owner) : TBaseTarvenicForm(owner) {}

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // The volume asked for; the prompt may change its Path. Not owned.
  model::TDiskParameter* DiskParameter() const { return diskParameter_; }
  void SetDiskParameter(model::TDiskParameter* parameter) { diskParameter_ = parameter; }
  TDialogManager* DM() const { return dm_; }
  void SetDM(TDialogManager* dm) { dm_ = dm; }

  // The user's Cancel: ends the prompt with the abort result when OnUserAbort agrees.
  virtual void CancelSetup();

 private:
  model::TDiskParameter* diskParameter_ = nullptr;
  TDialogManager* dm_ = nullptr;
};

}  // namespace ui
