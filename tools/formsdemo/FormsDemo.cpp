// The forms demo: a Russian wizard page laid out like the setup's, for the UI robot and the
// screenshot test. Next ends it with "finished: next"; Cancel asks for confirmation first and
// ends it with "finished: cancel".
#include "base/WindowsApi.h"

#include <cstdio>

#include "forms/Application.h"
#include "forms/MessageDialogs.h"
#include "formsdemo/WelcomePage.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  forms::TApplication& application = forms::Application();
  application.Initialize();
  application.SetTitle("Установка");
  auto* page = application.CreateForm<formsdemo::TWelcomePage>();
  const char* outcome = "closed";
  page->ProceedBtn->OnClick = [&](base::TPersistent*) {
    outcome = "next";
    page->Close();
  };
  page->CancelBtn->OnClick = [&](base::TPersistent*) {
    if (forms::MessageDlg("Прервать установку?", forms::TMsgDlgType::mtConfirmation,
                          forms::MsgButtons({forms::mbOK, forms::mbCancel})) == forms::mrOk) {
      outcome = "cancel";
      page->Close();
    }
  };
  application.Run();
  std::printf("finished: %s\n", outcome);
  return 0;
}
