// Conversations over the HTTP interface: direct chats unique per pair, who may start one, groups,
// the inbox, paging of messages and who may read a conversation.
#include "messaging_support.hpp"

namespace velko::test {
namespace {

// Members initialise in the order they are declared, so the service must come before the clients
// bound to it, and each client before the sign-up that yields its id. Each test, and each row of
// the larger tables, builds its own Trio and so starts without follows, blocks or chats from
// another.
struct Trio {
  TestService service;
  Client alice{service}, bob{service}, carol{service};
  std::string aliceId = alice.signUp("alice");
  std::string bobId = bob.signUp("bob");
  std::string carolId = carol.signUp("carol");
  // A reference, so edges a test inserts later count for the requests that follow, even in the
  // middle of a conversation.
  FakeSocialGraph& graph = installFakeGraph(service);

  // Each follows the other: friends, who may add each other to groups.
  void befriend(const std::string& a, const std::string& b) {
    // An edge reads {follower, followed}. Friendship has no entry of its own: it is the two
    // opposite edges together, and one alone is just a follow.
    graph.followEdges.insert({a, b});
    graph.followEdges.insert({b, a});
  }
};

TEST(DirectConversations, AreUniquePerPairWhoeverStartsThem) {
  Trio t;
  auto first = ensureDirect(t.alice, t.bobId);
  ASSERT_EQ(first.status(), 201) << first.response.body;
  const auto id = first.result()["conversationId"].get<std::string>();
  EXPECT_EQ(first.result()["conversation"]["conversationType"], "dm");
  EXPECT_EQ(first.result()["conversation"]["otherUser"]["username"], "bob");

  // The status tells a new chat from an existing one: 201 the first time, 200 with the same id
  // afterwards.
  auto again = ensureDirect(t.alice, t.bobId);
  EXPECT_EQ(again.status(), 200);
  EXPECT_EQ(again.result()["conversationId"], id);
  // The pair has no direction, so bob reaches the chat alice opened. What differs is otherUser,
  // which is worked out for whoever asks: bob for alice, alice for bob.
  auto fromBob = ensureDirect(t.bob, t.aliceId);
  EXPECT_EQ(fromBob.result()["conversationId"], id);
  EXPECT_EQ(fromBob.result()["conversation"]["otherUser"]["username"], "alice");

  // A chat with oneself and an id that is not a string are bad requests (400), while a well-formed
  // id that belongs to nobody is 404.
  EXPECT_EQ(ensureDirect(t.alice, t.aliceId).status(), 400);
  EXPECT_EQ(ensureDirect(t.alice, "usr_nobody").status(), 404);
  EXPECT_EQ(t.alice.post("/api/messages/dm/ensure", Json{{"otherUserId", 5}}).status(), 400);
}

TEST(DirectConversations, FollowTheRecipientsSettingAndBlocks) {
  // Alice is the one who writes and bob the one who receives in each row; policy is bob's setting.
  struct Case {
    const char* policy;
    bool aliceFollowsBob;
    bool bobFollowsAlice;
    const char* blocker;  // "alice", "bob" or nullptr
    int status;
  };
  // "followers" means people who follow the recipient: alice following bob gives 201, bob
  // following alice gives 403. "friends" needs both edges. The last two rows have the most open
  // setting and a mutual follow, yet a block by either side still refuses.
  const Case cases[] = {
      {"all", false, false, nullptr, 201},      {"none", true, true, nullptr, 403},
      {"followers", true, false, nullptr, 201}, {"followers", false, true, nullptr, 403},
      {"friends", true, true, nullptr, 201},    {"friends", true, false, nullptr, 403},
      {"all", true, true, "bob", 403},          {"all", true, true, "alice", 403},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.policy) + " follows " + std::to_string(c.aliceFollowsBob) +
                 std::to_string(c.bobFollowsAlice) + " blocker " + (c.blocker ? c.blocker : "-"));
    // A fresh Trio per row matters for the status as well: had an earlier row already opened the
    // chat, an allowed row would answer 200 instead of 201.
    Trio t;
    setMessagePolicy(t.service, t.bobId, c.policy);
    if (c.aliceFollowsBob) t.graph.followEdges.insert({t.aliceId, t.bobId});
    if (c.bobFollowsAlice) t.graph.followEdges.insert({t.bobId, t.aliceId});
    if (c.blocker) {
      const bool byBob = std::string(c.blocker) == "bob";
      // A block edge reads {who blocks, who is blocked}.
      t.graph.blockEdges.insert(byBob ? std::pair{t.bobId, t.aliceId} : std::pair{t.aliceId, t.bobId});
    }
    auto reply = ensureDirect(t.alice, t.bobId);
    EXPECT_EQ(reply.status(), c.status) << reply.response.body;
    // Setting and block give the same code, so the code does not tell alice which of them stopped
    // her. The wording of the message is left open, but it has to be there.
    if (c.status == 403) {
      EXPECT_EQ(reply.code(), "MESSAGES_NOT_ALLOWED");
      EXPECT_FALSE(reply.json["error"]["message"].get<std::string>().empty());
    }
  }
}

