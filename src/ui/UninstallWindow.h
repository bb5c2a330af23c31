#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ui {

class TUninstallForm;

// What the completion page reports.
struct TUninstallOutcome {
  bool restartNeeded = false;          // files in use go at the next restart
  std::vector<std::string> keptFiles;  // files that stay: changed by the user or still used
  std::string failure;                 // empty when the removal completed
};

// The uninstaller's window, in the installer's language: one wizard-like window that asks whether
// to remove the product, shows the removal's progress and ends on a completion page.
//
// It needs an initialised forms::Application with the forms and ui classes registered (its
// layout is object text); the texts go through the main translator and the picture is the
// current installer's, so with the setup project loaded it speaks the project's language and
// looks like its completion pages. Without them it shows English and no picture.
class TUninstallWindow {
 public:
  explicit TUninstallWindow(std::string displayName);
  ~TUninstallWindow();
  TUninstallWindow(const TUninstallWindow&) = delete;
  TUninstallWindow& operator=(const TUninstallWindow&) = delete;

  // The question page, modal: true when the user pressed Remove, false on Cancel or closing.
  bool AskToRemove();
  // Switches to the progress page on the first call (no button enabled but none needed: the
  // removal cannot be cancelled halfway), updates the bar and the line naming the item, and lets
  // the message loop run so the window paints.
  void ShowProgress(int done, int total, const std::string& item);
  // The completion page, modal until the user presses Finish (or closes the window).
  void ShowCompletion(const TUninstallOutcome& outcome);

 private:
  // The English format in the target language, with the product's name in it.
  std::string NamedText(const char* english) const;

  std::string displayName_;
  std::unique_ptr<TUninstallForm> form_;
  bool progressShown_ = false;
};

}  // namespace ui
