/*
 * Drives HttpClient against servers on the loopback interface and follows a request through its
 * life. create gives a handle, send spends it and yields a response head, and read_body or
 * open_body_stream drains the body handle named in that head. run walks this path and folds it
 * into one Result. The client and LoopbackServer share one thread's main loop, so callbacks need
 * spin_until to turn it. Tests of cut-off or slow answers use raw socket responders that serve
 * from other threads. A final open_handles of 0 shows that nothing stayed behind.
 */
#include "net/http_client.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>

#include "core/body_chunk.hpp"
#include "core/gobject_ptr.hpp"
#include "core/messages.hpp"
#include "loopback_server.hpp"

namespace velko::net {
namespace {

using velko::testing::ConnectionCounter;
using velko::testing::LoopbackServer;
using velko::testing::spin_until;

// An empty body with a status that may not carry one sets no response at all, while an empty 200
// still gets a type and zero bytes. SOUP_MEMORY_COPY lets the caller's string go out of scope once
// the handler returns.
void reply(SoupServerMessage* msg, int status, const std::string& body, const char* type = "text/plain") {
  soup_server_message_set_status(msg, status, nullptr);
  if (!body.empty() || !velko::status_has_no_body(status)) {
    soup_server_message_set_response(msg, type, SOUP_MEMORY_COPY, body.data(), body.size());
  }
}

void redirect(SoupServerMessage* msg, int status, const std::string& location) {
  soup_server_message_set_status(msg, status, nullptr);
  soup_message_headers_replace(soup_server_message_get_response_headers(msg), "Location", location.c_str());
}

// What one run produced. An empty error means success; when it is set, head and body keep whatever
// had arrived, so a test can check that the status came through before the body failed.
struct Result {
  std::string error;
  ResponseHead head;
  std::string body;
  // Payload bytes per chunk without the flag byte, so a test can check how chunks are filled and
  // not only their joined content.
  std::vector<std::size_t> chunk_sizes;
};

// A bare GET that tests adjust afterwards, changing the method, headers, redirect limit or
// timeouts.
bridge::FetchCommand get(const std::string& url) {
  bridge::FetchCommand c;
  c.method = "GET";
  c.url = url;
  return c;
}

// Turns the callback into a return value by running the loop until it fires. If it does not fire
// in time, the expectation records a failure and the caller receives "no answer" as an ordinary
// error.
Outcome<ResponseHead> send_and_wait(HttpClient& client, std::uint64_t rid) {
  std::optional<Outcome<ResponseHead>> out;
  client.send(rid, [&](Outcome<ResponseHead> o) { out = std::move(o); });
  EXPECT_TRUE(spin_until([&] { return out.has_value(); }));
  return out ? *out : Outcome<ResponseHead>::fail("no answer");
}

// Does the same for a single body read, so a caller has to repeat it until the end flag or an
// error.
Outcome<bridge::Bytes> read_and_wait(HttpClient& client, std::uint64_t rid) {
  std::optional<Outcome<bridge::Bytes>> out;
  client.read_body(rid, [&](Outcome<bridge::Bytes> o) { out = std::move(o); });
  EXPECT_TRUE(spin_until([&] { return out.has_value(); }));
  return out ? *out : Outcome<bridge::Bytes>::fail("no answer");
}

// Stops at the first failure with its text in error, so a command refused by create is not sent. A
// head without a body handle, as for 204, ends the run with an empty body.
Result run(HttpClient& client, bridge::FetchCommand command) {
  Result r;
  auto rid = client.create(std::move(command));
  if (!rid.value) {
    r.error = rid.error;
    return r;
  }
  auto head = send_and_wait(client, *rid.value);
  if (!head.value) {
    r.error = head.error;
    return r;
  }
  r.head = *head.value;
  if (!r.head.body_rid) return r;
  for (;;) {
    auto chunk = read_and_wait(client, *r.head.body_rid);
    if (!chunk.value) {
      r.error = chunk.error;
      return r;
    }
    // The last byte of a chunk is a flag and not payload: five body bytes arrive as six, size() -
    // 1 records 5, and end() - 1 keeps the flag out of body. The loop relies on every chunk
    // holding at least that byte, and on the end flag arriving without payload.
    if (chunk.value->back() == kChunkEndFlag) break;
    r.chunk_sizes.push_back(chunk.value->size() - 1);
    r.body.append(chunk.value->begin(), chunk.value->end() - 1);
  }
  return r;
}

// Matches names without regard to case and returns the first hit. A missing header and an empty
// one both give "".
std::string header(const ResponseHead& head, const std::string& name) {
  for (const auto& [n, v] : head.headers) {
    if (g_ascii_strcasecmp(n.c_str(), name.c_str()) == 0) return v;
  }
  return "";
}

// The server is declared first because the client's allow list needs its origin, which includes a
// port known only once it listens. Destruction runs the other way, so the client goes while its
// server still exists.
class HttpClientTest : public ::testing::Test {
 protected:
  LoopbackServer server;
  HttpClient client{AllowList({server.origin()}), ""};
};

TEST_F(HttpClientTest, ReadsStatusHeadersAndBodyInChunks) {
  // Two full targets and 300 KiB more, to give three chunks. The repeating alphabet set below,
  // unlike a single letter, shows a piece that was swapped or shifted.
  std::string big(kChunkTargetBytes * 2 + 300 * 1024, 'x');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
  server.on("/big", [&](SoupServerMessage* msg, const char*) {
    soup_message_headers_append(soup_server_message_get_response_headers(msg), "X-Test", "yes");
    reply(msg, 201, big);
  });
  auto r = run(client, get(server.url("/big")));
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.head.status, 201);
  // reply passes no reason phrase, so libsoup fills in the standard one for 201.
  EXPECT_EQ(r.head.status_text, "Created");
  EXPECT_EQ(r.head.url, server.url("/big"));
  EXPECT_EQ(header(r.head, "x-test"), "yes");
  EXPECT_EQ(r.body, big);
  // Chunks are filled to the target size; only the last one may be shorter.
  ASSERT_EQ(r.chunk_sizes.size(), 3u);
  // A lower bound only: a chunk may run past the target but may not be cut before it.
  EXPECT_GE(r.chunk_sizes[0], kChunkTargetBytes);
  EXPECT_GE(r.chunk_sizes[1], kChunkTargetBytes);
  // Reading up to the end flag releases the body handle with no explicit cancel.
  EXPECT_EQ(client.open_handles(), 0u);
}

TEST_F(HttpClientTest, SendsMethodHeadersAndBodyAsGiven) {
  std::string seen_method, seen_body, seen_marker, seen_type;
  server.on("/echo", [&](SoupServerMessage* msg, const char*) {
    seen_method = soup_server_message_get_method(msg);
    SoupMessageBody* body = soup_server_message_get_request_body(msg);
    seen_body.assign(body->data, body->length);
    auto* h = soup_server_message_get_request_headers(msg);
    // The two-operand ?: is a GNU extension that keeps the value when it is not null. Without the
    // fallback, a missing header would assign a null pointer to a std::string.
    seen_marker = soup_message_headers_get_one(h, "x-requested-via") ?: "";
    seen_type = soup_message_headers_get_one(h, "content-type") ?: "";
    reply(msg, 200, "{}");
  });
  auto c = get(server.url("/echo"));
  c.method = "PATCH";
  c.headers = {{"x-requested-via", "radezuvevad"}, {"Content-Type", "application/json"}};
  c.body = {'{', '"', 'a', '"', ':', '1', '}'};
  auto r = run(client, c);
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(seen_method, "PATCH");
  EXPECT_EQ(seen_body, "{\"a\":1}");
  EXPECT_EQ(seen_marker, "radezuvevad");
  EXPECT_EQ(seen_type, "application/json");
}

TEST_F(HttpClientTest, NoBodyStatusesGetNoBodyHandle) {
  for (int status : {204, 205, 304}) {
    // Registering "/s" again replaces the handler of the previous turn. The status is captured by
    // value because the server keeps the lambda after the turn ends.
    server.on("/s", [status](SoupServerMessage* msg, const char*) { reply(msg, status, ""); });
    auto r = run(client, get(server.url("/s")));
    ASSERT_TRUE(r.error.empty()) << status << r.error;
    EXPECT_EQ(r.head.status, status);
    EXPECT_FALSE(r.head.body_rid.has_value()) << status;
  }
  // The contrast to the statuses above: a 200 may carry a body, so it gets a handle even with no
  // bytes, and the first read delivers the end flag.
  server.on("/empty", [](SoupServerMessage* msg, const char*) { reply(msg, 200, ""); });
  auto r = run(client, get(server.url("/empty")));
  EXPECT_TRUE(r.head.body_rid.has_value());
  EXPECT_EQ(r.body, "");
  EXPECT_EQ(client.open_handles(), 0u);
}

TEST_F(HttpClientTest, CookiesSetByTheServerStayInTheJarAndOutOfTheHeaders) {
  server.on("/login", [](SoupServerMessage* msg, const char*) {
    auto* h = soup_server_message_get_response_headers(msg);
    // The spellings differ on purpose. The check below compares ten characters without case, the
    // length of "set-cookie", so it also catches Set-Cookie2.
    soup_message_headers_append(h, "Set-Cookie", "velko_session=s3cret; Path=/; HttpOnly");
    soup_message_headers_append(h, "set-cookie", "csrfToken=t; Path=/");
    soup_message_headers_append(h, "Set-Cookie2", "legacy=1");
    soup_message_headers_append(h, "X-Kept", "yes");
    reply(msg, 200, "ok");
  });
  std::string seen_cookie;
  server.on("/session", [&](SoupServerMessage* msg, const char*) {
    const char* c = soup_message_headers_get_one(soup_server_message_get_request_headers(msg), "Cookie");
    // The header pointer is null when the client sends no cookies, and it belongs to the message,
    // so its text is copied.
    seen_cookie = c ? c : "";
    reply(msg, 200, "ok");
  });
  auto login = run(client, get(server.url("/login")));
  ASSERT_TRUE(login.error.empty()) << login.error;
  for (const auto& [name, value] : login.head.headers) {
    EXPECT_NE(g_ascii_strncasecmp(name.c_str(), "set-cookie", 10), 0) << name << ": " << value;
  }
  EXPECT_EQ(header(login.head, "x-kept"), "yes");
  ASSERT_TRUE(run(client, get(server.url("/session"))).error.empty());
  // Searched for by parts, because the order of the cookies within the header is not what is
  // tested.
  EXPECT_NE(seen_cookie.find("velko_session=s3cret"), std::string::npos) << seen_cookie;
  EXPECT_NE(seen_cookie.find("csrfToken=t"), std::string::npos) << seen_cookie;
}

TEST_F(HttpClientTest, FollowsRedirectsInScopeAndReportsTheFinalUrl) {
  // Covers both forms of Location: "/b" must be resolved against the current URL, while the next
  // hop gives an absolute one.
  server.on("/a", [&](SoupServerMessage* msg, const char*) { redirect(msg, 302, "/b"); });
  server.on("/b", [&](SoupServerMessage* msg, const char*) { redirect(msg, 307, server.url("/c")); });
  std::string method_at_c;
  server.on("/c", [&](SoupServerMessage* msg, const char*) {
    method_at_c = soup_server_message_get_method(msg);
    reply(msg, 200, "done");
  });
  auto r = run(client, get(server.url("/a")));
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.body, "done");
  EXPECT_EQ(r.head.url, server.url("/c"));

