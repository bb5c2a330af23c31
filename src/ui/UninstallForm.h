#pragma once

#include <string>
#include <vector>

#include "ui/BaseTarvenicForm.h"

namespace forms {
class TImage;
class TMemo;
class TPanel;
class TProgressBar;
}  // namespace forms

namespace ui {

class TTranslateBitBtn;
class TTranslateLabel;

// The uninstaller's one window: the theme picture on the left, a bold title and the page's texts
// on the right, the buttons under a bevel line. Its pages replace each other in place; each
// shows its own controls and the texts it is handed, already translated.
class TUninstallForm : public TBaseTarvenicForm {
 public:
  explicit TUninstallForm(base::TComponent* owner);

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // The question: Remove and Cancel.
  void ShowQuestionPage(const std::string& title, const std::string& question);
  // The progress: the bar and the line naming the item, Cancel shown but disabled.
  void ShowProgressPage(const std::string& title, const std::string& text);
  void SetProgress(int percent, const std::string& item);
  // The completion: the outcome, then the restart note and the kept files when there are any,
  // and Finish.
  void ShowCompletionPage(const std::string& title, const std::string& text, const std::string& restartNote,
                          const std::string& keptNote, const std::vector<std::string>& keptFiles);

  bool OnProgressPage() const { return onProgressPage_; }

  forms::TImage* ThemeBitmap = nullptr;
  TTranslateLabel* TitleLabel = nullptr;
  TTranslateLabel* TextLabel = nullptr;
  forms::TProgressBar* ProgressBar = nullptr;
  TTranslateLabel* ItemLabel = nullptr;
  TTranslateLabel* RestartLabel = nullptr;
  TTranslateLabel* KeptLabel = nullptr;
  forms::TMemo* KeptFilesMemo = nullptr;
  TTranslateBitBtn* RemoveBtn = nullptr;
  TTranslateBitBtn* CancelBtn = nullptr;
  TTranslateBitBtn* FinishBtn = nullptr;

 private:
  // The text column of a page: the title and text, and below them the sections the page has,
  // each with the spacer above it: the progress with its item, the restart note, the kept files.
  void ShowSections(bool progress, bool restart, bool kept);
  void SetTexts(const std::string& title, const std::string& text);

  forms::TPanel* pnlClient_ = nullptr;
  bool onProgressPage_ = false;
};

}  // namespace ui
