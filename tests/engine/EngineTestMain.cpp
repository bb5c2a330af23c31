#include <gtest/gtest.h>

#include "engine/ProjectClasses.h"
#include "forms/Application.h"

// The engine tests share one application object and the class registry, set up once.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  forms::Application().Initialize();
  engine::RegisterProjectClasses();
  return RUN_ALL_TESTS();
}
