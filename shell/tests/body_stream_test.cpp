// The whole body handed on as one stream: its end, cancel and error paths, and what it releases.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/gobject_ptr.hpp"
#include "core/messages.hpp"
#include "loopback_server.hpp"
#include "net/http_client.hpp"

namespace velko::net {
namespace {

using velko::testing::CannedResponder;
using velko::testing::LoopbackServer;
using velko::testing::spin_until;

// The web view's loader reads scheme streams in small blocks; so do these tests.
constexpr gsize kReaderBlock = 8192;

// At most one of ended and error is set. Neither is set when reading stopped at the byte limit.
struct ReadOutcome {
  std::string bytes;
  bool ended = false;
  GErrorPtr error;
};

// Reads one block; waits for it.
std::optional<GBytesPtr> read_block(GInputStream* stream, GCancellable* cancel, GErrorPtr& error) {
  // The callback fills this local through a pointer, so the function waits for done before it
  // looks at the result.
  struct Wait {
    bool done = false;
    GBytesPtr bytes;
    GError* error = nullptr;
  } wait;
  g_input_stream_read_bytes_async(
      stream, kReaderBlock, G_PRIORITY_DEFAULT, cancel,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* w = static_cast<Wait*>(data);
        w->bytes.reset(g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, &w->error));
        w->done = true;
      },
      &wait);
  EXPECT_TRUE(spin_until([&] { return wait.done; }));
  error.reset(wait.error);
  // No bytes object means the read failed. The end of the stream is different: a bytes object of
  // size zero.
  if (!wait.bytes) return std::nullopt;
  return std::move(wait.bytes);
}

// One block read started now and answered later, as the web view's loader reads.
struct BlockRead {
  bool done = false;
  GBytesPtr bytes;
  GErrorPtr error;
};

// The callback keeps the raw address of the heap object, which stays the same when the unique_ptr
// is moved. The caller must hold the result until done is set.
std::unique_ptr<BlockRead> start_block_read(GInputStream* stream) {
  auto read = std::make_unique<BlockRead>();
  g_input_stream_read_bytes_async(
      stream, kReaderBlock, G_PRIORITY_DEFAULT, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* r = static_cast<BlockRead*>(data);
        GError* error = nullptr;
        r->bytes.reset(g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, &error));
        r->error.reset(error);
        r->done = true;
      },
      read.get());
  return read;
}

// Gives 0 for a pending or failed read as well as for the end, so check done and error first.
gsize size_of(const BlockRead& read) { return read.bytes ? g_bytes_get_size(read.bytes.get()) : 0; }

// Reads until the end or an error, or until `limit` bytes have arrived.
ReadOutcome read_stream(GInputStream* stream, std::size_t limit = SIZE_MAX, GCancellable* cancel = nullptr) {
  ReadOutcome out;
  // The limit is tested between blocks, so the result can overshoot it. With full blocks, a limit
  // of 100,000 stops after 13 reads at 106,496 bytes.
  while (out.bytes.size() < limit) {
    auto block = read_block(stream, cancel, out.error);
    if (!block) return out;
    gsize size = 0;
    auto* data = static_cast<const char*>(g_bytes_get_data(block->get(), &size));
    if (size == 0) {
      out.ended = true;
      return out;
    }
    out.bytes.append(data, size);
  }
  return out;
}

bridge::FetchCommand get(const std::string& url) {
  bridge::FetchCommand c;
  c.method = "GET";
  c.url = url;
  return c;
}

// Sends a GET and waits for its head; the body handle must be there.
std::uint64_t body_of(HttpClient& client, const std::string& url) {
  auto rid = client.create(get(url));
  EXPECT_TRUE(rid.value.has_value()) << rid.error;
  std::optional<Outcome<ResponseHead>> head;
  // The callback writes to a local by reference, so the wait below has to follow in this same
  // function.
  client.send(*rid.value, [&](Outcome<ResponseHead> o) { head = std::move(o); });
  EXPECT_TRUE(spin_until([&] { return head.has_value(); }));
  EXPECT_TRUE(head && head->value && head->value->body_rid) << (head ? head->error : "no head");
  // Returns 0 if there is no body handle; the expectation above has already recorded the failure.
  return head && head->value && head->value->body_rid ? *head->value->body_rid : 0;
}

// The letters repeat every 26 bytes (a, h, o, v, c and so on). A block of 8192 bytes is 2 more
// than a multiple of 26, so a lost block shifts the letters and shows up in a comparison.
std::string pattern(std::size_t size) {
  std::string text(size, '\0');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + (i * 7) % 26);
  return text;
}

