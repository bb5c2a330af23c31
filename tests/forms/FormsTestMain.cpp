#include <gtest/gtest.h>

#include "forms/Application.h"

// The forms tests share one application object, initialised once before any test runs.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  forms::Application().Initialize();
  return RUN_ALL_TESTS();
}
