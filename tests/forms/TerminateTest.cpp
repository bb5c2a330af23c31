/*
 * Runs the application's message loop once to show that Terminate, called from a handler, takes
 * effect only after that handler has returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/Application.h"
#include "forms/Form.h"

namespace {

using forms::Application;

// A program of its own: once the application has terminated it stays so.
TEST(ApplicationTest, TerminateOnlyPostsTheRequestAndRunEndsAfterIt) {
  auto* main = Application().CreateForm<forms::TForm>();
  ASSERT_EQ(Application().MainForm(), main);
  std::vector<std::string> steps;
  main->OnActivate = [&](base::TPersistent*) {
    // Ignores a repeated activation, so that steps holds just the first answer.
    if (!steps.empty()) return;
    Application().Terminate();
    steps.push_back(Application().Terminated() ? "terminated at once" : "still running");
  };
  Application().Run();
  EXPECT_EQ(steps, std::vector<std::string>{"still running"});
  EXPECT_TRUE(Application().Terminated());
  delete main;
  EXPECT_EQ(Application().MainForm(), nullptr);
}

}  // namespace
