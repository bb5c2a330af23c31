#include "ui/UninstallWindow.h"

#include <utility>

#include "base/Format.h"
#include "base/MessageLoopHook.h"
#include "base/Rounding.h"
#include "forms/Form.h"
#include "ui/MainTranslator.h"
#include "ui/UninstallForm.h"

namespace ui {

namespace {

// The English sources; a project's string tables carry them with their translations (the
// shipped project as GLIDs 80 to 88, "Remove" being the button's GLID).
constexpr const char* kCaption = "Uninstall %s";
constexpr const char* kQuestion = "Do you want to remove %s and all of its components from this computer?";
constexpr const char* kProgressTitle = "Removing %s";
constexpr const char* kProgressText = "Please wait while %s is removed.";
constexpr const char* kRemoved = "%s has been removed from this computer.";
constexpr const char* kRestartNote = "Some files are in use. They will be removed when Windows restarts.";
constexpr const char* kKeptNote =
    "These files were kept because they were changed after the installation or are still used:";
constexpr const char* kFailed = "The removal did not complete: %s";

}  // namespace

TUninstallWindow::TUninstallWindow(std::string displayName)
    : displayName_(std::move(displayName)), form_(std::make_unique<TUninstallForm>(nullptr)) {
  form_->AfterConstruction();
  // Fonts for the target language and the buttons' captions by their GLIDs; the texts that carry
  // the product's name are translated as formats and filled in below.
  form_->ApplyLanguage();
  form_->SetCaption(NamedText(kCaption));
  // The removal cannot stop half-way: closing the window waits for the completion page.
  form_->OnCloseQuery = [this](base::TPersistent*, bool& canClose) { canClose = !form_->OnProgressPage(); };
}

TUninstallWindow::~TUninstallWindow() = default;

std::string TUninstallWindow::NamedText(const char* english) const {
  return base::Format(MainTranslateText(english), {displayName_});
}

bool TUninstallWindow::AskToRemove() {
  form_->ShowQuestionPage(NamedText(kCaption), NamedText(kQuestion));
  if (form_->ShowModalInPlace() == forms::mrOk) return true;
  form_->Hide();
  return false;
}

void TUninstallWindow::ShowProgress(int done, int total, const std::string& item) {
  if (!progressShown_) {
    progressShown_ = true;
    form_->ShowProgressPage(NamedText(kProgressTitle), NamedText(kProgressText));
    form_->Show();
  }
  form_->SetProgress(static_cast<int>(base::RoundedRatio(100.0 * done, total)), item);
  base::ProcessMessages();
}

void TUninstallWindow::ShowCompletion(const TUninstallOutcome& outcome) {
  const std::string text = outcome.failure.empty()
                               ? NamedText(kRemoved)
                               : base::Format(MainTranslateText(kFailed), {outcome.failure});
  form_->ShowCompletionPage(NamedText(kCaption), text,
                            outcome.restartNeeded ? MainTranslateText(kRestartNote) : "",
                            outcome.keptFiles.empty() ? "" : MainTranslateText(kKeptNote), outcome.keptFiles);
  form_->ShowModalInPlace();
  form_->Hide();
}

}  // namespace ui
