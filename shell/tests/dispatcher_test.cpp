/*
 * Drives the dispatcher with JSON messages as a page would, against a real loopback server, and
 * records each answer. A fetch takes several calls: "fetch" returns a handle, "fetch_send" trades
 * it for the response head with a second handle for the body, and the body is then read in chunks
 * or through the body channel. WebSocket commands work on handles in the same way. The tests
 * follow these handles to their end, since a finished, cancelled or reset one must be unknown
 * afterwards.
 */
#include "bridge/dispatcher.hpp"

#include <gtest/gtest.h>

#include "bridge/body_channel_server.hpp"
#include "core/body_chunk.hpp"
#include "core/gobject_ptr.hpp"
#include "core/messages.hpp"
#include "loopback_server.hpp"

namespace velko::bridge {
namespace {

using velko::testing::ConnectionCounter;
using velko::testing::LoopbackServer;
using velko::testing::spin_until;

struct RecordingReply : Reply {
  // Counts all three kinds of answer together, so a call that is both resolved and rejected is
  // noticed. The optionals tell which kind arrived.
  int answers = 0;
  std::optional<nlohmann::json> json;
  std::optional<Bytes> bytes;
  std::optional<std::string> error;
  void resolve_json(const nlohmann::json& v) override {
    ++answers;
    json = v;
  }
  void resolve_bytes(Bytes b) override {
    ++answers;
    bytes = std::move(b);
  }
  void reject(const std::string& m) override {
    ++answers;
    error = m;
  }
};

class DispatcherTest : public ::testing::Test {
 protected:
  std::shared_ptr<RecordingReply> call(const nlohmann::json& msg,
                                       std::optional<Bytes> binary = std::nullopt) {
    auto reply = std::make_shared<RecordingReply>();
    dispatcher.dispatch(msg.dump(), binary, reply);
    // Keeps running until the reply arrives, so callers of this helper may treat each command as
    // if it were synchronous. It is unsuitable for a command that is meant to stay pending.
    EXPECT_TRUE(spin_until([&] { return reply->answers > 0; }));
    EXPECT_EQ(reply->answers, 1);
    return reply;
  }

  // Declaration order matters: the client needs the server's origin, the sockets need the client,
  // and the dispatcher needs both. Destruction runs in reverse, so nothing outlives what it refers
  // to.
  LoopbackServer server;
  net::HttpClient http{AllowList({server.origin()}), ""};
  net::WebSocketClient sockets{http};
  Dispatcher dispatcher{http, sockets};
};

TEST_F(DispatcherTest, FullFetchThroughTheBridge) {
  server.on("/api/session", [](SoupServerMessage* msg, const char*) {
    soup_server_message_set_status(msg, 200, nullptr);
    // 8 is the length of the JSON text without its terminator, and SOUP_MEMORY_COPY makes libsoup
    // keep its own copy.
    soup_server_message_set_response(msg, "application/json", SOUP_MEMORY_COPY, "{\"ok\":1}", 8);
  });
  auto rid = call({{"cmd", "fetch"},
                   {"clientConfig",
                    {{"method", "GET"},
                     {"url", server.url("/api/session")},
                     {"headers", nlohmann::json::array()},
                     {"data", nullptr}}}});
  ASSERT_TRUE(rid->json && rid->json->is_number()) << rid->error.value_or("");
  auto head = call({{"cmd", "fetch_send"}, {"rid", *rid->json}});
  ASSERT_TRUE(head->json) << head->error.value_or("");
  EXPECT_EQ((*head->json)["status"], 200);
  EXPECT_EQ((*head->json)["statusText"], "OK");
  EXPECT_EQ((*head->json)["url"], server.url("/api/session"));
  ASSERT_TRUE((*head->json)["rid"].is_number());
  auto chunk = call({{"cmd", "fetch_read_body"}, {"rid", (*head->json)["rid"]}});
  ASSERT_TRUE(chunk->bytes);
  // The last byte of a chunk is a marker, not content: 0 means data precedes it. The 8 bytes of
  // this body therefore arrive as 9.
  EXPECT_EQ(std::string(chunk->bytes->begin(), chunk->bytes->end() - 1), "{\"ok\":1}");
  EXPECT_EQ(chunk->bytes->back(), 0);
  auto end = call({{"cmd", "fetch_read_body"}, {"rid", (*head->json)["rid"]}});
  // A lone 1 marks the end of the body. Delivering it also retires the handle, so the next read is
  // answered as unknown.
  EXPECT_EQ(*end->bytes, Bytes{1});
  auto after = call({{"cmd", "fetch_read_body"}, {"rid", (*head->json)["rid"]}});
  EXPECT_EQ(*after->error, messages::kUnknownHandle);
}

// Reads a stream to its end on the main context; the bytes, or what broke it.
std::string read_to_end(GInputStream* stream, std::string& error) {
  std::string received;
  for (;;) {
    // The callback writes here through a raw pointer, so this object has to stay in place until
    // done is set.
    struct Wait {
      bool done = false;
      GBytes* bytes = nullptr;
      GError* error = nullptr;
    } wait;
    g_input_stream_read_bytes_async(
        stream, 64 * 1024, G_PRIORITY_DEFAULT, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
          auto* w = static_cast<Wait*>(data);
          w->bytes = g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, &w->error);
          w->done = true;
        },
        &wait);
    EXPECT_TRUE(spin_until([&] { return wait.done; }));
    // These wrappers take over both results, so each round of the loop frees its own.
    GBytesPtr bytes(wait.bytes);
    GErrorPtr failure(wait.error);
    // Null means the read failed, whereas the end of the stream is a non-null result of size 0. On
    // failure the bytes received so far are still returned, with the reason in error.
    if (!bytes) {
      error = failure ? failure->message : "no answer";
      return received;
    }
    gsize size = 0;
    auto* data = static_cast<const char*>(g_bytes_get_data(bytes.get(), &size));
    if (size == 0) return received;
    received.append(data, size);
  }
}