// Serves one large body from a loopback server to a client that may reach only that server.
class BodyStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.on("/big", [this](SoupServerMessage* msg, const char*) {
      soup_server_message_set_status(msg, 200, nullptr);
      soup_server_message_set_response(msg, "application/octet-stream", SOUP_MEMORY_COPY, big.data(),
                                       big.size());
    });
  }

  // 3,145,805 bytes: 384 full reader blocks and a last one of 77, so a short final block is
  // covered too. Member order matters, since the client's allow list needs the server's origin.
  std::string big = pattern(3 * 1024 * 1024 + 77);
  LoopbackServer server;
  HttpClient client{AllowList({server.origin()}), ""};
};

TEST_F(BodyStreamTest, StreamsTheWholeBodyAndReleasesItsHandleAtTheEnd) {
  auto rid = body_of(client, server.url("/big"));
  auto stream = client.open_body_stream(rid);
  ASSERT_TRUE(stream.value) << stream.error;
  // Opening the stream keeps the handle alive, and reading to the end is what releases it, even
  // while the stream object still exists.
  EXPECT_EQ(client.open_handles(), 1u);
  auto out = read_stream(stream.value->get());
  EXPECT_TRUE(out.ended) << (out.error ? out.error->message : "");
  EXPECT_EQ(out.bytes.size(), big.size());
  EXPECT_TRUE(out.bytes == big);
  EXPECT_EQ(client.open_handles(), 0u);
}

TEST_F(BodyStreamTest, AStreamedBodyRefusesChunkReadsAndASecondStream) {
  auto rid = body_of(client, server.url("/big"));
  auto stream = client.open_body_stream(rid);
  ASSERT_TRUE(stream.value);
  // A handle has one reader: once streamed, it refuses a second stream and chunk reads with the
  // same message.
  EXPECT_EQ(client.open_body_stream(rid).error, messages::kBodyStreamed);
  std::optional<Outcome<bridge::Bytes>> chunk;
  client.read_body(rid, [&](Outcome<bridge::Bytes> o) { chunk = std::move(o); });
  // There is no wait before this check, so the refusal must arrive while read_body() is still
  // running.
  ASSERT_TRUE(chunk.has_value());
  EXPECT_EQ(chunk->error, messages::kBodyStreamed);
  // A handle that was never given out gets a different error from one already in use.
  EXPECT_EQ(client.open_body_stream(rid + 1000).error, messages::kUnknownHandle);
}

TEST_F(BodyStreamTest, CancellingTheBodyHandleStopsTheStreamHalfway) {
  auto rid = body_of(client, server.url("/big"));
  auto stream = client.open_body_stream(rid);
  ASSERT_TRUE(stream.value);
  auto first = read_stream(stream.value->get(), big.size() / 2);
  EXPECT_GE(first.bytes.size(), big.size() / 2);
  EXPECT_TRUE(client.cancel_body(rid));
  // The handle goes at once, before the reader has noticed the cancel.
  EXPECT_EQ(client.open_handles(), 0u);
  auto rest = read_stream(stream.value->get());
  EXPECT_FALSE(rest.ended);
  ASSERT_TRUE(rest.error);
  // Some bytes may still arrive after the cancel, so only the total is bounded, and the stream
  // must end in an error rather than look complete.
  EXPECT_LT(first.bytes.size() + rest.bytes.size(), big.size());
}