  auto post = get(server.url("/a"));
  post.method = "POST";
  post.body = {'x'};
  // The chain ends with a 307, which repeats the method it receives, so the GET seen at /c was
  // already decided at the first hop.
  run(client, post);
  EXPECT_EQ(method_at_c, "GET");  // 302 turns POST into GET

  auto limited = get(server.url("/a"));
  // The chain has two hops, /a to /b and /b to /c, so a limit of 1 fails at the second.
  limited.max_redirections = 1;
  EXPECT_EQ(run(client, limited).error, "too many redirects");

  auto manual = get(server.url("/a"));
  // Zero means that redirects are not followed, which is no error: the 302 itself is handed back.
  manual.max_redirections = 0;
  auto seen = run(client, manual);
  EXPECT_EQ(seen.head.status, 302);
}

TEST_F(HttpClientTest, RefusedHostsNeverReceiveAConnection) {
  ConnectionCounter outside;
  const std::string targets[] = {
      outside.origin() + "/api/session",
      "http://" + server.origin().substr(7) + "@" + outside.origin().substr(7) + "/",
      outside.origin() + "/" + server.origin(),
  };
  for (const auto& url : targets) {
    auto r = run(client, get(url));
    EXPECT_EQ(r.error, messages::scope_refused(url)) << url;
  }
  // A redirect out of scope is refused before the next hop connects.
  server.on("/leave",
            [&](SoupServerMessage* msg, const char*) { redirect(msg, 302, outside.origin() + "/x"); });
  auto r = run(client, get(server.url("/leave")));
  // The message names the redirect target and not the URL that was asked for.
  EXPECT_EQ(r.error, messages::scope_refused(outside.origin() + "/x"));
  // The predicate never holds, so this turns the loop for the full 200 ms. The counter accepts on
  // this same loop, and without the turn a count of 0 would prove nothing.
  spin_until([] { return false; }, 200);  // let any stray connection arrive
  EXPECT_EQ(outside.connections(), 0);
  EXPECT_EQ(client.open_handles(), 0u);
}

