// The demo conversations: what the demo listener finds in the inbox after seeding.
#include <set>

#include "messaging_support.hpp"
#include "seed.hpp"

namespace velko::test {
namespace {

TEST(MessagingSeed, GivesTheDemoListenerALongChatWithCardsAndAGroup) {
  TestService service;
  seedDemo(service.app());
  seedDemo(service.app());  // a second start adds nothing
  Client demo(service);
  // The password is read from the settings the service runs with, so the log-in follows whatever
  // value is configured there.
  ASSERT_EQ(demo.logIn("demo@velko.local", service.app().settings().demoPassword).status(), 200);

  const auto inbox = demo.get("/api/inbox").result()["inbox"];
  ASSERT_EQ(inbox.size(), 2u);
  EXPECT_EQ(inbox[0]["id"], "cnv_demo_second");
  EXPECT_EQ(inbox[0]["otherUser"]["username"], "second");
  EXPECT_EQ(inbox[0]["unreadCount"], 1);
  EXPECT_EQ(inbox[1]["id"], "cnv_demo_group");
  EXPECT_EQ(inbox[1]["title"], "Listening Club");
  EXPECT_EQ(inbox[1]["members"].size(), 4u);

  // Follows nextCursor until hasMore is false. With full pages, 100 messages in 3 pages means a
  // default page size between 34 and 49.
  std::size_t messages = 0, pages = 0;
  std::set<std::string> sharedNames;
  std::string cursor;
  do {
    const auto page =
        demo.get("/api/conversations/cnv_demo_second" + (cursor.empty() ? "" : "?cursor=" + cursor)).result();
    ++pages;
    messages += page["messages"].size();
    // Shared items show a name, and entities without one fall back to displayName. The set folds
    // repeated shares, so two distinct names are expected however often each was shared.
    for (const auto& m : page["messages"])
      if (!m["entity"].is_null())
        sharedNames.insert(m["entity"].value("name", m["entity"].value("displayName", "")));
    // An empty cursor does double duty: it asks for the first page and it ends the loop.
    cursor = page["hasMore"].get<bool>() ? page["nextCursor"].get<std::string>() : "";
  } while (!cursor.empty());
  EXPECT_EQ(messages, 100u);
  EXPECT_EQ(pages, 3u);
  EXPECT_EQ(sharedNames, (std::set<std::string>{"Low Tide", "Marisol Vega"}));
}

TEST(MessagingSeed, HasAListenerWhoTakesMessagesFromNoOne) {
  TestService service;
  seedDemo(service.app());
  Client demo(service);
  ASSERT_EQ(demo.logIn("demo@velko.local", service.app().settings().demoPassword).status(), 200);
  const auto quiet = service.app().users.byUsername("quietroom");
  ASSERT_TRUE(quiet);
  // Uses ensureDirect because directWith expects success. The refusal comes when the conversation
  // is opened, before any message is sent.
  const auto refused = ensureDirect(demo, quiet->id);
  EXPECT_EQ(refused.status(), 403);
  EXPECT_EQ(refused.code(), "MESSAGES_NOT_ALLOWED");
}

}  // namespace
}  // namespace velko::test