TEST(DirectConversations, ABlockAfterTheChatStartedStopsMessagesBothWays) {
  Trio t;
  const auto id = directWith(t.alice, t.bobId);
  ASSERT_EQ(sendText(t.alice, id, "hi").status(), 201);
  // The chat already exists here, so the refusals below show that blocks are checked when a
  // message is sent and not just when a chat is opened. Bob, who set the block, is refused too.
  t.graph.blockEdges.insert({t.bobId, t.aliceId});
  EXPECT_EQ(sendText(t.alice, id, "hello?").status(), 403);
  EXPECT_EQ(sendText(t.bob, id, "bye").status(), 403);
  // A block stops writing, not reading: bob still gets the page. Its single message is "hi", so
  // the two refused texts were not stored.
  const auto page = t.bob.get("/api/conversations/" + id);
  EXPECT_EQ(page.result()["messages"].size(), 1u);
}

TEST(Groups, CreateWithDistinctMembersAndRefuseWhoDoesNotTakeInvites) {
  Trio t;
  t.befriend(t.aliceId, t.bobId);
  t.befriend(t.aliceId, t.carolId);
  // Four ids go in, with bob twice and alice naming herself. The creator belongs to the group
  // anyway and repeats collapse, which leaves alice, bob and carol: three members. The name loses
  // its outer spaces.
  auto reply =
      t.alice.post("/api/messages/group/create",
                   Json{{"memberIds", {t.bobId, t.bobId, t.carolId, t.aliceId}}, {"name", "  Crew  "}});
  ASSERT_EQ(reply.status(), 201) << reply.response.body;
  const auto& conversation = reply.result()["conversation"];
  EXPECT_EQ(conversation["conversationType"], "group");
  EXPECT_EQ(conversation["title"], "Crew");
  EXPECT_EQ(conversation["members"].size(), 3u);
  EXPECT_TRUE(conversation["otherUser"].is_null());

  struct Case {
    Json body;
    int status;
  };
  // The last argument turns carol's group invites off. It comes after the group above was made
  // with her, and it is why the final row is 403 although she is still alice's friend.
  setMessagePolicy(t.service, t.carolId, "all", false);
  // Malformed bodies give 400: an empty list, a list with nobody but the creator, a list that is a
  // plain string, a name of 101 characters. An unknown member gives 404, and one unwilling member
  // refuses the whole group even though bob would accept.
  const Case refusals[] = {
      {Json{{"memberIds", Json::array()}}, 400},
      {Json{{"memberIds", {t.aliceId}}}, 400},
      {Json{{"memberIds", "bob"}}, 400},
      {Json{{"memberIds", {t.bobId}}, {"name", std::string(101, 'x')}}, 400},
      {Json{{"memberIds", {"usr_nobody"}}}, 404},
      {Json{{"memberIds", {t.bobId, t.carolId}}}, 403},
  };
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.body.dump());
    EXPECT_EQ(t.alice.post("/api/messages/group/create", c.body).status(), c.status);
  }
}