TEST_F(HttpClientTest, CancelsARequestInFlightWithTheCancelMessage) {
  // A paused message is not answered, which keeps the request in flight until the client gives up.
  server.on("/slow", [](SoupServerMessage* msg, const char*) { soup_server_message_pause(msg); });
  auto rid = client.create(get(server.url("/slow")));
  ASSERT_TRUE(rid.value);
  std::optional<Outcome<ResponseHead>> out;
  client.send(*rid.value, [&](Outcome<ResponseHead> o) { out = std::move(o); });
  // Waits for the handler side to see the request, so the cancel hits one that is already sent and
  // not one still connecting.
  ASSERT_TRUE(spin_until([&] { return server.requests() > 0; }));
  EXPECT_TRUE(client.cancel(*rid.value));
  ASSERT_TRUE(spin_until([&] { return out.has_value(); }));
  EXPECT_EQ(out->error, messages::kRequestCancelled);
  // The first cancel spent the handle, so a second finds nothing and says so.
  EXPECT_FALSE(client.cancel(*rid.value));
  EXPECT_EQ(client.open_handles(), 0u);
}

TEST_F(HttpClientTest, CancelledBodyIsReleasedAndFurtherReadsRefused) {
  server.on("/body", [](SoupServerMessage* msg, const char*) { reply(msg, 200, std::string(100000, 'b')); });
  auto rid = client.create(get(server.url("/body")));
  auto head = send_and_wait(client, *rid.value);
  ASSERT_TRUE(head.value && head.value->body_rid);
  std::uint64_t body = *head.value->body_rid;
  // Cancelled before any read, so the release cannot be the work of reaching the end of the body.
  EXPECT_TRUE(client.cancel_body(body));
  EXPECT_FALSE(client.cancel_body(body));
  auto read = read_and_wait(client, body);
  EXPECT_EQ(read.error, messages::kUnknownHandle);
  EXPECT_EQ(client.open_handles(), 0u);
}

