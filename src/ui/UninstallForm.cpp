/*
 * Shows the uninstaller's question, progress and completion pages in one window by hiding and
 * showing the controls of a single layout. Each page method sets its texts, lets ShowSections
 * arrange the column of labels, bar and memo, and then sets all three buttons. Because a page sets
 * every section and button anew, it does not depend on which page was shown before. SetProgress
 * changes only the bar and the item text, and onProgressPage_ records whether the progress page is
 * the current one.
 */
#include "ui/UninstallForm.h"

#include "base/ClassBuilder.h"
#include "forms/Image.h"
#include "forms/Memo.h"
#include "forms/Panel.h"
#include "forms/ProgressBar.h"
#include "ui/DialogLayouts.h"
#include "ui/PageSupport.h"
#include "ui/TranslateControls.h"

namespace ui {

TUninstallForm::TUninstallForm(base::TComponent* owner) : TBaseTarvenicForm(owner) {
  // The layout has to be loaded first, as the lookups below find its controls by name.
  LoadLayout(kUninstallFormLayout);
  pnlClient_ = LayoutControl<forms::TPanel>("pnlClient");
  ThemeBitmap = LayoutControl<forms::TImage>("ThemeBitmap");
  TitleLabel = LayoutControl<TTranslateLabel>("TitleLabel");
  TextLabel = LayoutControl<TTranslateLabel>("TextLabel");
  ProgressBar = LayoutControl<forms::TProgressBar>("ProgressBar");
  ItemLabel = LayoutControl<TTranslateLabel>("ItemLabel");
  RestartLabel = LayoutControl<TTranslateLabel>("RestartLabel");
  KeptLabel = LayoutControl<TTranslateLabel>("KeptLabel");
  KeptFilesMemo = LayoutControl<forms::TMemo>("KeptFilesMemo");
  RemoveBtn = LayoutControl<TTranslateBitBtn>("RemoveBtn");
  CancelBtn = LayoutControl<TTranslateBitBtn>("CancelBtn");
  FinishBtn = LayoutControl<TTranslateBitBtn>("FinishBtn");
  // The same picture as the installer's completion pages.
  TakeInstallerThemeBitmap(*ThemeBitmap);
}

const base::TClassInfo& TUninstallForm::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TUninstallForm>("TUninstallForm", &TBaseTarvenicForm::StaticClassInfo()).Build();
  return info;
}

// The title and text are on every page; each flag switches a whole group.
void TUninstallForm::ShowSections(bool progress, bool restart, bool kept) {
  const auto control = [this](const char* name) { return LayoutControl<forms::TControl>(name); };
  // Every spacer shares the flag of the control it precedes, so a hidden group leaves no gap. The
  // order of this list is the order on screen.
  const std::vector<std::pair<forms::TControl*, bool>> column = {
      {TitleLabel, true},      {control("TitleSpacer"), true},
      {TextLabel, true},       {control("ProgressSpacer"), progress},
      {ProgressBar, progress}, {control("ItemSpacer"), progress},
      {ItemLabel, progress},   {control("RestartSpacer"), restart},
      {RestartLabel, restart}, {control("KeptSpacer"), kept},
      {KeptLabel, kept},       {control("KeptGap"), kept},
      {KeptFilesMemo, kept},
  };
  // Aligned controls stack in the order of their tops; a control shown again still has the top
  // of the page it was last on, so every page sets the order anew.
  pnlClient_->DisableAlign();
  // The tops are ranks, not pixel positions: TitleLabel gets 0, KeptFilesMemo 12. Hidden controls
  // are counted too, which keeps the ranks the same on every page.
  int top = 0;
  for (const auto& [shownControl, shown] : column) {
    shownControl->SetTop(top++);
    shownControl->SetVisible(shown);
  }
  // The column is arranged only now, when all tops and visibilities are final.
  pnlClient_->EnableAlign();
}

void TUninstallForm::SetTexts(const std::string& title, const std::string& text) {
  TitleLabel->SetCaption(title);
  TextLabel->SetCaption(text);
}

namespace {
// A form that is not yet visible cannot take the focus, so the control is noted as the active one
// for when the form appears.
void Focus(forms::TForm& form, forms::TControl& control) {
  if (form.Visible()) {
    control.SetFocus();
  } else {
    form.SetActiveControl(&control);
  }
}
}  // namespace

void TUninstallForm::ShowQuestionPage(const std::string& title, const std::string& question) {
  onProgressPage_ = false;
  SetTexts(title, question);
  ShowSections(false, false, false);
  RemoveBtn->Show();
  CancelBtn->Show();
  // The progress page greys Cancel, so it has to be enabled again here.
  CancelBtn->SetEnabled(true);
  FinishBtn->Hide();
  // Comes after Show, since a hidden button cannot take the focus.
  Focus(*this, *RemoveBtn);
}

void TUninstallForm::ShowProgressPage(const std::string& title, const std::string& text) {
  onProgressPage_ = true;
  SetTexts(title, text);
  // The bar and item are reset before their section is shown, so nothing from an earlier run
  // appears.
  ProgressBar->SetPosition(0);
  ItemLabel->SetCaption("");
  ShowSections(true, false, false);
  // The removal cannot stop half-way: Cancel stays in its place, greyed.
  RemoveBtn->Hide();
  CancelBtn->Show();
  CancelBtn->SetEnabled(false);
  FinishBtn->Hide();
}

void TUninstallForm::SetProgress(int percent, const std::string& item) {
  // The percentage is handed on as given; no range is checked here.
  ProgressBar->SetPosition(percent);
  ItemLabel->SetCaption(item);
}

void TUninstallForm::ShowCompletionPage(const std::string& title, const std::string& text,
                                        const std::string& restartNote, const std::string& keptNote,
                                        const std::vector<std::string>& keptFiles) {
  onProgressPage_ = false;
  SetTexts(title, text);
  RestartLabel->SetCaption(restartNote);
  KeptLabel->SetCaption(keptNote);
  // Without this, a second call would add its files below the earlier ones.
  KeptFilesMemo->Lines().Clear();
  for (const std::string& file : keptFiles) KeptFilesMemo->Lines().Add(file);
  // An empty restart note hides its section. The kept section depends on the files alone: with
  // none, keptNote stays hidden even if it has text.
  const bool restart = !restartNote.empty();
  const bool kept = !keptFiles.empty();
  ShowSections(false, restart, kept);
  RemoveBtn->Hide();
  CancelBtn->Hide();
  FinishBtn->Show();
  Focus(*this, *FinishBtn);
}

}  // namespace ui
