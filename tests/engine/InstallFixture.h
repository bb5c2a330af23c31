#pragma once

#include "base/WindowsApi.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Install.h"
#include "engine/MainForm.h"
#include "support/TempDirectory.h"

namespace engine_test {

// Points the process's standard error stream at a file while it lives.
class TStandardErrorCapture {
 public:
  TStandardErrorCapture();
  ~TStandardErrorCapture();
  TStandardErrorCapture(const TStandardErrorCapture&) = delete;
  TStandardErrorCapture& operator=(const TStandardErrorCapture&) = delete;
  std::string Text() const;

 private:
  std::string FileName() const { return directory_.Path() + "\\stderr.txt"; }

  testsupport::TempDirectory directory_;
  HANDLE saved_;
  HANDLE file_ = INVALID_HANDLE_VALUE;
};

// Registry state the installer writes under HKEY_LOCAL_MACHINE: the installation records and the
// continuation's RunOnce values. Tests start and end without them.
void RemoveInstallerRegistryState();
// The RunOnce values whose names begin with "TarvenicUnfinished", with their data.
std::vector<std::pair<std::string, std::string>> ContinuationValues();
// The subkeys of \SOFTWARE\Tarvenic\Install.
std::vector<std::string> InstallRecordNames();

// A main window with the installer and whatever else the project text in body holds, loaded as
// the program loads its project: the command line is arguments.
struct TLoadedProject {
  std::unique_ptr<engine::TForm1> form;
  engine::TCustomInstall* install = nullptr;
};
TLoadedProject LoadProject(const std::string& installProperties, const std::vector<std::string>& arguments,
                           const std::string& body = "");

// The component of that name and class in the project's main window; raises when there is none.
template <class T>
T& Find(const TLoadedProject& project, const std::string& name) {
  T* component = dynamic_cast<T*>(project.form->FindComponent(name));
  if (component == nullptr) throw std::runtime_error("The project has no component " + name);
  return *component;
}

// True when the application was told to terminate since the last call (the request is taken
// from the message queue, so that later tests start without it).
bool TakeTerminationRequest();

// Answers the message boxes shown while it lives with OK and keeps their texts.
class TMessageBoxes {
 public:
  TMessageBoxes();
  ~TMessageBoxes();
  const std::vector<std::string>& Texts() const { return texts_; }

 private:
  std::vector<std::string> texts_;
};

}  // namespace engine_test
