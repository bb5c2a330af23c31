#pragma once

#include <cstdint>
#include <string>

#include "forms/Form.h"

namespace forms {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore };
// A set over TMsgDlgBtn: bit n is ordinal n.
using TMsgDlgButtons = uint16_t;
inline constexpr TMsgDlgButtons MsgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
  TMsgDlgButtons set = 0;
  for (TMsgDlgBtn button : buttons) set = static_cast<TMsgDlgButtons>(set | (1U << button));
  return set;
}

// Message boxes and the text query, made as our own modal forms (so that they show the
// program's texts in its fonts, and tests and the UI robot press their buttons like any other).
//
// A message with an icon for its type and the given buttons; the caption is the type's
// ("Warning", "Error", "Information", "Confirm"). Returns the modal result of the button pressed
// (mrCancel when the box is closed otherwise).
TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons);
// The same with a caption of the caller's.
TModalResult MessageDlgCaption(const std::string& caption, const std::string& text, TMsgDlgType type,
                               TMsgDlgButtons buttons);
// A plain message with OK under the application's title.
void ShowMessage(const std::string& text);
// The standard error box: the text, an error icon and OK under the application's title.
void ShowErrorBox(const std::string& text);
// Asks for a text: true with value set when the user pressed OK.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);

}  // namespace forms
