/*
 * Declares a memo whose string list is the lasting copy of the text, while its window, which may
 * be recreated at a change of style, is filled from that list.
 */
#pragma once

#include "base/StringList.h"
#include "forms/Panel.h"
#include "forms/WinControl.h"

namespace forms {

// The order must match the names in ScrollStyleInfo().
enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// A multi-line text field whose text is Lines; read-only or not, with optional scroll bars.
class TMemo : public TWinControl {
 public:
  explicit TMemo(base::TComponent* owner);
  ~TMemo() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  base::TStringList& Lines() { return lines_; }
  const base::TStringList& Lines() const { return lines_; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle scrollBars);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);

  void Loaded() override;
  // Raised after typing and after changes of Lines alike, once both sides agree.
  base::TNotifyEvent OnChange;

 protected:
  void CreateParams(TCreateParams& params) const override;
  bool HandleCommand(WORD code) override;
  void InitializeWindow() override;

 private:
  void LinesChanged();

  base::TStringList lines_;
  bool readOnly_ = false;
  TScrollStyle scrollBars_ = TScrollStyle::ssNone;
  bool wordWrap_ = true;
  // True while text passes between lines_ and the window; change notices arriving meanwhile are
  // echoes and are dropped.
  bool syncing_ = false;
};

}  // namespace forms
