#pragma once

#include "base/WindowsApi.h"

#include <exception>
#include <functional>
#include <string>

#include "base/Component.h"

namespace forms {

class TForm;

using TExceptionEvent = std::function<void(base::TComponent* sender, const std::exception& error)>;

// The program's application object: it owns the forms it creates (the first becomes the main
// form), runs the message loop until it is told to terminate, lets pending messages run during
// long work, and reports every error that reaches a message loop: to the handler a component
// installed in OnException, or in the standard error box.
class TApplication : public base::TComponent {
 public:
  TApplication();
  ~TApplication() override;

  // Loads the common controls and makes base::ProcessMessages pump this application's messages.
  void Initialize();

  // Creates a form of class F owned by the application and fires its OnCreate; the first form
  // created this way becomes the main form.
  template <class F>
  F* CreateForm() {
    auto* form = new F(this);
    AdoptForm(form);
    return form;
  }
  // The same for a form made elsewhere (from project text): it fires OnCreate and may become
  // the main form.
  void AdoptForm(TForm* form);
  TForm* MainForm() const { return mainForm_; }

  // Shows the main form and runs the message loop until Terminate's request arrives.
  void Run();
  // Only posts the request to end: the caller's code after it still runs.
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Handles every message waiting, then returns.
  void ProcessMessages();
  // Handles one message, waiting for one when there is none.
  void HandleMessage();

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }
  bool ShowMainForm() const { return showMainForm_; }
  void SetShowMainForm(bool show) { showMainForm_ = show; }

  // Reports an error: EAbort silently, others to OnException or in the standard error box.
  void HandleException(base::TComponent* sender, std::exception_ptr error);
  // The standard error box with the error's text.
  void ShowException(const std::exception& error);
  TExceptionEvent OnException;

  // Called by a form that is destroyed.
  void FormDestroyed(TForm* form);

 protected:
  void Notification(base::TComponent* component, base::TOperation operation) override;

 private:
  bool ProcessMessage();
  void ReportPendingExceptions();

  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
  bool showMainForm_ = true;
  std::string title_;
};

TApplication& Application();

// Holds back a request to end the application that waits in the queue, so that a box shown after
// the request (news the user must still read) stays until it is answered instead of closing at
// once; the request is made again when the hold ends.
class TTerminationHold {
 public:
  TTerminationHold();
  ~TTerminationHold();
  TTerminationHold(const TTerminationHold&) = delete;
  TTerminationHold& operator=(const TTerminationHold&) = delete;

 private:
  bool held_ = false;
  WPARAM exitCode_ = 0;
};

}  // namespace forms
