/*
 * Tests the robot program from outside: each test shows a form in this process, starts the robot
 * as a child process and compares its exit code, its output and the state of the controls. The
 * robot works on windows that belong to the test's own thread, so RunRobot has to keep handling
 * messages while it waits. Output and errors go through two files in the temporary folder, which
 * every run overwrites.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "base/Unicode.h"
#include "forms/Application.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/Edit.h"
#include "forms/Form.h"
#include "forms/RadioGroup.h"

namespace {

struct TRobotRun {
  DWORD exitCode = 0;
  std::string output;
  std::string errors;
};

// The robot program as Wine names it: the build gives its Unix path.
std::wstring RobotProgram() {
  std::string path = UIROBOT_PROGRAM;
  if (!path.empty() && path.front() == '/') {
    path = "Z:" + path;
    for (char& c : path) c = c == '/' ? '\\' : c;
  }
  return base::Widen(path);
}

// Binary mode keeps the "\r\n" that the expected messages end with; a file that cannot be opened
// gives an empty string.
std::string ReadFile(const std::wstring& name) {
  std::ifstream in(base::Narrow(name), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

HANDLE OpenOutput(const std::wstring& name) {
  // The TRUE makes the handle inheritable, without which the child could not write to it.
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  return CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
}

// Runs the robot with arguments and lets this thread's windows answer it until it ends.
TRobotRun RunRobot(const std::wstring& arguments) {
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  const std::wstring outName = std::wstring(folder) + L"uirobot-test.out";
  const std::wstring errName = std::wstring(folder) + L"uirobot-test.err";
  HANDLE out = OpenOutput(outName);
  HANDLE err = OpenOutput(errName);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, so it needs a modifiable buffer; the quotes
  // keep a program path with blanks in one piece.
  std::wstring command = L"\"" + RobotProgram() + L"\" " + arguments;
  const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                      &startup, &process);
  // The child has inherited its own copies, so these can be closed at once, whether or not it
  // started.
  CloseHandle(out);
  CloseHandle(err);
  TRobotRun run;
  if (started == FALSE) {
    // Differs from the 0 and 1 the tests expect, so a robot that never started cannot pass for one
    // that ran.
    run.exitCode = 255;
    run.errors = "cannot start the robot";
    return run;
  }
  // WAIT_OBJECT_0 + 1 means that messages are waiting, WAIT_OBJECT_0 that the robot has ended.
  // Waiting for the process alone would leave its messages to our windows unanswered. A minute
  // without either also ends the loop.
  while (MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 60000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
    forms::Application().ProcessMessages();
  }
  // Handles what the robot posted just before it ended, so that the tests see its effect.
  forms::Application().ProcessMessages();
  GetExitCodeProcess(process.hProcess, &run.exitCode);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  run.output = ReadFile(outName);
  run.errors = ReadFile(errName);
  return run;
}

// A form as the robot sees it: a caption, an edit, a check box, a radio group and a button.
struct TRobotForm {
  // Stays the first member, because the initializers of the controls below pass form.get() as
  // their owner.
  std::unique_ptr<forms::TForm> form = std::make_unique<forms::TForm>(nullptr);
  forms::TEdit* edit = new forms::TEdit(form.get());
  forms::TCheckBox* agree = new forms::TCheckBox(form.get());
  forms::TRadioGroup* choice = new forms::TRadioGroup(form.get());
  forms::TButton* done = new forms::TButton(form.get());
  int clicks = 0;
  TRobotForm() {
    form->SetCaption("Робот");
    for (forms::TControl* control :
         {static_cast<forms::TControl*>(edit), static_cast<forms::TControl*>(agree),
          static_cast<forms::TControl*>(choice), static_cast<forms::TControl*>(done)}) {
      control->SetParent(form.get());
    }
    agree->SetBounds(0, 30, 120, 17);
    agree->SetCaption("Согласен");
    choice->SetBounds(0, 50, 150, 70);
    choice->Items().Add("Да");
    choice->Items().Add("Нет");
    done->SetBounds(0, 130, 75, 25);
    // The ampersand only marks the access key; the robot is given the text without it.
    done->SetCaption("&Готово");
    // The handler holds this, so a TRobotForm must stay where it was constructed.
    done->OnClick = [this](base::TPersistent*) { ++clicks; };
    form->Show();
  }
};

TEST(UiRobotTest, TypesChoosesAndClicksByTheTextsAPersonSees) {
  TRobotForm f;
  const TRobotRun run = RunRobot(
      L"--timeout 20 wait Робот type Робот 0 Привет click Робот Согласен click Робот Нет click Робот Готово "
      L"sleep 300 list Робот");
  EXPECT_EQ(run.exitCode, 0U) << run.errors;
  EXPECT_EQ(f.edit->Text(), "Привет");
  EXPECT_TRUE(f.agree->Checked());
  EXPECT_EQ(f.choice->ItemIndex(), 1);
  EXPECT_EQ(f.clicks, 1);
  EXPECT_NE(run.output.find("Edit\tvisible\tenabled\t\"Привет\""), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("  Button\tvisible\tenabled\t\"Нет\""), std::string::npos) << run.output;
}

TEST(UiRobotTest, WhatDoesNotComeEndsTheRobotWithAClearMessage) {
  TRobotForm f;
  // The button can still be found but not pressed, which separates the "stayed disabled" message
  // from "no button".
  f.done->SetEnabled(false);
  struct TCase {
    const wchar_t* arguments;
    const char* message;
  };
  // The first four cases wait out their one second; the last two fail on the command line itself,
  // whatever windows are open. Field 3 is missing because the form has a single edit.
  for (const TCase& c : {
           TCase{L"--timeout 1 click Робот \"Нет такой\"",
                 "uirobot: no button \"Нет такой\" in a window \"Робот\" within 1 s\r\n"},
           TCase{L"--timeout 1 click Робот Готово",
                 "uirobot: the button \"Готово\" of window \"Робот\" stayed disabled for 1 s\r\n"},
           TCase{L"--timeout 1 wait Другое", "uirobot: no window \"Другое\" appeared within 1 s\r\n"},
           TCase{L"--timeout 1 type Робот 3 x",
                 "uirobot: no edit field 3 in a window \"Робот\" within 1 s\r\n"},
           TCase{L"--timeout x", "uirobot: \"x\" is not a number\r\n"},
           TCase{L"jump", "uirobot: unknown command \"jump\"\r\n"},
       }) {
    const TRobotRun run = RunRobot(c.arguments);
    EXPECT_EQ(run.exitCode, 1U);
    EXPECT_EQ(run.errors, c.message);
  }
  EXPECT_EQ(f.clicks, 0);
}

}  // namespace
