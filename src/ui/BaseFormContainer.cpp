/*
 * Builds a wizard window out of the page registry and walks through its pages by index. LoadPages
 * has to run before the window is shown: it creates the pages, binds them to their dialog
 * components and sorts them, and DoShow then opens the first page that does not skip itself.
 * NextPage and PreviousPage both go through ShowPage, which keeps the current position in the
 * hidden tab control and nowhere else. Closing is refused until closingAllowed_ is set or the
 * modal result is abort.
 */
#include "ui/BaseFormContainer.h"

#include <utility>

#include "base/ClassBuilder.h"
#include "base/Exceptions.h"
#include "forms/Panel.h"
#include "forms/TabControl.h"
#include "ui/BaseInstallDlg.h"
#include "ui/BaseInstallForm.h"
#include "ui/DialogManager.h"
#include "ui/FormRegistries.h"
#include "ui/PlaceWindow.h"

namespace ui {

TBaseFormContainer::TBaseFormContainer(base::TComponent* owner) : forms::TForm(owner) {
  SetName("BaseFormContainer");
  SetBorderStyle(forms::TFormBorderStyle::bsDialog);
  SetBorderIcons(0);
  Font().SetName("Arial");
  Font().SetHeight(-11);
  Font().SetColor(forms::clBlack);
  Font().SetCharset(0);
  SetClientWidth(487);
  SetClientHeight(368);

  tabs_ = new forms::TTabControl(this);
  tabs_->SetName("Tabs");
  tabs_->SetParent(this);
  tabs_->SetAlign(forms::TAlign::alTop);
  tabs_->SetHeight(0);
  tabs_->SetVisible(false);
  // Only a change the user makes through the tabs asks this; navigation sets the index in code.
  tabs_->OnChanging = [this](base::TPersistent*, bool&) {
    // The index is -1 until a page has been shown, and Pages throws std::out_of_range for it,
    // hence the check.
    const int current = CurrentIndex();
    if (current >= 0 && current < PageCount()) Pages(current)->PageLeaving();
  };

  displayPanel_ = new forms::TPanel(this);
  displayPanel_->SetName("DisplayPanel");
  displayPanel_->SetParent(this);
  displayPanel_->SetAlign(forms::TAlign::alClient);
  displayPanel_->SetBevelOuter(forms::TBevelCut::bvNone);

  // An abort passes by its result alone, but mrOk does not: code that ends the wizard with OK must
  // set closingAllowed_ first.
  OnCloseQuery = [this](base::TPersistent*, bool& canClose) {
    canClose = closingAllowed_ || ModalResult() == forms::mrAbort;
  };

  resizing_ = true;
  SetBounds(Left(), Top(), 478, 395);
  resizing_ = false;
}

const base::TClassInfo& TBaseFormContainer::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TBaseFormContainer>("TBaseFormContainer", &forms::TForm::StaticClassInfo()).Build();
  return info;
}

int TBaseFormContainer::CurrentIndex() const {
  return tabs_->TabIndex();
}

int TBaseFormContainer::LoadPages() {
  TDialogManager* manager = CurrentDialogManager();
  if (manager == nullptr) throw base::IException("The current dialog manager is not defined");
  const TBIFList* registry = BIFList();
  for (int i = 0; registry != nullptr && i < registry->Count(); ++i) {
    const TBIFEntry& entry = BIFEntry(i);
    // An entry with a component is judged here, before a form is made for it. One without a
    // component can be judged only by the DM of the finished page, further down.
    if (entry.dialog != nullptr && (entry.dialog->DialogManager() != manager || !entry.dialog->CanShow())) {
      continue;
    }
    // The container is passed as the owner because the page finds its frame window, and the form
    // to embed itself in, through Owner().
    forms::TForm* form = CreateRegisteredForm(*entry.formClass, this);
    auto* page = dynamic_cast<TBaseInstallForm*>(form);
    if (page == nullptr) {
      delete form;
      throw base::IException("%s is not an install form class", {entry.formClass->Name()});
    }
    if (entry.dialog == nullptr && page->DM() != manager) {
      delete page;
      continue;
    }
    page->SetDC(entry.dialog);
    if (entry.dialog != nullptr) {
      page->SetContainer(entry.dialog->Container());
      page->SetOrder(entry.dialog->Order());
      // SetDialog has to come before AssignDialogProperties, which raises IException while the
      // component has no form.
      entry.dialog->SetDialog(page);
      entry.dialog->AssignDialogProperties();
    }
    // One tab per page gives the tab control the indexes 0 to PageCount() - 1. The captions stay
    // in registry order, as SortPages moves only pages_; the window's title comes from the page
    // itself.
    tabs_->Tabs().Add(page->Caption());
    page->SetBounds(displayPanel_->Left(), displayPanel_->Top(), displayPanel_->Width(),
                    displayPanel_->Height());
    page->ApplyLanguage();
    page->Show();
    pages_.push_back(page);
  }
  SortPages();
  return PageCount();
}

