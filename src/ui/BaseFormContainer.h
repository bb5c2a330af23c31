#pragma once

#include <vector>

#include "forms/Form.h"
#include "model/InstallTypes.h"

namespace forms {
class TPanel;
class TTabControl;
}  // namespace forms

namespace ui {

class TBaseInstallForm;

// The frame window of a dialog manager: one modal wizard whose pages (the install forms
// registered for the manager) sit in DisplayPanel, one at a time. The hidden tab control only
// keeps the index of the current page. The window cannot be closed by the user; it ends when
// Next passes the last page (OK) or a page aborts.
class TBaseFormContainer : public forms::TForm {
 public:
  explicit TBaseFormContainer(base::TComponent* owner);

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  forms::TPanel* DisplayPanel() const { return displayPanel_; }
  forms::TTabControl* Tabs() const { return tabs_; }

  // Creates the pages of CurrentDialogManager from the page registry, sorted by Order; returns
  // how many there are. Raises IException when no manager is current.
  int LoadPages();
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TBaseInstallForm* Pages(int index) const { return pages_.at(static_cast<size_t>(index)); }
  // The index of the current page (-1 before one is shown).
  int CurrentIndex() const;

  // Shows the page at index, or the nearest one in the given direction that does not skip
  // itself; false when there is none.
  bool ShowPage(int index, bool backward);
  // The next page, or the end of the window with OK after the last.
  virtual void NextPage();
  virtual void PreviousPage();
  // Puts the window on the screen at one of the nine positions.
  virtual void PlaceWindow(model::TTarvenicDialogPosition position, int leftOffset, int topOffset);

 protected:
  void DoShow() override;
  void BoundsChanged(bool sizeChanged) override;

 private:
  void FitPages();
  void SortPages();

  forms::TPanel* displayPanel_ = nullptr;
  forms::TTabControl* tabs_ = nullptr;
  std::vector<TBaseInstallForm*> pages_;
  bool resizing_ = false;
  bool closingAllowed_ = false;
};

}  // namespace ui