TEST(Groups, MembersAddOthersAndLeave) {
  Trio t;
  // Each friendship serves one step: alice and bob for creating the group, bob and carol for bob's
  // add, alice and carol for the invitation back.
  t.befriend(t.aliceId, t.bobId);
  t.befriend(t.bobId, t.carolId);
  t.befriend(t.aliceId, t.carolId);
  const auto id = t.alice.post("/api/messages/group/create", Json{{"memberIds", {t.bobId}}})
                      .result()["conversationId"]
                      .get<std::string>();
  const auto add = [&](Client& by, const std::string& userId) {
    return by.post("/api/messages/group/" + id + "/add", Json{{"userId", userId}});
  };
  EXPECT_EQ(add(t.carol, t.carolId).status(), 404);  // not a member, cannot add
  EXPECT_EQ(add(t.bob, t.carolId).status(), 200);
  // Adding someone who is already a member is a conflict, not a silent success.
  EXPECT_EQ(add(t.bob, t.carolId).status(), 409);
  EXPECT_EQ(t.carol.get("/api/inbox").result()["inbox"].size(), 1u);

  EXPECT_EQ(t.carol.post("/api/messages/group/" + id + "/leave").status(), 200);
  EXPECT_TRUE(t.carol.get("/api/inbox").result()["inbox"].empty());
  // Someone who has left gets 403, unlike a person who was never a member, who gets 404 as if the
  // conversation did not exist.
  EXPECT_EQ(t.carol.get("/api/conversations/" + id).status(), 403);
  EXPECT_EQ(sendText(t.carol, id, "still here?").status(), 403);
  EXPECT_EQ(t.alice.get("/api/conversations/" + id).result()["conversation"]["members"].size(), 2u);

  // The answer is 200 and not the 409 of a repeated add, so a past membership does not count as a
  // present one.
  EXPECT_EQ(add(t.alice, t.carolId).status(), 200);  // invited back
  EXPECT_EQ(sendText(t.carol, id, "back").status(), 201);

  // The group routes refuse a direct chat with 400 even for one of its own members, so a pair
  // cannot shrink to one or grow to three.
  const auto dm = directWith(t.alice, t.bobId);
  EXPECT_EQ(t.alice.post("/api/messages/group/" + dm + "/leave").status(), 400);
  EXPECT_EQ(t.alice.post("/api/messages/group/" + dm + "/add", Json{{"userId", t.carolId}}).status(), 400);
}

