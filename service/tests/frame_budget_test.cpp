#include "realtime/frame_budget.hpp"

#include <gtest/gtest.h>

namespace velko {
namespace {

TEST(FrameBudget, AllowsTheLimitPerWindowAndStartsAgainInTheNext) {
  FrameBudget budget(3, 1000);
  EXPECT_TRUE(budget.take(5000));
  EXPECT_TRUE(budget.take(5100));
  EXPECT_TRUE(budget.take(5999));
  EXPECT_FALSE(budget.take(5999));
  EXPECT_TRUE(budget.take(6000));  // a new window
  EXPECT_TRUE(budget.take(6001));
  EXPECT_TRUE(budget.take(6002));
  EXPECT_FALSE(budget.take(6003));
  EXPECT_TRUE(budget.take(1000));  // a clock that went back starts a window too
}

}  // namespace
}  // namespace velko
