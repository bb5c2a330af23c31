#include <gtest/gtest.h>

#include <memory>

#include "base/MessageLoopHook.h"
#include "forms/Application.h"
#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/FormsErrors.h"
#include "forms/MessageDialogs.h"
#include "forms/ModalLoopHook.h"
#include "forms/WindowText.h"

namespace {

using forms::TForm;

// Sets the modal loop handler for one test and clears it afterwards.
class TModalHandlerScope {
 public:
  explicit TModalHandlerScope(forms::TModalLoopHandler handler) {
    forms::SetModalLoopHandler(std::move(handler));
  }
  TModalHandlerScope(const TModalHandlerScope&) = delete;
  TModalHandlerScope& operator=(const TModalHandlerScope&) = delete;
  ~TModalHandlerScope() { forms::SetModalLoopHandler(nullptr); }
};

// A dialog with an OK and a Cancel button.
struct TDialog {
  std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
  forms::TBitBtn* ok = new forms::TBitBtn(form.get());
  forms::TBitBtn* cancel = new forms::TBitBtn(form.get());
  TDialog() {
    form->SetCaption("Dialog");
    ok->SetParent(form.get());
    ok->SetKind(forms::TBitBtnKind::bkOK);
    cancel->SetParent(form.get());
    cancel->SetKind(forms::TBitBtnKind::bkCancel);
    cancel->SetLeft(100);
  }
};

void PostClick(forms::TControl* button) {
  PostMessageW(button->Handle(), BM_CLICK, 0, 0);
}

TEST(ModalFormTest, ButtonsEndTheLoopWithTheirModalResult) {
  struct TCase {
    forms::TBitBtnKind kind;
    forms::TModalResult expected;
  };
  for (const TCase& c :
       {TCase{forms::TBitBtnKind::bkOK, forms::mrOk}, TCase{forms::TBitBtnKind::bkCancel, forms::mrCancel},
        TCase{forms::TBitBtnKind::bkAbort, forms::mrAbort}}) {
    TDialog dialog;
    dialog.ok->SetKind(c.kind);
    bool visibleInLoop = false;
    TModalHandlerScope scope([&](TForm& form) {
      visibleInLoop = form.Showing() && IsWindowVisible(form.Handle()) != FALSE;
      PostClick(dialog.ok);
    });
    EXPECT_EQ(dialog.form->ShowModal(), c.expected);
    EXPECT_TRUE(visibleInLoop);
    EXPECT_FALSE(dialog.form->Visible());
    EXPECT_FALSE(dialog.form->IsModal());
  }
}

TEST(ModalFormTest, KindGivesCaptionDefaultAndCancelRoles) {
  TDialog dialog;
  EXPECT_EQ(dialog.ok->Caption(), "OK");
  EXPECT_TRUE(dialog.ok->Default());
  EXPECT_EQ(dialog.cancel->Caption(), "Cancel");
  EXPECT_TRUE(dialog.cancel->Cancel());
  EXPECT_EQ(dialog.cancel->ModalResult(), forms::mrCancel);
  // Enter presses the default button, Escape the cancel button.
  for (auto [key, expected] : {std::pair{VK_RETURN, forms::mrOk}, std::pair{VK_ESCAPE, forms::mrCancel}}) {
    TModalHandlerScope scope([&, key = key](TForm& form) {
      PostMessageW(form.Handle(), WM_KEYDOWN, static_cast<WPARAM>(key), 0);
    });
    EXPECT_EQ(dialog.form->ShowModal(), expected);
  }
}

TEST(ModalFormTest, CloseQueryCanRefuseAndLaterAllow) {
  TDialog dialog;
  int queries = 0;
  bool shownWhenRefused = false;
  dialog.form->OnCloseQuery = [&](base::TPersistent*, bool& canClose) {
    ++queries;
    canClose = queries > 1;
    if (queries == 1) {
      // Refused: still modal and visible after this query.
      PostMessageW(dialog.form->Handle(), WM_NULL, 0, 0);
    }
  };
  TModalHandlerScope scope([&](TForm&) {
    PostClick(dialog.cancel);
    PostClick(dialog.ok);
  });
  dialog.form->OnClose = [&](base::TPersistent*, forms::TCloseAction&) { shownWhenRefused = queries == 2; };
  EXPECT_EQ(dialog.form->ShowModal(), forms::mrOk);
  EXPECT_EQ(queries, 2);
  EXPECT_TRUE(shownWhenRefused);
}

TEST(ModalFormTest, CloseOnAModalFormCancelsAndCloseActionNoneKeepsItOpen) {
  TDialog dialog;
  int closes = 0;
  dialog.form->OnClose = [&](base::TPersistent*, forms::TCloseAction& action) {
    if (++closes == 1) action = forms::TCloseAction::caNone;
  };
  TModalHandlerScope scope([&](TForm& form) {
    PostMessageW(form.Handle(), WM_CLOSE, 0, 0);
    PostMessageW(form.Handle(), WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(dialog.form->ShowModal(), forms::mrCancel);
  EXPECT_EQ(closes, 2);
}

TEST(ModalFormTest, AVisibleFormCannotBeShownModally) {
  TDialog dialog;
  dialog.form->Show();
  try {
    dialog.form->ShowModal();
    FAIL() << "no error";
  } catch (const forms::EInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "Cannot make a visible window modal");
  }
}

TEST(ModalFormTest, ModelessFormFiresShowActivateAndCloseHides) {
  TDialog dialog;
  std::vector<std::string> events;
  dialog.form->OnShow = [&](base::TPersistent*) { events.push_back("show"); };
  dialog.form->OnActivate = [&](base::TPersistent*) { events.push_back("activate"); };
  dialog.form->OnHide = [&](base::TPersistent*) { events.push_back("hide"); };
  dialog.form->OnCreate = [&](base::TPersistent*) { events.push_back("create"); };
  dialog.form->AfterConstruction();
  dialog.form->Show();
  forms::Application().ProcessMessages();
  EXPECT_TRUE(IsWindowVisible(dialog.form->Handle()));
  dialog.form->Close();
  EXPECT_FALSE(IsWindowVisible(dialog.form->Handle()));
  EXPECT_EQ(events, (std::vector<std::string>{"create", "show", "activate", "hide"}));
}

TEST(ModalFormTest, MessageBoxesAreModalFormsWithTheirTextAndButtons) {
  std::string caption;
  std::string text;
  int buttons = 0;
  TModalHandlerScope scope([&](TForm& form) {
    caption = form.Caption();
    text = forms::WindowText(dynamic_cast<forms::TControl*>(form.FindComponent("Message"))->Handle());
    for (int i = 0; i < form.ControlCount(); ++i) {
      if (auto* button = dynamic_cast<forms::TButton*>(form.Controls(i))) {
        ++buttons;
        if (button->Caption() == "Cancel") PostClick(button);
      }
    }
  });
  EXPECT_EQ(forms::MessageDlg("Продолжить установку?", forms::TMsgDlgType::mtConfirmation,
                              forms::MsgButtons({forms::mbOK, forms::mbCancel})),
            forms::mrCancel);
  EXPECT_EQ(caption, "Confirm");
  EXPECT_EQ(text, "Продолжить установку?");
  EXPECT_EQ(buttons, 2);
}

TEST(ModalFormTest, InputQueryReturnsTheTypedTextOnlyOnOk) {
  for (bool pressOk : {true, false}) {
    TModalHandlerScope scope([&](TForm& form) {
      auto* edit = dynamic_cast<forms::TControl*>(form.FindComponent("Edit"));
      SendMessageW(edit->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Новая папка"));
      PostMessageW(form.Handle(), WM_KEYDOWN, pressOk ? VK_RETURN : VK_ESCAPE, 0);
    });
    std::string value = "old";
    EXPECT_EQ(forms::InputQuery("Create folder", "Name:", value), pressOk);
    EXPECT_EQ(value, pressOk ? "Новая папка" : "old");
  }
}

}  // namespace
