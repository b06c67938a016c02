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

TEST(FrameBudget, EveryFrameSentMayBeAnsweredWithinItsWindow) {
  // A reader of a busy chat answers each of 150 messages with a delivery note inside one window.
  FrameBudget budget(100, 10000);
  for (int i = 0; i < 150; ++i) {
    budget.grant(1000 + i);
    EXPECT_TRUE(budget.take(1000 + i)) << "answer " << i;
  }
  // Its own frames beyond the limit and what it was sent still close it.
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(budget.take(2000));
  EXPECT_FALSE(budget.take(2000));
}

TEST(FrameBudget, WhatWasSentInAnEarlierWindowBuysNothingInTheNext) {
  FrameBudget budget(2, 1000);
  for (int i = 0; i < 50; ++i) budget.grant(100);
  EXPECT_TRUE(budget.take(1100));
  EXPECT_TRUE(budget.take(1101));
  EXPECT_FALSE(budget.take(1102));
}

}  // namespace
}  // namespace velko