TEST_F(DispatcherTest, BodyChannelStreamsTheWholeBodyOnceAndRefusesBadAddresses) {
  // Longer than two target chunks, so the body cannot pass as a single chunk.
  std::string big(kChunkTargetBytes * 2 + 1000, 'q');
  server.on("/big", [&](SoupServerMessage* msg, const char*) {
    soup_server_message_set_status(msg, 200, nullptr);
    soup_server_message_set_response(msg, "application/octet-stream", SOUP_MEMORY_COPY, big.data(),
                                     big.size());
  });
  auto rid = call({{"cmd", "fetch"}, {"clientConfig", {{"url", server.url("/big")}}}});
  auto head = call({{"cmd", "fetch_send"}, {"rid", *rid->json}});
  std::uint64_t body = (*head->json)["rid"].get<std::uint64_t>();
  std::string path = "/.velko-bridge/body/" + std::to_string(body);

  auto answer = serve_body_channel(http, path);
  ASSERT_TRUE(answer.has_value());
  ASSERT_TRUE(answer->stream) << answer->status << " " << answer->error;
  // The first call claimed the body, although nothing has been read from its stream yet. From then
  // on both a second channel request and an ordinary fetch_read_body are refused with the same
  // message.
  auto again = serve_body_channel(http, path);
  ASSERT_TRUE(again.has_value());
  EXPECT_FALSE(again->stream);
  EXPECT_EQ(again->status, 409);
  EXPECT_EQ(again->error, messages::kBodyStreamed);
  auto chunk = call({{"cmd", "fetch_read_body"}, {"rid", body}});
  EXPECT_EQ(chunk->error.value_or(""), messages::kBodyStreamed);

  std::string error;
  // Compared as a plain boolean, so a mismatch does not print the whole body.
  EXPECT_TRUE(read_to_end(answer->stream.get(), error) == big);
  EXPECT_EQ(error, "");
  // Reading to the end has to release the body handle without a separate cancel.
  EXPECT_EQ(http.open_handles(), 0u);

  struct Case {
    std::string path;
    int status;
  };
  // The same path that worked above is now 404 because its body is gone. An id that is not a
  // number, or is 0, can never name a body and gives 400.
  const Case errors[] = {{path, 404}, {"/.velko-bridge/body/abc", 400}, {"/.velko-bridge/body/0", 400}};
  for (const auto& c : errors) {
    auto refused = serve_body_channel(http, c.path);
    ASSERT_TRUE(refused.has_value()) << c.path;
    EXPECT_FALSE(refused->stream) << c.path;
    EXPECT_EQ(refused->status, c.status) << c.path;
    EXPECT_FALSE(refused->error.empty());
  }
  // No answer at all means the path does not belong to the channel, which differs from a refusal
  // and leaves the request to be handled elsewhere.
  EXPECT_FALSE(serve_body_channel(http, "/index.html").has_value());
}