TEST_F(HttpClientTest, UnknownAndReusedHandlesAreRefused) {
  // This client has created nothing yet, so 42 cannot be a live handle. The refusal arrives
  // through the callback like any other outcome.
  EXPECT_EQ(send_and_wait(client, 42).error, messages::kUnknownHandle);
  EXPECT_EQ(read_and_wait(client, 42).error, messages::kUnknownHandle);
  server.on("/x", [](SoupServerMessage* msg, const char*) { reply(msg, 200, "x"); });
  auto rid = client.create(get(server.url("/x")));
  auto first = send_and_wait(client, *rid.value);
  ASSERT_TRUE(first.value);
  EXPECT_EQ(send_and_wait(client, *rid.value).error, messages::kUnknownHandle);  // request handle is spent
  // The body handle is a different number from the request handle.
  EXPECT_NE(*first.value->body_rid, *rid.value);
  // The body of the first answer was never read, so its handle is still open until this call.
  client.cancel_all();
  EXPECT_EQ(client.open_handles(), 0u);
}

TEST_F(HttpClientTest, CancelAllReleasesEverythingInFlight) {
  server.on("/slow", [](SoupServerMessage* msg, const char*) { soup_server_message_pause(msg); });
  int answered = 0;
  for (int i = 0; i < 3; ++i) {
    auto rid = client.create(get(server.url("/slow")));
    // The lambda refers to answered, so the test has to wait for all three callbacks before it
    // returns.
    client.send(*rid.value, [&](Outcome<ResponseHead> o) {
      EXPECT_EQ(o.error, messages::kRequestCancelled);
      ++answered;
    });
  }
  client.cancel_all();
  // The handles must be gone as soon as cancel_all returns, whereas the callbacks may still be
  // waiting for the loop, hence the separate wait below.
  EXPECT_EQ(client.open_handles(), 0u);
  EXPECT_TRUE(spin_until([&] { return answered == 3; }));
}

