#include "base/MessageLoopHook.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// A paced loop lets messages through at its first point and then once an interval, however
// often it reaches such a point in between.
TEST(MessagePacingTest, TheFirstPointAndThenOneAnIntervalLetMessagesThrough) {
  int calls = 0;
  base::SetProcessMessagesHook([&calls] { ++calls; });
  base::TMessagePacing pacing;
  pacing.ProcessMessages();
  EXPECT_EQ(calls, 1);
  for (int i = 0; i < 1000; ++i) pacing.ProcessMessages();
  // The thousand points took far less than a thousand intervals, even on a busy machine.
  EXPECT_LT(calls, 100);
  const int before = calls;
  std::this_thread::sleep_for(2 * base::TMessagePacing::kInterval);
  pacing.ProcessMessages();
  EXPECT_EQ(calls, before + 1);
  base::SetProcessMessagesHook(nullptr);
}

}  // namespace
