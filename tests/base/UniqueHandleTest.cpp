#include "base/UniqueHandle.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Handles are small numbers; 0 is "none"; closing records the handle.
std::vector<int> closed;

struct TTestTraits {
  using Handle = int;
  static Handle None() { return 0; }
  static bool IsValid(Handle handle) { return handle != 0; }
  static void Close(Handle handle) { closed.push_back(handle); }
};

using TTestHandle = base::TUniqueHandle<TTestTraits>;

class UniqueHandleTest : public ::testing::Test {
 protected:
  void SetUp() override { closed.clear(); }
};

TEST_F(UniqueHandleTest, ClosesWhatItOwnsExactlyOnce) {
  {
    TTestHandle first(1);
    TTestHandle second(std::move(first));  // ownership moves, nothing closes
    EXPECT_FALSE(first.IsValid());
    EXPECT_EQ(second.Get(), 1);
    TTestHandle third(3);
    third = std::move(second);  // 3 closes, 1 moves over
    EXPECT_EQ(closed, std::vector<int>{3});
    third.Reset(4);  // 1 closes
    EXPECT_EQ(closed, (std::vector<int>{3, 1}));
  }
  EXPECT_EQ(closed, (std::vector<int>{3, 1, 4}));
}

TEST_F(UniqueHandleTest, ReleaseGivesUpAndReceiveClosesFirst) {
  TTestHandle owner(5);
  EXPECT_EQ(owner.Release(), 5);
  EXPECT_FALSE(owner.IsValid());
  owner.Reset(6);
  *owner.Receive() = 7;  // as an API's out parameter would
  EXPECT_EQ(owner.Get(), 7);
  owner.Reset();
  EXPECT_EQ(closed, (std::vector<int>{6, 7}));
}

}  // namespace
