// Messaging over real sockets: pushes reach each member connection exactly once, typing and read
// notes stay inside the conversation, and frames from outsiders or in bad shape are dropped.
#include "fake_social_graph.hpp"
#include "live_listeners.hpp"

namespace velko::test {
namespace {

// Alice and bob share one direct conversation and carol is the outsider. Most tests open sockets
// first, act through HTTP or a frame, and then drain each socket to see who was told; carol's
// silence shows that a push stayed within the conversation.
class MessagingSockets : public LiveListeners {
 protected:
  void SetUp() override {
    LiveListeners::SetUp();
    alice = addListener("alice");
    bob = addListener("bob");
    carol = addListener("carol");
    auto graph = std::make_unique<FakeSocialGraph>();
    // The raw pointer is taken before ownership moves to the app, and it is good only while the
    // app keeps this graph. Tests use it to change relations after set-up.
    socialGraph = graph.get();
    app->setSocialGraph(std::move(graph));
    conversation = call(alice, http::verb::post, "/api/messages/dm/ensure",
                        Json{{"otherUserId", bob}})["result"]["conversationId"]
                       .get<std::string>();
  }

  Json sendText(const std::string& from, const std::string& text, const std::string& clientId) {
    return call(
        from, http::verb::post, "/api/messages/create",
        Json{{"conversationId", conversation}, {"kind", "text"}, {"text", text}, {"clientId", clientId}});
  }

  // Lets a test count one kind of frame while others may have arrived on the same socket. A frame
  // without a type is treated as having an empty one and so does not match a real name.
  static std::vector<Json> ofType(const std::vector<Json>& frames, const std::string& type) {
    std::vector<Json> matching;
    for (const auto& frame : frames)
      if (frame.value("type", "") == type) matching.push_back(frame);
    return matching;
  }

  std::string alice, bob, carol, conversation;
  FakeSocialGraph* socialGraph = nullptr;
};

TEST_F(MessagingSockets, AMessageReachesEveryMemberConnectionOnce) {
  // All four sockets are open before the message is sent, with bob connected twice through two
  // different paths, so each connection is a separate recipient.
  auto aliceSocket = openSocket(alice);
  auto bobPhone = openSocket(bob, "/ws");
  auto bobDesk = openSocket(bob, "/api/ws");
  auto carolSocket = openSocket(carol);

  const auto reply = sendText(alice, "hello bob", "c_1_1000");
  ASSERT_EQ(reply["status"], 201) << reply.dump();
  const auto messageId = reply["result"]["message"]["id"];

  for (auto* socket : {bobPhone.get(), bobDesk.get(), aliceSocket.get()}) {
    const auto frames = drain(*socket);
    // Exactly one frame of any type is allowed, so a second copy or an unrelated push fails here
    // too. Alice's own socket is in the list because the sender's connections also receive the
    // message.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]["type"], "message_created");
    EXPECT_EQ(frames[0]["conversationId"], conversation);
    EXPECT_EQ(frames[0]["msg"]["id"], messageId);
    EXPECT_EQ(frames[0]["msg"]["clientId"], "c_1_1000");
    EXPECT_EQ(frames[0]["msg"]["textPlain"], "hello bob");
  }
  EXPECT_TRUE(drain(*carolSocket).empty());

  // The same send again (a retry) stores and pushes nothing new.
  EXPECT_EQ(sendText(alice, "hello bob", "c_1_1000")["status"], 200);
  EXPECT_TRUE(drain(*bobPhone).empty());
}

TEST_F(MessagingSockets, TypingGoesToTheOtherMembersOnly) {
  auto aliceSocket = openSocket(alice);
  auto bobSocket = openSocket(bob);
  auto carolSocket = openSocket(carol);

  sendFrame(*aliceSocket, Json{{"type", "typing"}, {"conversationId", conversation}, {"isTyping", true}});
  EXPECT_TRUE(drain(*aliceSocket).empty());  // no echo of one's own typing
  const auto atBob = drain(*bobSocket);
  ASSERT_EQ(atBob.size(), 1u);
  // The whole object is compared, so an extra field fails as well. The user id and name are not in
  // the frame alice sent; the service adds them.
  EXPECT_EQ(atBob[0], Json({{"type", "typing"},
                            {"conversationId", conversation},
                            {"userId", alice},
                            {"username", "alice"},
                            {"isTyping", true}}));

  // An outsider's typing about the conversation, and frames that do not read, reach nobody.
  sendFrame(*carolSocket, Json{{"type", "typing"}, {"conversationId", conversation}, {"isTyping", true}});
  drain(*carolSocket);
  // In turn: a flag that is not a boolean, no conversation, a numeric conversation id, a delivery
  // note without its message, an unknown type, and an array where an object is expected.
  const Json badFrames[] = {
      Json{{"type", "typing"}, {"conversationId", conversation}, {"isTyping", "yes"}},
      Json{{"type", "typing"}, {"isTyping", true}},
      Json{{"type", "typing"}, {"conversationId", 7}, {"isTyping", true}},
      Json{{"type", "message.delivered"}, {"conversationId", conversation}},
      Json{{"type", "shout"}, {"conversationId", conversation}},
      Json::array({1, 2}),
  };
  for (const auto& frame : badFrames) sendFrame(*aliceSocket, frame);
  aliceSocket->text(true);
  aliceSocket->write(asio::buffer(std::string("{not json")));
  // The text and binary settings choose the message type for the writes that follow, so this frame
  // goes out as binary.
  aliceSocket->binary(true);
  aliceSocket->write(asio::buffer(std::string(R"({"type":"typing","conversationId":"x","isTyping":true})")));
  EXPECT_TRUE(drain(*aliceSocket).empty());  // still open and answering
  EXPECT_TRUE(drain(*bobSocket).empty());
}

TEST_F(MessagingSockets, ReadPositionsReachMembersAndDeliveryNotesReachTheSender) {
  auto aliceSocket = openSocket(alice);
  auto bobSocket = openSocket(bob);
  auto carolSocket = openSocket(carol);
  const auto messageId =
      sendText(alice, "did you get this", "c_2_2000")["result"]["message"]["id"].get<std::string>();
  // Both members were pushed the new message. Emptying their sockets here keeps that frame out of
  // the counts below.
  drain(*aliceSocket);
  drain(*bobSocket);

  // Bob and carol send the same note about the same message; membership is the only difference
  // between them.
  sendFrame(*bobSocket,
            Json{{"type", "message.delivered"}, {"conversationId", conversation}, {"messageId", messageId}});
  sendFrame(*carolSocket,
            Json{{"type", "message.delivered"}, {"conversationId", conversation}, {"messageId", messageId}});
  drain(*bobSocket);
  drain(*carolSocket);
  const auto delivered = drain(*aliceSocket);
  ASSERT_EQ(delivered.size(), 1u);  // bob's note only; carol is not a member
  EXPECT_EQ(delivered[0]["type"], "message.delivered");
  EXPECT_EQ(delivered[0]["messageId"], messageId);
  EXPECT_EQ(delivered[0]["userId"], bob);

  const auto read = call(bob, http::verb::post, "/api/messages/read",
                         Json{{"conversationId", conversation}, {"messageId", messageId}});
  ASSERT_EQ(read["status"], 200) << read.dump();
  // The reader's own socket is told as well, so another device of bob's could move its read
  // position too. The pushed time must equal the one in the HTTP reply.
  for (auto* socket : {aliceSocket.get(), bobSocket.get()}) {
    const auto frames = ofType(drain(*socket), "conversation.read");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]["userId"], bob);
    EXPECT_EQ(frames[0]["lastReadMessageId"], messageId);
    EXPECT_EQ(frames[0]["lastReadAt"], read["result"]["lastReadAt"]);
  }
  EXPECT_TRUE(drain(*carolSocket).empty());

