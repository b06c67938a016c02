/*
 * Checks that ids handed out by insert start at 1, keep rising after take and drain, and give
 * their value back once. Tables built on one shared counter are checked to draw distinct ids, so
 * an id from one finds nothing in the other.
 */
#include "core/handle_table.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velko {
namespace {

TEST(HandleTable, IdsStartAtOneAndAreNeverReused) {
  HandleTable<std::string> table;
  auto a = table.insert("a");
  auto b = table.insert("b");
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 2u);
  ASSERT_TRUE(table.take(a).has_value());
  auto c = table.insert("c");
  EXPECT_EQ(c, 3u);
  EXPECT_EQ(table.find(a), nullptr);
}

TEST(HandleTable, TakeReleasesOnce) {
  HandleTable<std::string> table;
  auto id = table.insert("x");
  EXPECT_EQ(*table.take(id), "x");
  EXPECT_FALSE(table.take(id).has_value());
  // Zero lies below the first id and 999 was not handed out, so both miss like a spent id.
  EXPECT_FALSE(table.take(0).has_value());
  EXPECT_FALSE(table.take(999).has_value());
  EXPECT_EQ(table.size(), 0u);
}

TEST(HandleTable, DrainEmptiesAndVisitsEveryEntry) {
  HandleTable<int> table;
  table.insert(10);
  table.insert(20);
  std::vector<int> seen;
  table.drain([&](std::uint64_t, int& v) { seen.push_back(v); });
  EXPECT_EQ(seen, (std::vector<int>{10, 20}));
  EXPECT_EQ(table.size(), 0u);
  // Draining leaves the counter alone: after ids 1 and 2, the next is 3.
  EXPECT_EQ(table.insert(30), 3u);
}

TEST(HandleTable, TablesSharingACounterNeverCollide) {
  HandleCounter counter;
  HandleTable<int> requests(counter);
  HandleTable<std::string> bodies(counter);
  auto r = requests.insert(1);
  auto b = bodies.insert("body");
  EXPECT_NE(r, b);
  EXPECT_EQ(requests.find(b), nullptr);
  EXPECT_EQ(bodies.find(r), nullptr);
}

}  // namespace
}  // namespace velko