// Compresses in memory by writing through a converter stream, which gives the next tests a body
// whose length on the wire differs from its decoded length.
std::string gzipped(const std::string& text) {
  GObjectPtr<GZlibCompressor> gzip(g_zlib_compressor_new(G_ZLIB_COMPRESSOR_FORMAT_GZIP, -1));
  GObjectPtr<GOutputStream> memory(g_memory_output_stream_new_resizable());
  GObjectPtr<GOutputStream> out(g_converter_output_stream_new(memory.get(), G_CONVERTER(gzip.get())));
  g_output_stream_write_all(out.get(), text.data(), text.size(), nullptr, nullptr, nullptr);
  // Closing makes the compressor emit its remaining data and the gzip trailer; reading the memory
  // earlier would give an incomplete stream.
  g_output_stream_close(out.get(), nullptr, nullptr);
  auto* m = G_MEMORY_OUTPUT_STREAM(memory.get());
  return std::string(static_cast<const char*>(g_memory_output_stream_get_data(m)),
                     g_memory_output_stream_get_data_size(m));
}

TEST(HttpClientBodies, ABodyCutShortIsAnErrorNotAnEnd) {
  const std::string ninety(90, 'n');
  // The first three promise 100000 bytes and bring 90, under different connection rules. The last
  // announces a chunk of hex 5a, which is 90 bytes, and brings 40. CannedResponder then closes the
  // connection.
  const std::string cut[] = {
      "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + ninety,
      "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\nConnection: close\r\n\r\n" + ninety,
      "HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\n" + ninety,
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5a\r\n" + ninety.substr(0, 40),
  };
  for (const auto& answer : cut) {
    // Labels a failure with the head of the answer being tried, since all cases share the same
    // assertions.
    SCOPED_TRACE(answer.substr(0, answer.find("\r\n\r\n")));
    velko::testing::CannedResponder server(answer);
    HttpClient client(AllowList({server.origin()}), "");
    auto r = run(client, get(server.origin() + "/cut"));
    // The head arrives whole, so send succeeds and the fault can only show while the body is read.
    EXPECT_EQ(r.head.status, 200);
    EXPECT_FALSE(r.error.empty()) << "a cut-off body ended normally after " << r.body.size() << " bytes";
    EXPECT_EQ(client.open_handles(), 0u);
  }
}

TEST(HttpClientBodies, WholeBodiesOfEveryFramingEndNormally) {
  const std::string text(5000, 't');
  const std::string packed = gzipped(text);
  // The counterpart to the cut bodies: here the closing connection is no error. The third answer
  // has no length, so the close is what marks its end. In the gzip case Content-Length counts the
  // packed bytes while the client yields the 5000 unpacked ones. Hex 1388 is 5000.
  const std::string whole[] = {
      "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + text,
      "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\nConnection: close\r\n\r\n" + text,
      "HTTP/1.0 200 OK\r\n\r\n" + text,
      "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " + std::to_string(packed.size()) +
          "\r\nConnection: close\r\n\r\n" + packed,
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1388\r\n" + text + "\r\n0\r\n\r\n",
  };
  for (const auto& answer : whole) {
    SCOPED_TRACE(answer.substr(0, answer.find("\r\n\r\n")));
    velko::testing::CannedResponder server(answer);
    HttpClient client(AllowList({server.origin()}), "");
    auto r = run(client, get(server.origin() + "/whole"));
    EXPECT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.body, text);
  }
  // A HEAD answer declares the length of a body it does not carry.
  velko::testing::CannedResponder head(
      "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\nConnection: close\r\n\r\n");
  HttpClient client(AllowList({head.origin()}), "");
  auto command = get(head.origin() + "/head");
  // With GET the same answer would be a body cut short, so the client has to take the method into
  // account.
  command.method = "HEAD";
  auto r = run(client, command);
  EXPECT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.body, "");
}