  // Reading the same message again moves nothing and pushes nothing.
  call(bob, http::verb::post, "/api/messages/read",
       Json{{"conversationId", conversation}, {"messageId", messageId}});
  EXPECT_TRUE(drain(*aliceSocket).empty());
}

TEST_F(MessagingSockets, ABlockedListenerCannotMessageAndNothingIsPushed) {
  auto bobSocket = openSocket(bob);
  // The conversation already exists when the block is set, so the refusal covers sending into an
  // old conversation as well as ensuring it again below. The app owns this same graph object, so
  // the new edge needs no reinstall.
  socialGraph->blockEdges.insert({bob, alice});
  const auto refused = sendText(alice, "are you there", "c_3_3000");
  EXPECT_EQ(refused["status"], 403);
  EXPECT_EQ(refused["error"]["code"], "MESSAGES_NOT_ALLOWED");
  EXPECT_TRUE(drain(*bobSocket).empty());
  const auto ensure = call(alice, http::verb::post, "/api/messages/dm/ensure", Json{{"otherUserId", bob}});
  EXPECT_EQ(ensure["status"], 403);
}

TEST_F(MessagingSockets, AnOversizedFrameClosesOnlyThatSocket) {
  auto aliceSocket = openSocket(alice);
  auto bobSocket = openSocket(bob);
  aliceSocket->text(true);
  beast::error_code error;
  // One message of 1024 * 1024 = 1048576 bytes. The service may close while it is still being
  // written, so an error here is acceptable and is not checked; the read below decides.
  aliceSocket->write(asio::buffer(std::string(1024 * 1024, 'x')), error);
  // The service drops the connection: the next read ends without a frame.
  beast::flat_buffer buffer;
  // Empty means the read never finished within the wait, which is different from a read that
  // finished without an error.
  std::optional<beast::error_code> outcome;
  aliceSocket->async_read(buffer, [&](beast::error_code e, std::size_t) { outcome = e; });
  // An io_context that has run out of work stays stopped, and run_for would return at once without
  // this restart.
  ioc.restart();
  ioc.run_for(kSocketWait);
  ASSERT_TRUE(outcome.has_value()) << "the oversized frame did not close the socket";
  // An error code converts to true only when it holds an error; a frame arriving normally would
  // give false and fail.
  EXPECT_TRUE(*outcome);

  // Everyone else carries on, and so does alice on a new socket.
  EXPECT_TRUE(drain(*bobSocket).empty());
  auto again = openSocket(alice);
  sendText(bob, "still here", "c_4_4000");
  EXPECT_EQ(ofType(drain(*again), "message_created").size(), 1u);
}

