/*
 * Runs forms modally and modelessly and checks their results, events and window states. A test
 * installs a modal loop handler that plays the user: it posts clicks, keys or close messages,
 * which the loop then handles until a modal result ends it. ShowModal therefore returns without
 * anyone at the screen. Message boxes and the input query are answered the same way, because they
 * run as modal forms too.
 */
#include <gtest/gtest.h>

#include <memory>

#include "base/MessageLoopHook.h"
#include "forms/Application.h"
#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/FormsErrors.h"
#include "forms/MessageDialogs.h"
#include "forms/ModalLoopHook.h"
#include "forms/Screen.h"
#include "forms/WindowText.h"

namespace {

using forms::TForm;

// Sets the modal loop handler for one test and clears it afterwards.
class TModalHandlerScope {
 public:
  // Handlers here refer to locals of the test by reference, so create the scope after those
  // locals: it is then destroyed first and clears the handler while they still exist.
  explicit TModalHandlerScope(forms::TModalLoopHandler handler) {
    forms::SetModalLoopHandler(std::move(handler));
  }
  // A copy would clear the handler on its own destruction, while the first scope still needs it.
  TModalHandlerScope(const TModalHandlerScope&) = delete;
  TModalHandlerScope& operator=(const TModalHandlerScope&) = delete;
  ~TModalHandlerScope() { forms::SetModalLoopHandler(nullptr); }
};

// A dialog with an OK and a Cancel button.
struct TDialog {
  // Must stay the first member, since the initialisers of both buttons use it.
  std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
  forms::TBitBtn* ok = new forms::TBitBtn(form.get());
  forms::TBitBtn* cancel = new forms::TBitBtn(form.get());
  TDialog() {
    form->SetCaption("Dialog");
    ok->SetParent(form.get());
    ok->SetKind(forms::TBitBtnKind::bkOK);
    cancel->SetParent(form.get());
    cancel->SetKind(forms::TBitBtnKind::bkCancel);
    // Moves Cancel to the right, away from the left edge where OK stays.
    cancel->SetLeft(100);
  }
};

// Posts the click and returns at once. The modal loop handler can thus finish before the click is
// dispatched and changes the form.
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
    // Replaces the OK kind set by the constructor, so one button serves all the cases.
    dialog.ok->SetKind(c.kind);
    bool visibleInLoop = false;
    TModalHandlerScope scope([&](TForm& form) {
      // Recorded inside the loop, because the form is hidden again by the time ShowModal returns.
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
    // The key is captured by a copy of its own, as C++17 does not let a lambda capture a
    // structured binding directly.
    TModalHandlerScope scope([&, key = key](TForm& form) {
      // Sent to the form and not to a button, so the form itself has to find the button that the
      // key stands for.
      PostMessageW(form.Handle(), WM_KEYDOWN, static_cast<WPARAM>(key), 0);
    });
    EXPECT_EQ(dialog.form->ShowModal(), expected);
  }
}

TEST(ModalFormTest, CloseQueryCanRefuseAndLaterAllow) {
  TDialog dialog;
  int queries = 0;
  bool closedAfterSecondQuery = false;
  dialog.form->OnCloseQuery = [&](base::TPersistent*, bool& canClose) {
    ++queries;
    // The first query, from Cancel, is refused; the second, from OK, is allowed.
    canClose = queries > 1;
  };
  dialog.form->OnClose = [&](base::TPersistent*, forms::TCloseAction&) {
    // Stays false if OnClose runs after the refused query or not at all, since the count must be
    // exactly 2 at that moment.
    closedAfterSecondQuery = queries == 2;
  };
  // Cancel is refused, so the loop goes on and OK ends it.
  TModalHandlerScope scope([&](TForm&) {
    // Both clicks are queued before either is handled. If the refused Cancel ended the loop all
    // the same, the result would be mrCancel instead of mrOk.
    PostClick(dialog.cancel);
    PostClick(dialog.ok);
  });
  EXPECT_EQ(dialog.form->ShowModal(), forms::mrOk);
  EXPECT_EQ(queries, 2);
  EXPECT_TRUE(closedAfterSecondQuery);
}

TEST(ModalFormTest, CloseOnAModalFormCancelsAndCloseActionNoneKeepsItOpen) {
  TDialog dialog;
  int closes = 0;
  dialog.form->OnClose = [&](base::TPersistent*, forms::TCloseAction& action) {
    // The first close is turned down, so the loop goes on to the second message. That one keeps
    // the default action and ends the loop with mrCancel.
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
    // The text is compared as well as the type, so another invalid operation would not pass for
    // this one.
    EXPECT_STREQ(e.what(), "Cannot make a visible window modal");
  }
}

// A window whose pages follow each other: modal from hidden or from shown, it stays on screen and
// active after each loop, and the other windows are usable again in between.
TEST(ModalFormTest, AnInPlaceModalLoopRunsOnAShownFormAndLeavesItShown) {
  TDialog other;
  other.form->Show();
  TDialog dialog;
  bool otherDisabledInLoop = false;
  TModalHandlerScope scope([&](TForm&) {
    otherDisabledInLoop = IsWindowEnabled(other.form->Handle()) == FALSE;
    PostClick(dialog.ok);
  });
  // The first pass starts from a hidden form. Its loop leaves the form shown, which is the
  // starting state the second pass needs, so the order of the two values matters.
  for (bool shownBefore : {false, true}) {
    EXPECT_EQ(dialog.form->Visible(), shownBefore);
    // Reset for each pass; otherwise the true of the first would hide a failure in the second.
    otherDisabledInLoop = false;
    EXPECT_EQ(dialog.form->ShowModalInPlace(), forms::mrOk);
    EXPECT_TRUE(otherDisabledInLoop);
    EXPECT_TRUE(dialog.form->Visible());
    EXPECT_TRUE(IsWindowVisible(dialog.form->Handle()));
    EXPECT_FALSE(dialog.form->IsModal());
    // The other window was disabled for the loop and must accept input again once it has ended.
    EXPECT_TRUE(IsWindowEnabled(other.form->Handle()));
    EXPECT_EQ(GetActiveWindow(), dialog.form->Handle());
  }
}

TEST(ModalFormTest, ModelessFormFiresShowActivateAndCloseHides) {
  TDialog dialog;
  std::vector<std::string> events;
  dialog.form->OnShow = [&](base::TPersistent*) { events.push_back("show"); };
  dialog.form->OnActivate = [&](base::TPersistent*) { events.push_back("activate"); };
  dialog.form->OnHide = [&](base::TPersistent*) { events.push_back("hide"); };
  dialog.form->OnCreate = [&](base::TPersistent*) { events.push_back("create"); };
  // Called after the handlers are set, so that OnCreate finds its handler; this gives the first of
  // the four events.
  dialog.form->AfterConstruction();
  dialog.form->Show();
  forms::Application().ProcessMessages();
  EXPECT_TRUE(IsWindowVisible(dialog.form->Handle()));
  dialog.form->Close();
  EXPECT_FALSE(IsWindowVisible(dialog.form->Handle()));
  EXPECT_EQ(events, (std::vector<std::string>{"create", "show", "activate", "hide"}));
}

TEST(ModalFormTest, PositionModesMaximisingAndStayingOnTop) {
  // A fixed screen size makes the centred position the same on every machine.
  forms::Screen().SetMetricsOverride(forms::TScreenMetrics{1024, 768, 18, 16});
  TDialog dialog;
  dialog.form->SetBounds(5, 5, 478, 395);
  dialog.form->SetPosition(forms::TPosition::poScreenCenter);
  dialog.form->SetFormStyle(forms::TFormStyle::fsStayOnTop);
  dialog.form->Show();
  // The form has been placed by now, so the override can go before the checks and before
  // maximising, which uses the real screen.
  forms::Screen().SetMetricsOverride(std::nullopt);
  // Centred on 1024 x 768: left is (1024 - 478) / 2 = 273 and top is (768 - 395) / 2 = 186,
  // rounded down; adding the size gives 751 and 581.
  EXPECT_EQ(dialog.form->BoundsRect(), (forms::TRect{273, 186, 751, 581}));
  EXPECT_NE(GetWindowLongPtrW(dialog.form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  dialog.form->SetWindowState(forms::TWindowState::wsMaximized);
  EXPECT_TRUE(IsZoomed(dialog.form->Handle()));
  EXPECT_EQ(dialog.form->WindowState(), forms::TWindowState::wsMaximized);
  EXPECT_GT(dialog.form->Width(), 478);  // the bounds follow the window
}

// A page form inside a frame form: a child window at the frame's origin, shown with the frame.
TEST(ModalFormTest, AFormCanBeAChildWindowOfAnotherForm) {
  TDialog frame;
  frame.form->SetBorderStyle(forms::TFormBorderStyle::bsDialog);
  frame.form->SetClientWidth(470);
  frame.form->SetClientHeight(368);
  auto* page = new TForm(frame.form.get());
  page->SetBorderStyle(forms::TFormBorderStyle::bsNone);
  // With neither border nor icons the page has no frame of its own, so its client width equals the
  // full 470.
  page->SetBorderIcons(0);
  int shows = 0;
  page->OnShow = [&](base::TPersistent*) { ++shows; };
  page->SetParent(frame.form.get());
  page->SetBounds(0, 0, frame.form->ClientWidth(), frame.form->Height());
  page->Show();
  frame.form->Show();
  // The page was told to show while its frame was hidden, and the frame was shown afterwards; the
  // two steps together must fire OnShow once.
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(GetParent(page->Handle()), frame.form->Handle());
  EXPECT_NE(GetWindowLongPtrW(page->Handle(), GWL_STYLE) & WS_CHILD, 0);
  EXPECT_TRUE(IsWindowVisible(page->Handle()));
  EXPECT_EQ(page->ClientWidth(), 470);
  // A button of the page ends the frame's modal loop: the modal result goes to the top form.
  frame.form->Hide();
  auto* next = new forms::TBitBtn(page);
  next->SetParent(page);
  // The button belongs to the page, but the loop runs on the frame, so the result has to travel up
  // from the child form.
  next->SetModalResult(forms::mrOk);
  TModalHandlerScope scope([&](TForm&) { PostClick(next); });
  EXPECT_EQ(frame.form->ShowModal(), forms::mrOk);
}

TEST(ModalFormTest, MessageBoxesAreModalFormsWithTheirTextAndButtons) {
  std::string caption;
  std::string text;
  int buttons = 0;
  TModalHandlerScope scope([&](TForm& form) {
    caption = form.Caption();
    // The text is read from the window of the component named Message, so it is what the user
    // would see.
    text = forms::WindowText(dynamic_cast<forms::TControl*>(form.FindComponent("Message"))->Handle());
    for (int i = 0; i < form.ControlCount(); ++i) {
      // The cast picks the buttons out of the child controls; labels and other controls give null
      // and are skipped.
      if (auto* button = dynamic_cast<forms::TButton*>(form.Controls(i))) {
        ++buttons;
        // Posted, so the count of the buttons is complete before the click closes the box.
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
      // Sent, so the new text is in the edit before the posted key is handled. Both passes type
      // it, and the key alone decides whether it is returned.
      SendMessageW(edit->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Новая папка"));
      PostMessageW(form.Handle(), WM_KEYDOWN, pressOk ? VK_RETURN : VK_ESCAPE, 0);
    });
    std::string value = "old";
    EXPECT_EQ(forms::InputQuery("Create folder", "Name:", value), pressOk);
    // After Escape the caller's variable must keep its old value, although the edit already held
    // the new text.
    EXPECT_EQ(value, pressOk ? "Новая папка" : "old");
  }
}

}  // namespace
