/*
 * Keeps a string list and the text of a native multi-line edit window equal in both directions. A
 * change of the list reaches the window through LinesChanged(), and typing reaches the list
 * through HandleCommand(). The flag syncing_ marks a transfer under way, so that one direction
 * does not set off the other. Both paths end in OnChange.
 */
#include "forms/Memo.h"

#include "base/ClassBuilder.h"
#include "base/Unicode.h"
#include "forms/WindowText.h"

namespace forms {

namespace {
// The lines as the window holds them: separated, not ended, by line breaks.
std::wstring WindowTextOf(const base::TStringList& lines) {
  std::string text = lines.Text();
  // Cuts the two characters of the final line break: lines a and b give "a\r\nb". The size test
  // covers an empty list.
  if (text.size() >= 2) text.resize(text.size() - 2);
  return base::Widen(text);
}

const base::TEnumInfo& ScrollStyleInfo() {
  static const base::TEnumInfo info{"TScrollStyle", {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"}};
  return info;
}
}  // namespace

TMemo::TMemo(base::TComponent* owner) : TWinControl(owner) {
  SetColor(clWindow);
  SetBounds(0, 0, 185, 89);
  lines_.OnChange = [this](base::TPersistent*) { LinesChanged(); };
}

TMemo::~TMemo() {
  // The handler captures this, so it is detached before the members go.
  lines_.OnChange = nullptr;
}

const base::TClassInfo& TMemo::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TMemo>("TMemo", &TWinControl::StaticClassInfo())
          .Object("Lines", static_cast<base::TStringList& (TMemo::*)()>(&TMemo::Lines))
          .Boolean("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly, false)
          .Enumeration("ScrollBars", ScrollStyleInfo(), &TMemo::ScrollBars, &TMemo::SetScrollBars, 0)
          .Boolean("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap, true)
          .Creatable()
          .Build();
  return info;
}

void TMemo::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  // The edit window can switch this while it exists, so unlike the scroll bars it needs no new
  // window.
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

void TMemo::SetScrollBars(TScrollStyle scrollBars) {
  if (scrollBars == scrollBars_) return;
  scrollBars_ = scrollBars;
  RecreateWindow();
}

void TMemo::SetWordWrap(bool wordWrap) {
  if (wordWrap == wordWrap_) return;
  wordWrap_ = wordWrap;
  RecreateWindow();
}

void TMemo::Loaded() {
  TWinControl::Loaded();
  // LinesChanged() ignores changes while loading; this call catches up once loading is over.
  LinesChanged();
}

void TMemo::CreateParams(TCreateParams& params) const {
  TWinControl::CreateParams(params);
  params.className = L"EDIT";
  params.systemClass = true;
  params.style &= ~static_cast<DWORD>(WS_CLIPCHILDREN);
  params.exStyle &= ~static_cast<DWORD>(WS_EX_CONTROLPARENT);
  params.exStyle |= WS_EX_CLIENTEDGE;
  params.style |= WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
  // A multi-line edit wraps its lines unless it may scroll sideways, and it takes this style at
  // creation only.
  if (!wordWrap_) params.style |= ES_AUTOHSCROLL;
  if (readOnly_) params.style |= ES_READONLY;
  if (scrollBars_ == TScrollStyle::ssVertical || scrollBars_ == TScrollStyle::ssBoth)
    params.style |= WS_VSCROLL;
  if (scrollBars_ == TScrollStyle::ssHorizontal || scrollBars_ == TScrollStyle::ssBoth)
    params.style |= WS_HSCROLL;
}

void TMemo::InitializeWindow() {
  syncing_ = true;
  SetWindowTextW(Handle(), WindowTextOf(lines_).c_str());
  syncing_ = false;
}

void TMemo::LinesChanged() {
  if (syncing_ || IsLoading()) return;
  if (HandleAllocated()) {
    syncing_ = true;
    SetWindowTextW(Handle(), WindowTextOf(lines_).c_str());
    syncing_ = false;
  }
  if (OnChange) OnChange(this);
}

bool TMemo::HandleCommand(WORD code) {
  if (code != EN_CHANGE) return false;
  if (!syncing_) {
    // SetText() fires the list's OnChange; without the flag LinesChanged() would write the text
    // back into the window during typing and upset the caret.
    syncing_ = true;
    lines_.SetText(WindowText(Handle()));
    syncing_ = false;
    if (OnChange) OnChange(this);
  }
  return true;
}

}  // namespace forms