TEST_F(MessagingSockets, ASocketThatFloodsFramesIsClosed) {
  // Carol is not a member, so her frames reach nobody, yet they still count against her socket.
  auto flooding = openSocket(carol);
  auto calm = openSocket(bob);
  const auto frame = Json{{"type", "typing"}, {"conversationId", conversation}, {"isTyping", true}}.dump();
  beast::error_code error;
  // Stops at the first failed write, which can come well before 150 if the service has already
  // closed the connection.
  for (int i = 0; i < 150 && !error; ++i) {
    flooding->text(true);
    flooding->write(asio::buffer(frame), error);
  }
  std::optional<std::string> text;
  // Reads off whatever was queued until readText has nothing more to give, so the flood is over
  // before bob's socket is checked.
  do text = readText(*flooding);
  while (text);  // pongs or nothing until the close
  EXPECT_TRUE(drain(*calm).empty());
}

// What a socket sends is paid for by its own allowance: a pong answers a ping but earns nothing,
// and typing relayed to a member earns that member nothing either.
TEST_F(MessagingSockets, PingsEarnNoAllowanceAndAFloodOfThemIsCutOff) {
  auto pinging = openSocket(carol);
  const auto ping = Json{{"type", "ping"}, {"ts", 1}}.dump();
  beast::error_code error;
  for (int i = 0; i < 1000 && !error; ++i) {
    pinging->text(true);
    pinging->write(asio::buffer(ping), error);
  }
  // A write can succeed after the other side has begun to close, because it only hands bytes to
  // the local socket. Whether the service cut the connection is therefore judged by reading.
  const auto answered = framesUntilClosed(*pinging);
  ASSERT_TRUE(answered.has_value()) << "1000 pings were all answered and the socket stayed open";
  // Fewer answers than pings shows that the cut came part-way through and not after all 1000 had
  // been served.
  EXPECT_LT(answered->size(), 1000u);
}

// The two send in turn, so each keeps receiving the other's typing. If received typing added to a
// member's allowance, this exchange could keep both sockets open for as long as it ran.
TEST_F(MessagingSockets, TwoMembersTypingInTurnDoNotPayForEachOther) {
  auto aliceSocket = openSocket(alice);
  auto bobSocket = openSocket(bob);
  const auto typing = Json{{"type", "typing"}, {"conversationId", conversation}, {"isTyping", true}}.dump();
  beast::error_code aliceError, bobError;
  for (int i = 0; i < 400 && !(aliceError && bobError); ++i) {
    // The pair carries a pointer to the error, so the write records its result in the outer
    // variable although the pair itself is a temporary.
    for (auto [socket, error] :
         {std::pair{aliceSocket.get(), &aliceError}, std::pair{bobSocket.get(), &bobError}}) {
      // One socket may be closed before the other; it is skipped while the other goes on towards
      // its own limit.
      if (*error) continue;
      socket->text(true);
      socket->write(asio::buffer(typing), *error);
    }
  }
  EXPECT_TRUE(closedByService(*aliceSocket)) << "alice typed 400 times and stayed connected";
  EXPECT_TRUE(closedByService(*bobSocket)) << "bob typed 400 times and stayed connected";
}

// Bob sends 150 frames, as many as the flood test tries, but each answers a message that was
// pushed to him. Such replies must not use up his allowance.
TEST_F(MessagingSockets, AReaderAnsweringEveryMessageOfABusyChatStaysConnected) {
  auto bobSocket = openSocket(bob);
  for (int i = 0; i < 150; ++i) {
    const auto reply = sendText(alice, "message " + std::to_string(i), "c_busy_" + std::to_string(i));
    ASSERT_EQ(reply["status"], 201) << reply.dump();
    // Exactly one frame is read per message sent, which keeps the loop in step and gives the id
    // that the delivery note below has to name.
    const auto text = readText(*bobSocket);
    ASSERT_TRUE(text.has_value()) << "closed after " << i << " messages";
    const auto frame = Json::parse(*text);
    ASSERT_EQ(frame["type"], "message_created");
    sendFrame(*bobSocket, Json{{"type", "message.delivered"},
                               {"conversationId", conversation},
                               {"messageId", frame["msg"]["id"]}});
  }
  EXPECT_TRUE(drain(*bobSocket).empty());  // still open and answering
}

}  // namespace
}  // namespace velko::test