TEST_F(DispatcherTest, EveryBadCallIsRejectedWithAMessage) {
  ConnectionCounter outside;
  const std::string refused_url = outside.origin() + "/api/session";
  struct Case {
    nlohmann::json msg;
    std::string error_part;
  };
  // This test opens nothing, so handle 77 cannot exist for any of these commands.
  const Case cases[] = {
      {{{"cmd", "nope"}}, "unknown command: nope"},
      {{{"cmd", "fetch_send"}, {"rid", 77}}, std::string(messages::kUnknownHandle)},
      {{{"cmd", "fetch_cancel"}, {"rid", 77}}, std::string(messages::kUnknownHandle)},
      {{{"cmd", "fetch_cancel_body"}, {"rid", 77}}, std::string(messages::kUnknownHandle)},
      {{{"cmd", "ws_send"}, {"id", 77}, {"data", "x"}}, std::string(messages::kUnknownHandle)},
      {{{"cmd", "fetch"}, {"clientConfig", {{"url", refused_url}}}}, messages::scope_refused(refused_url)},
      {{{"cmd", "fetch"}, {"clientConfig", 5}}, "clientConfig must be an object"},
  };
  for (const auto& c : cases) {
    auto r = call(c.msg);
    ASSERT_TRUE(r->error) << c.msg.dump();
    EXPECT_NE(r->error->find(c.error_part), std::string::npos) << c.msg.dump() << " -> " << *r->error;
  }
  // The refused URL points at a listener that counts connections. Zero shows that the allow list
  // was applied before any connection was made, not after.
  EXPECT_EQ(outside.connections(), 0);
}

TEST_F(DispatcherTest, WebSocketCommandsAnswerThroughTheBridge) {
  server.on_websocket("/ws");
  std::string url = "ws://" + server.origin().substr(7) + "/ws";
  auto id = call({{"cmd", "ws_open"}, {"url", url}, {"protocols", nlohmann::json::array()}});
  ASSERT_TRUE(id->json && id->json->is_number()) << id->error.value_or("");

  auto sent = call({{"cmd", "ws_send"}, {"id", *id->json}, {"data", "hello"}});
  ASSERT_TRUE(sent->json) << sent->error.value_or("");
  // JSON null is the answer of a command that succeeds with nothing to return. Checking json first
  // separates it from a rejection.
  EXPECT_TRUE(sent->json->is_null());
  auto echo = call({{"cmd", "ws_next_event"}, {"id", *id->json}});
  ASSERT_TRUE(echo->json) << echo->error.value_or("");
  EXPECT_EQ(*echo->json, nlohmann::json({{"type", "message"}, {"data", "echo:hello"}}));

  // 4000 lies in the range that the WebSocket standard leaves to applications, and the same code
  // must come back in the close event.
  auto closing = call({{"cmd", "ws_close"}, {"id", *id->json}, {"code", 4000}, {"reason", "bye"}});
  ASSERT_TRUE(closing->json) << closing->error.value_or("");
  EXPECT_TRUE(closing->json->is_null());
  auto closed = call({{"cmd", "ws_next_event"}, {"id", *id->json}});
  ASSERT_TRUE(closed->json) << closed->error.value_or("");
  EXPECT_EQ((*closed->json)["type"], "close");
  EXPECT_EQ((*closed->json)["code"], 4000);
  // The close event is the last one for a socket. Once it has been delivered the handle is gone,
  // so asking again is an error and not an endless wait.
  auto after = call({{"cmd", "ws_next_event"}, {"id", *id->json}});
  EXPECT_EQ(after->error.value_or(""), messages::kUnknownHandle);
}

