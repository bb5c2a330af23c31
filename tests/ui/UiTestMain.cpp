#include <gtest/gtest.h>

#include "forms/Application.h"
#include "forms/Registration.h"
#include "ui/Registration.h"

// The ui tests share one application object and the class registry, set up before any test runs.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  forms::Application().Initialize();
  forms::RegisterFormsClasses();
  ui::RegisterUiClasses();
  return RUN_ALL_TESTS();
}