TEST(HttpClientLimits, AnAnswerThatDoesNotComeInTimeFailsOnceAndLetsTheRequestGo) {
  LoopbackServer server;
  server.on("/silent", [](SoupServerMessage* msg, const char*) { soup_server_message_pause(msg); });
  HttpClient client(AllowList({server.origin()}), "");
  auto command = get(server.url("/silent"));
  // Limits the wait for the head. The handler never answers, so this timer is what ends the
  // request.
  command.answer_timeout_ms = 150;
  auto rid = client.create(command);
  ASSERT_TRUE(rid.value);
  int answers = 0;
  std::string error;
  client.send(*rid.value, [&](Outcome<ResponseHead> o) {
    ++answers;
    error = o.error;
  });
  ASSERT_TRUE(spin_until([&] { return answers > 0; }));
  // Twice the timeout, so a timer that fired again would be seen.
  spin_until([] { return false; }, 300);  // a second answer would arrive meanwhile
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(error, messages::kNoAnswerInTime);
  // The timeout has already spent the handle, so there is nothing left to cancel.
  EXPECT_FALSE(client.cancel(*rid.value));
  EXPECT_EQ(client.open_handles(), 0u);
}

TEST(HttpClientLimits, ALongBodyTakesItsTimeWhileBytesKeepArriving) {
  // The head at once, then ten pieces 60 ms apart: longer in all than either limit.
  std::vector<std::string> pieces = {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n"};
  // Runs from 'a' to 'j': ten pieces of ten bytes, matching the Content-Length of 100.
  for (char c = 'a'; c < 'k'; ++c) pieces.push_back(std::string(10, c));
  velko::testing::PacedResponder server(pieces, 60);
  HttpClient client(AllowList({server.origin()}), "");
  auto command = get(server.origin() + "/slow-body");
  // The pieces take about 600 ms in all, twice either limit. The run can pass only if the answer
  // limit ends with the head and the idle limit starts afresh as bytes arrive, since each gap of
  // 60 ms is well below 300.
  command.answer_timeout_ms = 300;
  command.idle_timeout_ms = 300;
  auto r = run(client, command);
  EXPECT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.body.size(), 100u);
  // The last ten bytes are the last piece, so the body was read to its real end and in order.
  EXPECT_EQ(r.body.substr(90), std::string(10, 'j'));
  EXPECT_EQ(client.open_handles(), 0u);
}

// Reads a streamed body to its end, one read at a time; the error text when it fails, else "".
std::string stream_to_end(GInputStream* stream) {
  // Overwritten by each read, since only the counts and errors matter here.
  std::array<char, 4096> buffer{};
  // got stays empty while the read is pending, which keeps that state apart from 0 for the end and
  // a negative value for an error.
  struct Read {
    std::optional<gssize> got;
    GError* error = nullptr;
  };
  for (;;) {
    Read read;
    g_input_stream_read_async(
        stream, buffer.data(), buffer.size(), G_PRIORITY_DEFAULT, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
          // data points at the Read on the caller's stack, so the loop has to wait for this
          // callback before it starts another read.
          auto* r = static_cast<Read*>(data);
          r->got = g_input_stream_read_finish(G_INPUT_STREAM(source), result, &r->error);
        },
        &read);
    if (!spin_until([&] { return read.got.has_value(); })) return "the read never ended";
    if (*read.got == 0) return "";
    if (*read.got < 0) {
      // Copied before the error is freed, because the message belongs to the GError.
      std::string failure = read.error ? read.error->message : "failed";
      g_clear_error(&read.error);
      return failure;
    }
  }
}