// "Friends can add you to groups": only a mutual follow may add someone, and only when that
// person's message setting lets the one adding in. Creating a group and adding to one ask alike.
TEST(Groups, TakeOnlyFriendsWhoseSettingsLetTheAdderIn) {
  // The policy and groupInvites fields are carol's settings; alice is the one adding her.
  struct Case {
    const char* name;
    bool aliceFollowsCarol;
    bool carolFollowsAlice;
    const char* policy;
    bool groupInvites;
    bool blocked;
    bool allowed;
  };
  // All conditions must hold at once: follows both ways, a message setting that admits alice,
  // invites on and no block. Take "alice follows carol only" with "followers": that setting would
  // let alice write to carol directly, but without the follow back she may not add her to a group.
  const Case cases[] = {
      {"friends, messages from all", true, true, "all", true, false, true},
      {"friends, messages from followers", true, true, "followers", true, false, true},
      {"friends, messages from friends", true, true, "friends", true, false, true},
      {"stranger, messages from all", false, false, "all", true, false, false},
      {"stranger, messages from no one", false, false, "none", true, false, false},
      {"alice follows carol only", true, false, "followers", true, false, false},
      {"carol follows alice only", false, true, "all", true, false, false},
      {"friends, messages from no one", true, true, "none", true, false, false},
      {"friends, group invites off", true, true, "all", false, false, false},
      {"friends across a block", true, true, "all", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Trio t;
    // Bob is a friend in every row, so the second group can always be created and a refusal to add
    // can come from carol's side alone.
    t.befriend(t.aliceId, t.bobId);
    setMessagePolicy(t.service, t.carolId, c.policy, c.groupInvites);
    if (c.aliceFollowsCarol) t.graph.followEdges.insert({t.aliceId, t.carolId});
    if (c.carolFollowsAlice) t.graph.followEdges.insert({t.carolId, t.aliceId});
    if (c.blocked) t.graph.blockEdges.insert({t.carolId, t.aliceId});

    auto created = t.alice.post("/api/messages/group/create", Json{{"memberIds", {t.carolId}}});
    EXPECT_EQ(created.status(), c.allowed ? 201 : 403) << created.response.body;
    const auto group = t.alice.post("/api/messages/group/create", Json{{"memberIds", {t.bobId}}})
                           .result()["conversationId"]
                           .get<std::string>();
    auto added = t.alice.post("/api/messages/group/" + group + "/add", Json{{"userId", t.carolId}});
    EXPECT_EQ(added.status(), c.allowed ? 200 : 403) << added.response.body;
    if (!c.allowed) {
      EXPECT_EQ(created.code(), "GROUP_INVITE_NOT_ALLOWED");
      EXPECT_EQ(added.code(), "GROUP_INVITE_NOT_ALLOWED");
      // A refused add leaves the group working for its members, and the message sent there does
      // not surface in carol's inbox.
      EXPECT_EQ(sendText(t.alice, group, "anyone there?").status(), 201);
      EXPECT_TRUE(t.carol.get("/api/inbox").result()["inbox"].empty());
    }
  }
}

TEST(Conversations, OnlyMembersReadOrWrite) {
  Trio t;
  const auto id = directWith(t.alice, t.bobId);
  // A real message id, so that carol's attempt to mark it read fails because she is an outsider
  // and not because the message is unknown.
  const auto messageId = sendText(t.alice, id, "private").result()["message"]["id"].get<std::string>();
  struct Case {
    const char* what;
    Reply reply;
  };
  const Case cases[] = {
      {"page", t.carol.get("/api/conversations/" + id)},
      {"send", sendText(t.carol, id, "let me in")},
      {"read", t.carol.post("/api/messages/read", Json{{"conversationId", id}, {"messageId", messageId}})},
      {"unknown conversation", t.alice.get("/api/conversations/cnv_missing")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Outsiders get the same status and code as for an id that does not exist, so the reply does
    // not give away that the conversation is there.
    EXPECT_EQ(c.reply.status(), 404);
    EXPECT_EQ(c.reply.code(), "NOT_FOUND");
  }
  EXPECT_EQ(t.bob.get("/api/conversations/" + id).status(), 200);
  // This client has not signed up, and that is answered first: 401 instead of the 404 a signed-in
  // outsider gets.
  Client stranger(t.service);
  EXPECT_EQ(stranger.get("/api/conversations/" + id).status(), 401);
}

TEST(Conversations, PageNewestFirstWithoutGapsOrRepeats) {
  Trio t;
  const auto id = directWith(t.alice, t.bobId);
  for (int i = 1; i <= 95; ++i) {
    ASSERT_EQ(sendText(i % 2 ? t.alice : t.bob, id, "m" + std::to_string(i)).status(), 201);
    t.service.advance(1000);
  }
  std::vector<std::string> texts;
  std::string cursor;
  std::vector<std::size_t> pageSizes;
  // Three requests are expected; the bound of five ends the loop if the cursor should keep
  // pointing to more pages.
  for (int guard = 0; guard < 5; ++guard) {
    auto page = t.alice.get("/api/conversations/" + id + (cursor.empty() ? "" : "?cursor=" + cursor));
    ASSERT_EQ(page.status(), 200) << page.response.body;
    const auto& result = page.result();
    pageSizes.push_back(result["messages"].size());
    for (const auto& m : result["messages"]) texts.push_back(m["textPlain"].get<std::string>());
    EXPECT_EQ(page.json["metadata"]["pagination"]["hasMore"], result["hasMore"]);
    if (!result["hasMore"].get<bool>()) {
      EXPECT_TRUE(result["nextCursor"].is_null());
      break;
    }
    cursor = result["nextCursor"].get<std::string>();
  }
  // Without a limit in the query a page holds 40 messages, so 95 split into 40, 40 and 15. The
  // short page already says there is no more, and no empty page follows.
  EXPECT_EQ(pageSizes, (std::vector<std::size_t>{40, 40, 15}));
  ASSERT_EQ(texts.size(), 95u);
  // Newest first means texts[0] is m95 and texts[94] is m1. A gap or a repeat at a page border
  // would shift every text after it.
  for (int i = 0; i < 95; ++i) EXPECT_EQ(texts[i], "m" + std::to_string(95 - i));

  // The bad cursors cover a wrong first letter, a missing number, a negative one and trailing
  // letters. They are refused, as is a limit of 0, instead of falling back to the first page.
  for (const char* bad : {"x12", "s", "s-1", "s12abc"})
    EXPECT_EQ(t.alice.get("/api/conversations/" + id + "?cursor=" + bad).status(), 400) << bad;
  EXPECT_EQ(t.alice.get("/api/conversations/" + id + "?limit=0").status(), 400);
}

TEST(Inbox, OrdersByActivityWithPreviewAndUnreadForTheReader) {
  Trio t;
  const auto withBob = directWith(t.alice, t.bobId);
  t.service.advance(1000);
  const auto withCarol = directWith(t.alice, t.carolId);
  t.service.advance(1000);
  // Carol's chat was opened later, so it is this message that lifts bob's older chat to the top.
  const auto sent = sendText(t.bob, withBob, "  newest news  ").result()["message"];

  auto inbox = t.alice.get("/api/inbox").result()["inbox"];
  ASSERT_EQ(inbox.size(), 2u);
  EXPECT_EQ(inbox[0]["id"], withBob);
  EXPECT_EQ(inbox[1]["id"], withCarol);
  EXPECT_EQ(inbox[0]["lastMessage"]["textPlain"], "newest news");
  EXPECT_EQ(inbox[0]["lastMessageAt"], sent["createdAt"]);
  EXPECT_EQ(inbox[0]["unreadCount"], 1);
  EXPECT_EQ(inbox[1]["unreadCount"], 0);
  EXPECT_TRUE(inbox[1]["lastMessage"].is_null());
  EXPECT_EQ(t.bob.get("/api/inbox").result()["inbox"][0]["unreadCount"], 0);  // own message

  auto read =
      t.alice.post("/api/messages/read", Json{{"conversationId", withBob}, {"messageId", sent["id"]}});
  ASSERT_EQ(read.status(), 200) << read.response.body;
  EXPECT_EQ(read.result()["lastReadMessageId"], sent["id"]);
  // Fetched again, because the earlier reply is a copy from before the message was marked read.
  inbox = t.alice.get("/api/inbox").result()["inbox"];
  EXPECT_EQ(inbox[0]["unreadCount"], 0);
  EXPECT_EQ(inbox[0]["lastReadMessageId"], sent["id"]);
}

TEST(ReadPositions, MoveForwardOnlyAndShowInTheConversation) {
  Trio t;
  const auto id = directWith(t.alice, t.bobId);
  const auto first = sendText(t.alice, id, "one").result()["message"]["id"].get<std::string>();
  const auto second = sendText(t.alice, id, "two").result()["message"]["id"].get<std::string>();
  const auto read = [&](const std::string& messageId) {
    return t.bob.post("/api/messages/read", Json{{"conversationId", id}, {"messageId", messageId}});
  };
  EXPECT_EQ(read(second).result()["lastReadMessageId"], second);
  // Going back is not an error: the reply names the position that was kept.
  EXPECT_EQ(read(first).result()["lastReadMessageId"], second);  // never back
  EXPECT_EQ(read("msg_missing").status(), 404);

  // Bob is a member of this second chat too, so the 404 comes from the message not belonging to
  // the conversation named in the request.
  const auto other = directWith(t.bob, t.carolId);
  const auto elsewhere = sendText(t.carol, other, "x").result()["message"]["id"].get<std::string>();
  EXPECT_EQ(read(elsewhere).status(), 404);  // a message of another conversation

  // There is one state per member, including those who have marked nothing. Alice's stays null
  // although she wrote both messages: sending does not move the sender's own position.
  const auto states = t.alice.get("/api/conversations/" + id).result()["readStates"];
  ASSERT_EQ(states.size(), 2u);
  for (const auto& state : states)
    EXPECT_EQ(state["lastReadMessageId"], state["userId"] == t.bobId ? Json(second) : Json(nullptr));
}

TEST(Friends, AreTheMutualFollows) {
  Trio t;
  // Bob and alice follow each other, while alice follows carol without a follow back. Carol is
  // therefore missing from alice's list, and carol's own list is empty.
  t.graph.followEdges = {{t.aliceId, t.bobId}, {t.bobId, t.aliceId}, {t.aliceId, t.carolId}};
  const auto friends = t.alice.get("/api/me/friends").result()["friends"];
  ASSERT_EQ(friends.size(), 1u);
  EXPECT_EQ(friends[0]["id"], t.bobId);
  EXPECT_EQ(friends[0]["username"], "bob");
  EXPECT_TRUE(t.carol.get("/api/me/friends").result()["friends"].empty());
}

}  // namespace
}  // namespace velko::test
