// A main window decorated as the shipped project decorates it (the gradient backdrop and the
// raised product caption), for the screenshot test. "maximized" shows it maximised.
#include "base/WindowsApi.h"

#include <cwchar>
#include <memory>

#include "base/ProjectReader.h"
#include "forms/Application.h"
#include "forms/Form.h"
#include "forms/Registration.h"
#include "ui/Registration.h"

namespace {

const char* const kMainWindow = R"(object Form1: TForm
  Left = 200
  Top = 108
  Width = 696
  Height = 480
  Caption = 'Установка BDE v.5.11'
  Font.Name = 'MS Sans Serif'
  Font.Height = -11
  object BackDrop: TBackdrop
    Left = 0
    Top = 0
    Width = 688
    Height = 453
    Tag = -1
    Direction = bdVertIn
    object ProductLabel: TRotate3DLabel
      Left = 1
      Top = 1
      Width = 686
      Height = 65
      Tag = -1
      Align = alTop
      Caption = 'Установка BDE v.5.11'
      Font.Name = 'Arial'
      Font.Height = -24
      Font.Style = [fsBold]
    end
  end
end
)";

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
  forms::TApplication& application = forms::Application();
  application.Initialize();
  forms::RegisterFormsClasses();
  ui::RegisterUiClasses();
  auto* form = static_cast<forms::TForm*>(base::ReadComponents(kMainWindow, &application));
  application.AdoptForm(form);
  if (std::wcsstr(commandLine, L"maximized") != nullptr)
    form->SetWindowState(forms::TWindowState::wsMaximized);
  application.Run();
  return 0;
}