TEST_F(DispatcherTest, CancellingKnownHandlesResolvesEmpty) {
  server.on("/body", [](SoupServerMessage* msg, const char*) {
    soup_server_message_set_status(msg, 200, nullptr);
    soup_server_message_set_response(msg, "text/plain", SOUP_MEMORY_COPY, "abc", 3);
  });
  auto unsent = call({{"cmd", "fetch"}, {"clientConfig", {{"url", server.url("/body")}}}});
  // Cancelled before it was sent, so only the request handle has to be given up. The second half
  // of the test sends its request first and then drops the unread body.
  auto cancelled = call({{"cmd", "fetch_cancel"}, {"rid", *unsent->json}});
  ASSERT_TRUE(cancelled->json) << cancelled->error.value_or("");
  EXPECT_TRUE(cancelled->json->is_null());

  auto rid = call({{"cmd", "fetch"}, {"clientConfig", {{"url", server.url("/body")}}}});
  auto head = call({{"cmd", "fetch_send"}, {"rid", *rid->json}});
  ASSERT_TRUE(head->json) << head->error.value_or("");
  auto released = call({{"cmd", "fetch_cancel_body"}, {"rid", (*head->json)["rid"]}});
  ASSERT_TRUE(released->json) << released->error.value_or("");
  EXPECT_TRUE(released->json->is_null());
  EXPECT_EQ(http.open_handles(), 0u);
}

TEST_F(DispatcherTest, BinaryRequestBodyIsSent) {
  std::string seen;
  server.on("/upload", [&](SoupServerMessage* msg, const char*) {
    SoupMessageBody* body = soup_server_message_get_request_body(msg);
    // The length is passed because the body starts with a zero byte and would otherwise be taken
    // as empty.
    seen.assign(body->data, body->length);
    soup_server_message_set_status(msg, 204, nullptr);
  });
  auto rid = call({{"cmd", "fetch"}, {"clientConfig", {{"method", "PUT"}, {"url", server.url("/upload")}}}},
                  Bytes{0, 1, 2, 255});
  auto head = call({{"cmd", "fetch_send"}, {"rid", *rid->json}});
  ASSERT_TRUE(head->json) << head->error.value_or("");
  EXPECT_EQ((*head->json)["status"], 204);
  // A 204 response has no body, so the head carries null instead of a body handle and there is
  // nothing for the page to read or cancel.
  EXPECT_TRUE((*head->json)["rid"].is_null());
  EXPECT_EQ(seen, std::string("\0\1\2\xff", 4));
}

TEST_F(DispatcherTest, ResetCancelsWhatThePageLeftBehind) {
  // Pausing the message holds back the response, so the request is still in flight when the reset
  // comes.
  server.on("/slow", [](SoupServerMessage* msg, const char*) { soup_server_message_pause(msg); });
  auto rid = call({{"cmd", "fetch"}, {"clientConfig", {{"url", server.url("/slow")}}}});
  auto pending = std::make_shared<RecordingReply>();
  // Dispatched directly and not through call(), which would wait for an answer that cannot arrive
  // yet.
  dispatcher.dispatch(nlohmann::json({{"cmd", "fetch_send"}, {"rid", *rid->json}}).dump(), std::nullopt,
                      pending);
  auto spare = call({{"cmd", "fetch"}, {"clientConfig", {{"url", server.url("/slow")}}}});
  dispatcher.reset();
  // Checked before the main loop runs again: reset drops the handles at once, both the one in
  // flight and the unsent spare. The pending reply may be answered later, but it must be answered,
  // or the page's promise would never settle.
  EXPECT_EQ(http.open_handles(), 0u);
  ASSERT_TRUE(spin_until([&] { return pending->answers > 0; }));
  EXPECT_EQ(*pending->error, messages::kRequestCancelled);
  auto reuse = call({{"cmd", "fetch_send"}, {"rid", *spare->json}});
  EXPECT_EQ(*reuse->error, messages::kUnknownHandle);
}

}  // namespace
}  // namespace velko::bridge
