#include "realtime/frame_budget.hpp"

#include <gtest/gtest.h>

#include <string>

namespace velko {
namespace {

std::string id(int n) { return "msg_" + std::to_string(n); }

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

TEST(FrameBudget, EveryMessageReceivedMayBeAnsweredWithADeliveryNote) {
  // A reader of a busy chat answers each of 150 messages with a delivery note inside one window.
  FrameBudget budget(100, 10000);
  for (int i = 0; i < 150; ++i) {
    budget.awaitNote(id(i));
    EXPECT_TRUE(budget.take(1000 + i, id(i))) << "answer " << i;
  }
  // Its own frames beyond the limit still close it.
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(budget.take(2000));
  EXPECT_FALSE(budget.take(2000));
}

TEST(FrameBudget, OnlyTheNoteOfAMessageSentEarnsAnything) {
  FrameBudget budget(2, 1000);
  for (int i = 0; i < 50; ++i) budget.awaitNote(id(i));  // fifty messages sent: no allowance for pings
  EXPECT_TRUE(budget.take(100));
  EXPECT_TRUE(budget.take(101));
  EXPECT_FALSE(budget.take(102));

  FrameBudget notes(2, 1000);
  notes.awaitNote(id(1));
  EXPECT_TRUE(notes.take(100, id(1)));
  EXPECT_TRUE(notes.take(101, id(1)));   // a second note for it counts
  EXPECT_TRUE(notes.take(102, id(99)));  // so does a note for a message never sent
  EXPECT_FALSE(notes.take(103, id(1)));
}

TEST(FrameBudget, ANoteStaysFreeAcrossWindowsUntilTooManyAwaitTheirs) {
  FrameBudget budget(1, 1000);
  const int awaited = static_cast<int>(FrameBudget::kMaxAwaitedNotes) + 1;
  for (int i = 0; i < awaited; ++i) budget.awaitNote(id(i));  // one more than are kept: the first goes
  EXPECT_TRUE(budget.take(50000, id(awaited - 1)));           // windows later, still free
  EXPECT_TRUE(budget.take(50001, id(0)));                     // forgotten: it counts, the limit is spent
  EXPECT_FALSE(budget.take(50002, id(0)));
  EXPECT_TRUE(budget.take(50003, id(1)));  // the others are still free
}

}  // namespace
}  // namespace velko
