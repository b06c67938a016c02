// The window that keeps a producer at most a few bytes ahead of its consumer.
#include "core/read_window.hpp"

#include <gtest/gtest.h>

namespace velko {
namespace {

TEST(ReadWindow, RoomShrinksAsBytesAreHandedAndReopensAsTheyAreTaken) {
  ReadWindow window(100);
  EXPECT_EQ(window.room(), 100u);
  window.handed(60);
  EXPECT_EQ(window.room(), 40u);
  window.handed(40);
  EXPECT_EQ(window.room(), 0u);
  EXPECT_EQ(window.outstanding(), 100u);
  // The argument is a running total, not an increment: 100 handed minus 30 taken leaves 70.
  window.taken(30);
  EXPECT_EQ(window.room(), 30u);
  EXPECT_EQ(window.outstanding(), 70u);
}

TEST(ReadWindow, StaleAndImpossibleTotalsCannotOpenRoomThatIsNotThere) {
  struct Case {
    const char* what;
    std::uint64_t first_total;
    std::uint64_t second_total;
    std::uint64_t outstanding_after;
  };
  const Case cases[] = {
      {"a total that goes back is ignored", 80, 20, 70},
      {"a repeated total changes nothing", 80, 80, 70},
      {"a total past what was handed takes no credit for bytes handed later", 500, 10, 50},
  };
  // First row: 100 handed, 80 taken and 50 more handed leave 70, and the later total of 20 is
  // dropped. Last row: 500 is capped at the 100 handed so far, so the next 50 all stay
  // outstanding.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReadWindow window(100);
    window.handed(100);
    window.taken(c.first_total);
    window.handed(50);
    window.taken(c.second_total);
    EXPECT_EQ(window.outstanding(), c.outstanding_after);
  }
}

TEST(ReadWindow, AWaiterIsWokenOnceWhenRoomOpens) {
  ReadWindow window(100);
  window.handed(100);
  int woken = 0;
  window.wait_for_room([&] { ++woken; });
  // The result tells whether a waiter was woken. Total 0 opens no room, 10 does, and 20 finds
  // nobody registered because waking uses the waiter up.
  EXPECT_FALSE(window.taken(0));
  EXPECT_EQ(woken, 0);
  EXPECT_TRUE(window.taken(10));
  EXPECT_EQ(woken, 1);
  EXPECT_FALSE(window.has_waiter());
  EXPECT_FALSE(window.taken(20));
  EXPECT_EQ(woken, 1);
}

TEST(ReadWindow, AWokenWaiterMayWaitAgainAndAForgottenOneIsNeverWoken) {
  ReadWindow window(10);
  window.handed(10);
  int woken = 0;
  // Refills the window and registers again from inside the wake-up, so clearing the old waiter
  // must not wipe out the new one. Totals 5 and 10 each free five bytes, hence two wakes.
  std::function<void()> wait_again = [&] {
    ++woken;
    window.handed(window.room());
    window.wait_for_room(wait_again);
  };
  window.wait_for_room(wait_again);
  window.taken(5);
  window.taken(10);
  EXPECT_EQ(woken, 2);
  EXPECT_TRUE(window.has_waiter());
  window.forget_waiter();
  window.taken(20);
  EXPECT_EQ(woken, 2);
}

}  // namespace
}  // namespace velko