TEST(HttpClientLimits, ABodyThatStopsFailsAsStalledWhetherReadInChunksOrStreamed) {
  for (bool streamed : {false, true}) {
    SCOPED_TRACE(streamed ? "streamed" : "in chunks");
    // Sends 7 of the promised 1000 bytes and then holds the connection open, so the client meets
    // silence and not a close.
    velko::testing::PacedResponder server({"HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n", "partial"}, 0);
    HttpClient client(AllowList({server.origin()}), "");
    auto command = get(server.origin() + "/stops");
    command.idle_timeout_ms = 200;
    auto rid = client.create(command);
    auto head = send_and_wait(client, *rid.value);
    ASSERT_TRUE(head.value && head.value->body_rid) << head.error;
    if (streamed) {
      auto stream = client.open_body_stream(*head.value->body_rid);
      ASSERT_TRUE(stream.value) << stream.error;
      EXPECT_EQ(stream_to_end(stream.value->get()), messages::kBodyStalled);
    } else {
      // The seven bytes that did arrive are not handed out as a short chunk; the same read reports
      // the stall.
      auto chunk = read_and_wait(client, *head.value->body_rid);
      EXPECT_EQ(chunk.error, messages::kBodyStalled);
    }
    // Polled because the release may need further turns of the loop. In the streamed case the
    // stream has already gone out of scope here.
    EXPECT_TRUE(spin_until([&] { return client.open_handles() == 0; }));
  }
}

TEST(HttpClientCookies, JarPersistsAcrossClientsInAPrivateFile) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("velko-jar-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  std::string path = (dir / ".cookies").string();
  LoopbackServer server;
  // The login handler refers to this variable, so changing it changes the cookie that the next
  // login sets.
  std::string next_cookie = "velko_session=s3cret; Path=/; HttpOnly; SameSite=Lax; Max-Age=3600";
  server.on("/login", [&](SoupServerMessage* msg, const char*) {
    soup_message_headers_append(soup_server_message_get_response_headers(msg), "Set-Cookie",
                                next_cookie.c_str());
    reply(msg, 200, "ok");
  });
  std::string seen_cookie;
  server.on("/session", [&](SoupServerMessage* msg, const char*) {
    const char* c = soup_message_headers_get_one(soup_server_message_get_request_headers(msg), "Cookie");
    seen_cookie = c ? c : "";
    reply(msg, 200, "ok");
  });
  struct stat st {};
  {
    // The inner scope destroys this client before the file is read, so what a later client sends
    // can come only from the file.
    HttpClient first(AllowList({server.origin()}), path);
    // Added, replaced, removed and added again: the file stays private through every save.
    const std::string sequence[] = {"velko_session=old; Path=/; Max-Age=3600",
                                    "velko_session=old; Path=/; Max-Age=0",
                                    "csrfToken=t; Path=/; Max-Age=3600",
                                    "velko_session=s3cret; Path=/; HttpOnly; SameSite=Lax; Max-Age=3600"};
    // Max-Age=0 deletes the cookie set just before, so the jar ends with csrfToken and the s3cret
    // session. The mode is checked after every step because a save that replaces the file could
    // give it new permissions.
    for (const auto& cookie : sequence) {
      next_cookie = cookie;
      ASSERT_TRUE(run(first, get(server.url("/login"))).error.empty());
      ASSERT_EQ(::stat(path.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0600u) << cookie;
    }
  }
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("velko_session"), std::string::npos);
  {
    HttpClient second(AllowList({server.origin()}), path);
    ASSERT_TRUE(run(second, get(server.url("/session"))).error.empty());
  }
  EXPECT_NE(seen_cookie.find("velko_session=s3cret"), std::string::npos) << seen_cookie;
  EXPECT_NE(seen_cookie.find("csrfToken=t"), std::string::npos) << seen_cookie;

  // The length 9 is needed because the text starts with a NUL and would otherwise be empty. The
  // unnamed stream closes at the end of the statement, before the third client opens the file.
  std::ofstream(path, std::ios::trunc | std::ios::binary) << std::string("\0\1garbage", 9);
  {
    HttpClient third(AllowList({server.origin()}), path);
    ASSERT_TRUE(run(third, get(server.url("/session"))).error.empty());
  }
  // The variable still held the second client's cookies, so an empty value shows that the handler
  // ran and saw no Cookie header.
  EXPECT_EQ(seen_cookie, "");  // a damaged jar reads as empty
  fs::remove_all(dir);
}

}  // namespace
}  // namespace velko::net