TEST_F(BodyStreamTest, TheReadersOwnCancelStopsTheBodyAndDroppingTheStreamReleasesIt) {
  auto rid = body_of(client, server.url("/big"));
  auto stream = client.open_body_stream(rid);
  ASSERT_TRUE(stream.value);
  // This cancels from the reader's side through GIO, while the test before it cancels through the
  // client's handle.
  GObjectPtr<GCancellable> cancel(g_cancellable_new());
  auto first = read_stream(stream.value->get(), 100'000, cancel.get());
  EXPECT_FALSE(first.error);
  g_cancellable_cancel(cancel.get());
  auto rest = read_stream(stream.value->get(), SIZE_MAX, cancel.get());
  ASSERT_TRUE(rest.error);
  EXPECT_TRUE(g_error_matches(rest.error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED));
  // The handle count is checked only after the last reference is dropped, which must release the
  // body even though its end was never read.
  stream.value->reset();
  EXPECT_EQ(client.open_handles(), 0u);
}

TEST_F(BodyStreamTest, AThousandBodiesDroppedUnreadReleaseTheirConnections) {
  // Six connections per host: if a dropped body kept its connection, the seventh would never answer.
  constexpr int kBodies = 1000;
  int streamed = 0;
  int answered = 0;
  for (int i = 0; i < kBodies; ++i) {
    auto rid = client.create(get(server.url("/big")));
    ASSERT_TRUE(rid.value);
    client.send(*rid.value, [&](Outcome<ResponseHead> head) {
      // Counted before the early return, so a failed request still ends the wait and shows up as
      // streamed falling short of answered.
      ++answered;
      if (!head.value || !head.value->body_rid) return;
      auto stream = client.open_body_stream(*head.value->body_rid);
      if (stream.value) ++streamed;  // and dropped unread at once
    });
  }
  EXPECT_TRUE(spin_until([&] { return answered == kBodies; }, 120'000));
  EXPECT_EQ(streamed, kBodies);
  EXPECT_EQ(client.open_handles(), 0u);
}

TEST(BodyStreamFaults, ABodyCutShortOrResetMidwayFailsInsteadOfEnding) {
  const std::string part = pattern(64 * 1024);
  // Each answer stops before its announced end. The second promises 200,000 bytes and sends
  // 65,536. In the third, chunk sizes are hexadecimal: 10000 is 65,536, so the first chunk is
  // complete and the second stops after three bytes.
  const std::string answers[] = {
      // Declares more than 2 GiB, sends 64 KiB and closes.
      "HTTP/1.1 200 OK\r\nContent-Length: 2200000000\r\n\r\n" + part,
      "HTTP/1.1 200 OK\r\nContent-Length: 200000\r\nConnection: close\r\n\r\n" + part,
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10000\r\n" + part + "\r\n10000\r\nabc",
  };
  for (const auto& answer : answers) {
    // Only the response head goes into the trace, which keeps 64 KiB of pattern out of a failure
    // message.
    SCOPED_TRACE(answer.substr(0, answer.find("\r\n\r\n")));
    CannedResponder server(answer);
    // Each responder has its own origin, so each needs a client whose allow list names it.
    HttpClient client(AllowList({server.origin()}), "");
    auto rid = body_of(client, server.origin() + "/cut");
    auto stream = client.open_body_stream(rid);
    ASSERT_TRUE(stream.value);
    auto out = read_stream(stream.value->get());
    EXPECT_FALSE(out.ended) << "a cut-off body ended normally after " << out.bytes.size() << " bytes";
    EXPECT_TRUE(out.error);
    // An error releases the handle just as a normal end does.
    EXPECT_EQ(client.open_handles(), 0u);
  }
}

TEST_F(BodyStreamTest, ABodyNobodyReadsIsReleasedAfterTheTimeoutButAStreamedOneIsNot) {
  // Set before the bodies are requested, so that the short timeout applies to both.
  client.set_unread_body_timeout(100);
  auto unread = body_of(client, server.url("/big"));
  auto streamed = body_of(client, server.url("/big"));
  auto stream = client.open_body_stream(streamed);
  ASSERT_TRUE(stream.value);
  EXPECT_EQ(client.open_handles(), 2u);
  // Two handles drop to one: the unread body is released, and the lookup below confirms which one
  // it was.
  EXPECT_TRUE(spin_until([&] { return client.open_handles() == 1; }, 5000));
  EXPECT_EQ(client.open_body_stream(unread).error, messages::kUnknownHandle);
  // The condition is never true, so this is a pause that keeps the main loop turning. It lasts
  // well past the timeout, to give a wrong release of the streamed body time to happen.
  spin_until([] { return false; }, 300);
  auto out = read_stream(stream.value->get());
  EXPECT_TRUE(out.ended);
  EXPECT_EQ(out.bytes.size(), big.size());
}

TEST_F(BodyStreamTest, AChunkReadRestartsTheUnreadClock) {
  client.set_unread_body_timeout(150);
  auto rid = body_of(client, server.url("/big"));
  // The pauses add up to 300 against a timeout of 150. If a read did not restart the clock, the
  // body would be gone before the second read, at 200.
  for (int i = 0; i < 3; ++i) {
    spin_until([] { return false; }, 100);
    std::optional<Outcome<bridge::Bytes>> chunk;
    client.read_body(rid, [&](Outcome<bridge::Bytes> o) { chunk = std::move(o); });
    ASSERT_TRUE(spin_until([&] { return chunk.has_value(); }));
    ASSERT_TRUE(chunk->value) << "read " << i << ": " << chunk->error;
  }
  EXPECT_EQ(client.open_handles(), 1u);
  // Once the reads stop, the same clock runs out and releases the body.
  EXPECT_TRUE(spin_until([&] { return client.open_handles() == 0; }, 5000));
}

// The loader reads as fast as it can while the page takes bytes slowly: the stream never runs
// more than the window ahead of what the page reported, and the whole body still arrives.
TEST_F(BodyStreamTest, AFastLoaderStaysWithinTheWindowOfASlowPage) {
  // With nothing reported, the loader can get 262,144 bytes, or 32 full blocks, before it has to
  // wait. Each report of 64 KiB then makes room for 8 more.
  constexpr std::uint64_t kWindow = 256 * 1024;
  constexpr std::uint64_t kPageStep = 64 * 1024;
  client.set_body_window(kWindow);
  auto rid = body_of(client, server.url("/big"));
  auto stream = client.open_body_stream(rid);
  ASSERT_TRUE(stream.value) << stream.error;
  std::string bytes;
  std::uint64_t taken = 0;
  std::uint64_t furthest_ahead = 0;
  int waits = 0;
  for (;;) {
    auto read = start_block_read(stream.value->get());
    // A read that stays open this long is taken as held back by the window, so the page reports
    // some progress and the wait goes on.
    while (!spin_until([&] { return read->done; }, 20)) {
      ++waits;
      // Reports are running totals, not increments, and the minimum keeps the page from claiming
      // bytes it was never given.
      taken = std::min<std::uint64_t>(bytes.size(), taken + kPageStep);
      ASSERT_TRUE(client.body_taken(rid, taken));
    }
    // Must come before the size check, because a failed read also has size 0 and would pass for
    // the end.
    ASSERT_FALSE(read->error) << read->error->message;
    if (size_of(*read) == 0) break;
    auto* data = static_cast<const char*>(g_bytes_get_data(read->bytes.get(), nullptr));
    bytes.append(data, size_of(*read));
    furthest_ahead = std::max<std::uint64_t>(furthest_ahead, bytes.size() - taken);
  }
  EXPECT_TRUE(bytes == big) << bytes.size() << " of " << big.size() << " bytes";
  EXPECT_LE(furthest_ahead, kWindow);
  // Guards against an empty success: without a single wait, the window would not have been tested.
  EXPECT_GT(waits, 0) << "the loader never had to wait for the page";
  EXPECT_EQ(client.open_handles(), 0u);
}

// A page that stops taking bytes holds its connection no longer than one that never reads:
// the waiting read fails as cancelled and the handle goes.
TEST_F(BodyStreamTest, APageThatStopsTakingIsReleasedAfterTheUnreadTimeout) {
  client.set_body_window(64 * 1024);
  client.set_unread_body_timeout(150);
  auto rid = body_of(client, server.url("/big"));
  auto stream = client.open_body_stream(rid);
  ASSERT_TRUE(stream.value);
  std::unique_ptr<BlockRead> read;
  std::size_t got = 0;
  // Reads until one stays unanswered, which means the window is full. No report is ever sent, so
  // nothing can open it again.
  for (;;) {
    read = start_block_read(stream.value->get());
    if (!spin_until([&] { return read->done; }, 100)) break;
    ASSERT_FALSE(read->error) << read->error->message;
    ASSERT_GT(size_of(*read), 0u) << "the body ended although nobody took it";
    got += size_of(*read);
  }
  // Exactly the window: eight blocks of 8192 bytes, and not one byte beyond.
  EXPECT_EQ(got, 64u * 1024);
  // The pause of 100 that ended the loop is shorter than the timeout of 150, so the body must
  // still be held here.
  EXPECT_EQ(client.open_handles(), 1u);
  // The read left pending by the loop is the one that the timeout has to answer.
  ASSERT_TRUE(spin_until([&] { return read->done; }, 5000));
  ASSERT_TRUE(read->error);
  EXPECT_TRUE(g_error_matches(read->error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED)) << read->error->message;
  EXPECT_EQ(client.open_handles(), 0u);
}

TEST_F(BodyStreamTest, CancellingABodyThatWaitsForThePageFailsItsRead) {
  client.set_body_window(16 * 1024);
  auto rid = body_of(client, server.url("/big"));
  auto stream = client.open_body_stream(rid);
  ASSERT_TRUE(stream.value);
  // The limit equals the window of two blocks, so this returns without starting a third read that
  // would hang.
  auto first = read_stream(stream.value->get(), 16 * 1024);
  ASSERT_EQ(first.bytes.size(), 16u * 1024);
  auto waiting = start_block_read(stream.value->get());
  // The third block lies outside the window, so the read has to stay open until something else
  // happens.
  EXPECT_FALSE(spin_until([&] { return waiting->done; }, 100));
  EXPECT_FALSE(client.body_taken(rid + 1000, 1)) << "an unknown body took a report";
  EXPECT_TRUE(client.cancel_body(rid));
  // The cancel must complete the read that is already waiting, not just fail later ones, or the
  // loader would hang.
  ASSERT_TRUE(spin_until([&] { return waiting->done; }, 5000));
  ASSERT_TRUE(waiting->error);
  EXPECT_TRUE(g_error_matches(waiting->error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED));
  EXPECT_FALSE(client.body_taken(rid, 32 * 1024)) << "a cancelled body still took reports";
  EXPECT_EQ(client.open_handles(), 0u);
}

}  // namespace
}  // namespace velko::net
