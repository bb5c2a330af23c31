/*
 * Puts the registry, the command line, the message loop and the standard error stream into a state
 * a test can control, and reads back what the engine left there. Registry helpers find the
 * continuation's values by name prefix, and the cleanup deletes what that search returns. A
 * project is built from form text with the same component reader the engine uses. The two capture
 * classes take over process-wide state in their constructors and give it back in their
 * destructors.
 */
#include "InstallFixture.h"

#include "base/WindowsApi.h"

#include "base/ProjectReader.h"
#include "base/Unicode.h"
#include "engine/CommandLine.h"
#include "engine/Continuation.h"
#include "engine/ExitStatus.h"
#include "forms/Control.h"
#include "forms/ModalLoopHook.h"
#include "forms/WindowText.h"
#include "model/InstallRecord.h"
#include "platform/RegistryKeys.h"
#include "platform/RunOnce.h"
#include "platform/VornRegistry.h"

namespace engine_test {

void RemoveInstallerRegistryState() {
  platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
  platform::DeleteKeyTree(registry, "\\Software\\Tarvenic");
  // The loop runs over a finished list, so deleting values does not disturb the enumeration of the
  // key.
  for (const auto& [name, data] : ContinuationValues()) {
    platform::TvornRegistry runOnce(HKEY_LOCAL_MACHINE);
    if (platform::OpenKeyRestricted(runOnce, platform::kRunOnceKey, false)) runOnce.DeleteValue(name);
  }
  // The current record key and the exit status belong to the process, so one test's values would
  // reach the next.
  model::SetInstallRecordKey("");
  engine::SetProgramExitStatus(engine::kExitSuccess);
}

std::vector<std::pair<std::string, std::string>> ContinuationValues() {
  std::vector<std::pair<std::string, std::string>> values;
  platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
  if (!platform::OpenKeyRestricted(registry, platform::kRunOnceKey, false)) return values;
  for (const std::string& name : registry.GetValueNames()) {
    if (name.rfind(engine::kContinuationValue, 0) == 0)
      values.emplace_back(name, registry.ReadString(name).value_or(""));
  }
  return values;
}

std::vector<std::string> InstallRecordNames() {
  platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
  if (!platform::OpenKeyRestricted(registry, "\\SOFTWARE\\Tarvenic\\Install", false)) return {};
  return registry.GetKeyNames();
}

TLoadedProject LoadProject(const std::string& installProperties, const std::vector<std::string>& arguments,
                           const std::string& body) {
  engine::SetProgramArguments(arguments);
  TLoadedProject project;
  project.form = std::make_unique<engine::TForm1>(nullptr);
  // The properties are followed directly by "  end", so each property line passed in must bring
  // its own line break.
  const std::string text =
      "object Form1: TForm1\n  Width = 696\n  Height = 480\n  object Install1: TInstall\n" +
      installProperties + "  end\n" + body + "end\n";
  base::ReadRootComponent(text, *project.form);
  project.install = dynamic_cast<engine::TCustomInstall*>(project.form->FindComponent("Install1"));
  return project;
}

bool TakeTerminationRequest() {
  MSG message{};
  return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

TMessageBoxes::TMessageBoxes() {
  forms::SetModalLoopHandler([this](forms::TForm& box) {
    auto* message = dynamic_cast<forms::TControl*>(box.FindComponent("Message"));
    // The text is read while the box exists; without a "Message" control its caption is kept
    // instead.
    texts_.push_back(message != nullptr ? forms::WindowText(message->Handle()) : box.Caption());
    box.SetModalResult(forms::mrOk);
  });
}

TMessageBoxes::~TMessageBoxes() {
  forms::SetModalLoopHandler(nullptr);
}

TStandardErrorCapture::TStandardErrorCapture() : saved_(GetStdHandle(STD_ERROR_HANDLE)) {
  // Sharing for reading allows Text to open the file while this handle is still writing.
  file_ = CreateFileW(base::Widen(FileName()).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
  SetStdHandle(STD_ERROR_HANDLE, file_);
}

TStandardErrorCapture::~TStandardErrorCapture() {
  // The old handle goes back first, so the stream does not name a closed one.
  SetStdHandle(STD_ERROR_HANDLE, saved_);
  CloseHandle(file_);
}

std::string TStandardErrorCapture::Text() const {
  return testsupport::ReadTextFile(FileName());
}

}  // namespace engine_test
