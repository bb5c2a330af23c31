/*
 * Drives the application and screen objects with real window messages and checks what comes back.
 * Button clicks are posted to the queue and run when a test pumps it, so an exception from a click
 * handler has to travel through the message loop to the application's handler. Without a handler
 * the error ends in a message box, which a modal loop handler answers in place of a user. These
 * objects are shared by the tests, so each setting is put back before its test ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "base/Exceptions.h"
#include "base/MessageLoopHook.h"
#include "forms/Application.h"
#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/MessageDialogs.h"
#include "forms/ModalLoopHook.h"
#include "forms/Screen.h"
#include "forms/WindowText.h"

namespace {

using forms::Application;

// The form must stay declared before the button: members are initialised in that order, and the
// button's initialiser needs the form.
struct TButtonForm {
  std::unique_ptr<forms::TForm> form = std::make_unique<forms::TForm>(nullptr);
  forms::TButton* button = new forms::TButton(form.get());
  TButtonForm() { button->SetParent(form.get()); }
};

TEST(ApplicationTest, ProcessMessagesRunsPendingMessagesDuringLongWork) {
  TButtonForm f;
  int clicks = 0;
  f.button->OnClick = [&](base::TPersistent*) { ++clicks; };
  // Posted, not sent: the click waits in the queue, so the count is still 0 until the messages are
  // pumped.
  PostMessageW(f.button->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(clicks, 0);
  // Long work calls the hook of the foundations at its fixed points.
  base::ProcessMessages();
  EXPECT_EQ(clicks, 1);
}

// Errors raised while a window handles a message go to OnException, through the message loop;
// the silent abort goes nowhere.
TEST(ApplicationTest, ErrorsInWindowProceduresReachTheInstalledHandler) {
  TButtonForm f;
  std::vector<std::string> reported;
  base::TComponent* reportedSender = nullptr;
  Application().OnException = [&](base::TComponent* sender, const std::exception& e) {
    reported.push_back(e.what());
    reportedSender = sender;
  };
  int clicks = 0;
  f.button->OnClick = [&](base::TPersistent*) {
    // The first click raises a real error, the second a silent abort. Two clicks but one report
    // show that the loop went on after the first error and kept the abort to itself.
    if (++clicks == 1) throw base::IEInstall("The disk is full");
    throw base::EAbort();
  };
  PostMessageW(f.button->Handle(), BM_CLICK, 0, 0);
  PostMessageW(f.button->Handle(), BM_CLICK, 0, 0);
  Application().ProcessMessages();
  // The handler refers to local variables by reference while the application object outlives them,
  // so it is cleared before they go.
  Application().OnException = nullptr;
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(reported, std::vector<std::string>{"The disk is full"});
  EXPECT_EQ(reportedSender, f.form.get());  // the window whose message was being handled
}

TEST(ApplicationTest, WithoutAHandlerTheErrorBoxShowsTheText) {
  std::string caption;
  std::string text;
  forms::SetModalLoopHandler([&](forms::TForm& box) {
    caption = box.Caption();
    text = forms::WindowText(dynamic_cast<forms::TControl*>(box.FindComponent("Message"))->Handle());
    // Setting a result ends the box; without it the modal loop would wait for a user.
    box.SetModalResult(forms::mrOk);
  });
  Application().HandleException(nullptr,
                                std::make_exception_ptr(std::runtime_error("Нехватка места на диске")));
  forms::SetModalLoopHandler(nullptr);
  EXPECT_EQ(caption, Application().Title());
  EXPECT_EQ(caption, "forms_tests");
  EXPECT_EQ(text, "Нехватка места на диске");
}

TEST(ApplicationTest, ScreenMetricsAndTheWaitCursor) {
  EXPECT_EQ(forms::Screen().Width(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(forms::Screen().CaptionHeight(), GetSystemMetrics(SM_CYCAPTION));
  EXPECT_EQ(forms::Screen().HScrollBarHeight(), GetSystemMetrics(SM_CYHSCROLL));
  forms::Screen().SetMetricsOverride(forms::TScreenMetrics{1024, 768, 18, 16});
  EXPECT_EQ(forms::Screen().Height(), 768);
  // Left in place, the override would give later tests a screen of 1024 x 768.
  forms::Screen().SetMetricsOverride(std::nullopt);
  try {
    forms::TWaitCursor wait;
    EXPECT_EQ(forms::Screen().Cursor(), forms::TCursor::crHourGlass);
    // Unwinding destroys the wait object before the catch block is entered, so the cursor must be
    // back to the default afterwards.
    throw std::runtime_error("long work failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(forms::Screen().Cursor(), forms::TCursor::crDefault);
}

}  // namespace
