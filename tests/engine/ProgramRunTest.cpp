#include "engine/ProgramRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "engine/ProjectResource.h"

namespace {

using engine::RunSetupProgram;

struct TRun {
  int exitCode;
  std::string out;
  std::string err;
};

TRun RunProgram(const std::vector<std::string>& arguments, const std::function<std::string()>& text) {
  std::ostringstream out;
  std::ostringstream err;
  const int exitCode = RunSetupProgram(arguments, text, out, err);
  return {exitCode, out.str(), err.str()};
}

const char* const kProject =
    "object Form1: TSetupProject\n"
    "  Caption = 'Установка BDE v.5.11'\n"
    "  object Install1: TProjectItem\n"
    "    Tag = 1\n"
    "  end\n"
    "end\n";

TEST(ProgramRunTest, LoadsTheProjectAndEndsWithZero) {
  const TRun checked = RunProgram({"--check"}, [] { return std::string(kProject); });
  EXPECT_EQ(checked.exitCode, 0);
  EXPECT_EQ(checked.out, "Loaded 2 components\n");
  EXPECT_EQ(checked.err, "");

  const TRun quiet = RunProgram({}, [] { return std::string(kProject); });
  EXPECT_EQ(quiet.exitCode, 0);
  EXPECT_EQ(quiet.out, "");
}

TEST(ProgramRunTest, AProjectThatCannotBeLoadedEndsWithOneAndItsError) {
  const TRun bad =
      RunProgram({"--check"}, [] { return std::string("object Form1: TSetupProject\n  Colour = 1\nend\n"); });
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err, "Line 2, column 3: Unknown property 'Colour' of class TSetupProject\n");

  // This test program carries no project: the resource loader says so.
  const TRun missing = RunProgram({}, [] { return engine::LoadProjectResource(); });
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, "The program carries no project resource SETUPPROJECT\n");
}

}  // namespace