void TBaseFormContainer::SortPages() {
  // An exchange sort, so that pages of equal Order keep the places this procedure gives them.
  for (size_t i = 0; i < pages_.size(); ++i) {
    // Equal pages can change places: Orders 2(a), 2(b), 1 become 1, 2(b), 2(a), because the 1 is
    // exchanged with 2(a). A stable sort would give another page sequence.
    for (size_t j = i + 1; j < pages_.size(); ++j) {
      if (pages_[i]->Order() > pages_[j]->Order()) std::swap(pages_[i], pages_[j]);
    }
  }
}

bool TBaseFormContainer::ShowPage(int index, bool backward) {
  for (;;) {
    if (index < 0 || index >= PageCount()) return false;
    TBaseInstallForm* page = Pages(index);
    if (!page->SkipPage()) {
      // The index is set before PageActivated because IsFirstPage and IsLastPage read it. When the
      // search fails, the old index stays.
      tabs_->SetTabIndex(index);
      SetCaption(page->Caption());
      page->PageActivated();
      return true;
    }
    index += backward ? -1 : 1;
  }
}

void TBaseFormContainer::DoShow() {
  forms::TForm::DoShow();
  if (PageCount() == 0) return;
  // The first call can only try page 0, since a step back from it leaves the range; the second
  // searches forward from there.
  if (!ShowPage(0, true) && !ShowPage(0, false)) {
    // Every page passes itself over: there is nothing to ask, so the wizard is done.
    closingAllowed_ = true;
    SetModalResult(forms::mrOk);
  }
}

void TBaseFormContainer::NextPage() {
  const int current = CurrentIndex();
  // With five pages and current 2, where 3 and 4 skip themselves, the forward search fails and the
  // backward one from 3 lands on 2 again. The unchanged index then means that the wizard is
  // finished. From page 4 both searches start at 5, out of range, with the same outcome.
  if (!ShowPage(current + 1, false)) ShowPage(current + 1, true);
  if (CurrentIndex() == current) {
    closingAllowed_ = true;
    // A modal window ends with the result just set; Close would turn it into Cancel.
    SetModalResult(forms::mrOk);
    if (!IsModal()) Close();
  }
}

void TBaseFormContainer::PreviousPage() {
  const int current = CurrentIndex();
  // If page 0 skips itself and the current page is 1, the second search returns to page 1, so the
  // user stays there.
  if (!ShowPage(current - 1, true)) ShowPage(current - 1, false);
}

void TBaseFormContainer::PlaceWindow(model::TTarvenicDialogPosition position, int leftOffset, int topOffset) {
  const TScreenPlace place = PlaceWindowOnScreen(position, leftOffset, topOffset, Width(), Height());
  SetBounds(place.left, place.top, Width(), Height());
}

void TBaseFormContainer::BoundsChanged(bool sizeChanged) {
  forms::TForm::BoundsChanged(sizeChanged);
  if (!resizing_) FitPages();
}

void TBaseFormContainer::FitPages() {
  // The constructor sets the client size before it creates the panel, so a size change can arrive
  // here without one.
  if (displayPanel_ == nullptr) return;
  for (TBaseInstallForm* page : pages_) {
    page->SetBounds(displayPanel_->Left(), displayPanel_->Top(), displayPanel_->Width(),
                    displayPanel_->Height());
    page->Invalidate();
  }
}

}  // namespace ui
