#include "core/page_recovery.hpp"

#include <gtest/gtest.h>

namespace velko {
namespace {

using namespace std::chrono_literals;

TEST(PageRecovery, ReloadsADeadPageUnlessItDiedAgainSoonAfterItsReload) {
  PageRecovery recovery;
  const auto start = PageRecovery::Clock::time_point{} + 1h;
  EXPECT_TRUE(recovery.should_reload(start));
  EXPECT_FALSE(recovery.should_reload(start + 3s));
  EXPECT_FALSE(recovery.should_reload(start + 9s));
  // A refused reload does not restart the quiet period.
  EXPECT_TRUE(recovery.should_reload(start + PageRecovery::kQuietPeriod));
  EXPECT_TRUE(recovery.should_reload(start + 60s));
}

}  // namespace
}  // namespace velko
