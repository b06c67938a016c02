/*
 * Runs HTTP requests on one libsoup session and refers to them by number. A command is checked and
 * stored under a request handle, sent hop by hop through its redirects, and answered with a head;
 * the body then lives under a handle of its own, read chunk by chunk or opened once as a single
 * stream. Callbacks reach the client through weak pointers, since libsoup operations and timers
 * can finish after it is gone. Time limits work by cancelling the operation, after setting a flag
 * that tells the completion callback which error to report.
 */
#include "net/http_client.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <utility>

#include "core/body_channel.hpp"
#include "core/body_chunk.hpp"
#include "core/cookie_file.hpp"
#include "core/gobject_ptr.hpp"
#include "core/handle_table.hpp"
#include "core/messages.hpp"
#include "core/read_window.hpp"
#include "net/body_input_stream.hpp"

namespace velko::net {

namespace {
// The cast is needed because flags combined with | become an integer in C++, which does not
// convert back to GUriFlags by itself.
constexpr auto kHttpUriFlags = static_cast<GUriFlags>(SOUP_HTTP_URI_FLAGS);
}
namespace {

// The most one read may bring; a read often brings less, so on_read gathers several into a chunk.
// A chunk can therefore reach kChunkTargetBytes - 1 + 262144 bytes.
constexpr gsize kReadBytes = 256 * 1024;
// Request headers removed when a redirect leaves the origin. Matched with iequals, so the page's
// spelling of the names does not matter.
constexpr std::array<std::string_view, 4> kCredentialHeaders = {"authorization", "cookie",
                                                                "proxy-authorization", "www-authenticate"};
// Cookies are for the jar alone: like a browser's fetch, the page never sees them being set.
constexpr std::array<std::string_view, 2> kHeadersHiddenFromPage = {"set-cookie", "set-cookie2"};

// Other 3xx answers, such as 300 and 304, go to the page as ordinary answers.
bool is_redirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The sizes are compared first because a string_view need not end in a null byte; the equal length
// then bounds the comparison. ASCII rules keep the result independent of the locale.
bool iequals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && g_ascii_strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Time limits also arrive here as a plain cancellation, so callers test their own flags first. A
// null error gives the general text.
std::string error_text(const GError* error) {
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED))
    return std::string(messages::kRequestCancelled);
  return error ? error->message : "request failed";
}

std::string uri_text(GUri* uri) {
  GCharPtr s(g_uri_to_string(uri));
  return s ? s.get() : "";
}

}  // namespace

// Sits in the requests table from create() until finish() or a cancel takes it out. Its one
// cancellable serves all redirect hops, so cancelling it ends whichever hop is in flight.
struct PendingRequest {
  bridge::FetchCommand command;
  GUriPtr uri;
  GObjectPtr<GCancellable> cancellable;
  bool sent = false;
};

// A one-shot timer on the main context, removed when its owner goes.
class IdleTimer {
 public:
  IdleTimer() = default;
  // No copies: the pending GLib source holds this object's address.
  IdleTimer(const IdleTimer&) = delete;
  IdleTimer& operator=(const IdleTimer&) = delete;
  ~IdleTimer() { stop(); }

  // Replaces a timer still pending, so at most one source exists per object and the full time
  // starts again.
  void start(std::uint32_t milliseconds, std::function<void()> fire) {
    stop();
    fire_ = std::move(fire);
    id_ = g_timeout_add(milliseconds, &IdleTimer::on_fire, this);
  }

  void stop() {
    if (id_ != 0) g_source_remove(id_);
    id_ = 0;
  }

 private:
  static gboolean on_fire(gpointer self) {
    auto* timer = static_cast<IdleTimer*>(self);
    // The returned G_SOURCE_REMOVE ends this source, so its id must not be removed again by
    // stop(). It is cleared before the callback, which may start the timer anew or destroy it.
    timer->id_ = 0;
    // Moved to a local so the closure and its captures outlive the timer if the call below
    // destroys it.
    auto fire = std::move(timer->fire_);
    fire();  // may destroy the timer's owner
    return G_SOURCE_REMOVE;
  }

  guint id_ = 0;
  std::function<void()> fire_;
};

// One response body. reading and streaming shut each other out: read_body and open_body_stream
// both refuse while either is set, and streaming stays set once it is.
struct BodyStream {
  // Kept after the head was delivered because its headers and metrics decide at the end whether
  // the body came whole.
  GObjectPtr<SoupMessage> message;
  GObjectPtr<GInputStream> stream;
  GObjectPtr<GCancellable> cancellable;
  bool reading = false;
  bool streaming = false;
  std::shared_ptr<ReadWindow> window;  // set once streamed
  // Runs while the next step is the page's: before its first read, between chunks, and while a
  // stream waits for room.
  IdleTimer unread;
  // The page's limit for a read that brings no bytes (0: none), and whether it ran out.
  std::uint32_t idle_ms = 0;
  IdleTimer idle;
  // Set before the cancel, so that on_read reports a stall and not a cancelled request.
  bool stalled = false;
};

namespace {
// A limit of the page in milliseconds as a main-context timer takes it; 0 for none.
std::uint32_t timer_ms(const std::optional<std::uint64_t>& ms) {
  // Clamped before the cast: 5,000,000,000 becomes 4,294,967,295, where a bare cast would wrap it
  // to 705,032,704. A given 0 also means no limit.
  return ms ? static_cast<std::uint32_t>(std::min<std::uint64_t>(*ms, G_MAXUINT)) : 0;
}
}  // namespace

constexpr std::uint32_t kDefaultUnreadBodyMs = 60'000;

// Must be owned by a shared_ptr, as weak_from_this() gives the timers and callbacks their pointer
// to it.
struct HttpClient::Impl : std::enable_shared_from_this<HttpClient::Impl> {
  AllowList allow_list;
  GObjectPtr<SoupSession> session;
  // One number space, so a request handle can never be mistaken for a body handle.
  HandleCounter handles;
  // Both tables take the counter in their initialisers, so it has to stay declared above them.
  HandleTable<std::shared_ptr<PendingRequest>> requests{handles};
  HandleTable<std::shared_ptr<BodyStream>> bodies{handles};
  std::uint32_t unread_body_ms = kDefaultUnreadBodyMs;
  std::uint64_t body_window_bytes = kBodyWindowBytes;

  explicit Impl(AllowList list) : allow_list(std::move(list)) {}

  // Releases a body (and its connection) when the page leaves it unread for too long.
  void watch_unread(std::uint64_t rid, BodyStream& body) {
    // Captures the handle and not the body: if the handle is already gone when the timer fires,
    // take() finds nothing and nothing is cancelled.
    body.unread.start(unread_body_ms, [client = weak_from_this(), rid] {
      auto self = client.lock();
      if (!self) return;
      if (auto body = self->bodies.take(rid)) g_cancellable_cancel((*body)->cancellable.get());
    });
  }
};

namespace {

// State of one request across its redirect hops.
struct Exchange {
  std::weak_ptr<HttpClient::Impl> client;
  std::uint64_t rid;
  std::shared_ptr<PendingRequest> request;
  Completion<ResponseHead> done;
  // Method, headers, body and URI are working copies that redirects rewrite; the command in
  // request keeps what the page asked for.
  std::string method;
  bridge::HeaderList headers;
  bridge::Bytes body;
  GUriPtr uri;
  std::uint32_t redirects = 0;
  GObjectPtr<SoupMessage> message;
  guint connect_timer = 0;
  // Set by on_connect_timeout before it cancels, so on_sent can name the real cause.
  bool timed_out = false;
  // The page's limit from sending to the final answer's head, across redirects.
  IdleTimer answer_limit;
  bool answer_timed_out = false;
};

void start_hop(std::shared_ptr<Exchange> ex);

void clear_connect_timer(Exchange& ex) {
  if (ex.connect_timer != 0) {
    g_source_remove(ex.connect_timer);
    ex.connect_timer = 0;
  }
}

// The handle is taken before done runs, so a callback that calls cancel() with the same number
// gets false. Stopping the answer limit here also keeps it from counting the time spent on the
// body.
void finish(const std::shared_ptr<Exchange>& ex, Outcome<ResponseHead> outcome) {
  clear_connect_timer(*ex);
  ex->answer_limit.stop();
  if (auto client = ex->client.lock()) client->requests.take(ex->rid);
  auto done = std::move(ex->done);
  if (done) done(std::move(outcome));
}

void on_network_event(SoupMessage*, GSocketClientEvent event, GIOStream*, gpointer user_data) {
  auto* ex = static_cast<Exchange*>(user_data);
  // COMPLETE comes once the connection is fully set up, TLS included. From then on a slow server
  // is a matter for the answer limit.
  if (event == G_SOCKET_CLIENT_COMPLETE) clear_connect_timer(*ex);
}

gboolean on_connect_timeout(gpointer user_data) {
  auto* ex = static_cast<Exchange*>(user_data);
  // Cleared first because returning G_SOURCE_REMOVE destroys the source; clear_connect_timer would
  // otherwise remove an id that no longer exists. The cancel makes the send complete in on_sent,
  // which reports the failure.
  ex->connect_timer = 0;
  ex->timed_out = true;
  g_cancellable_cancel(ex->request->cancellable.get());
  return G_SOURCE_REMOVE;
}

bool is_hidden_from_page(std::string_view name) {
  return std::any_of(kHeadersHiddenFromPage.begin(), kHeadersHiddenFromPage.end(),
                     [&](std::string_view hidden) { return iequals(name, hidden); });
}

// The callback runs once per value, so a repeated header stays as separate entries. It is a plain
// C callback and cannot capture, so the list travels as user data.
bridge::HeaderList response_headers(SoupMessage* msg) {
  bridge::HeaderList list;
  soup_message_headers_foreach(
      soup_message_get_response_headers(msg),
      [](const char* name, const char* value, gpointer data) {
        if (is_hidden_from_page(name)) return;
        static_cast<bridge::HeaderList*>(data)->emplace_back(name, value);
      },
      &list);
  return list;
}

// The headers that describe the body go with it; a GET would otherwise announce a length for bytes
// it does not send.
void drop_body(Exchange& ex) {
  ex.body.clear();
  std::erase_if(ex.headers, [](const auto& h) {
    return iequals(h.first, "content-type") || iequals(h.first, "content-length");
  });
}

// Follows a redirect answer; returns false when the exchange was finished instead.
bool follow_redirect(const std::shared_ptr<Exchange>& ex, int status, const HttpClient::Impl& client) {
  // The text belongs to the current message's headers, so it must be used before start_hop
  // replaces that message. A redirect without Location is handed to the page as it is.
  const char* location =
      soup_message_headers_get_one(soup_message_get_response_headers(ex->message.get()), "Location");
  if (!location) return false;
  std::uint32_t limit = ex->request->command.max_redirections.value_or(bridge::kDefaultMaxRedirections);
  if (limit == 0) return false;  // the page asked to see redirects itself
  // With a limit of 2, the answers seen at redirects 0 and 1 are followed and the third redirect
  // fails.
  if (ex->redirects >= limit) {
    finish(ex, Outcome<ResponseHead>::fail("too many redirects"));
    return true;
  }
  // Resolves a relative Location such as "/b" against the current hop's URI, not the first one.
  GUriPtr next(g_uri_parse_relative(ex->uri.get(), location, kHttpUriFlags, nullptr));
  std::string next_text = next ? uri_text(next.get()) : std::string(location);
  // The session follows no redirects itself, so each target passes the allow list here before it
  // is contacted. If the target does not parse, the error shows the server's raw text.
  if (!next || !client.allow_list.allows(next_text)) {
    finish(ex, Outcome<ResponseHead>::fail(messages::scope_refused(next_text)));
    return true;
  }
  // 303 turns everything but HEAD into a bodiless GET, while 301 and 302 do so for POST alone: a
  // PUT stays a PUT after 302. 307 and 308 keep method and body.
  if (status == 303 && ex->method != "HEAD") {
    ex->method = "GET";
    drop_body(*ex);
  } else if ((status == 301 || status == 302) && ex->method == "POST") {
    ex->method = "GET";
    drop_body(*ex);
  }
  // Has to be worked out before ex->uri is replaced below.
  bool same_origin = parse_url(uri_text(ex->uri.get()))->origin == parse_url(next_text)->origin;
  if (!same_origin) {
    // Erased from the exchange itself, so they stay gone for later hops: on a path from A to B and
    // back to A, the third request goes without them too.
    std::erase_if(ex->headers, [](const auto& h) {
      for (auto name : kCredentialHeaders) {
        if (iequals(h.first, name)) return true;
      }
      return false;
    });
  }
  ex->uri = std::move(next);
  ex->redirects += 1;
  start_hop(ex);
  return true;
}

void on_sent(GObject* source, GAsyncResult* result, gpointer user_data) {
  // Takes over the heap-held reference made in start_hop, so it is freed on whichever path
  // returns.
  std::unique_ptr<std::shared_ptr<Exchange>> holder(static_cast<std::shared_ptr<Exchange>*>(user_data));
  std::shared_ptr<Exchange> ex = *holder;
  clear_connect_timer(*ex);
  // The message can outlive the exchange inside a BodyStream, and the handler holds a bare
  // exchange pointer, so it must be disconnected here.
  g_signal_handlers_disconnect_by_data(ex->message.get(), ex.get());

  GError* raw_error = nullptr;
  GObjectPtr<GInputStream> stream(soup_session_send_finish(SOUP_SESSION(source), result, &raw_error));
  GErrorPtr error(raw_error);
  auto client = ex->client.lock();
  if (!client) return;
  if (!stream) {
    // Both limits end the send as a cancellation, so the flags are asked before the error text.
    std::string why = ex->timed_out          ? std::string("connection timed out")
                      : ex->answer_timed_out ? std::string(messages::kNoAnswerInTime)
                                             : error_text(error.get());
    finish(ex, Outcome<ResponseHead>::fail(std::move(why)));
    return;
  }

  int status = static_cast<int>(soup_message_get_status(ex->message.get()));
  // A redirect that is not followed falls through and the page gets it as a normal head. The body
  // of a followed one is dropped unread when this function returns.
  if (is_redirect(status) && follow_redirect(ex, status, *client)) return;

  ResponseHead head;
  head.status = status;
  const char* reason = soup_message_get_reason_phrase(ex->message.get());
  head.status_text = reason ? reason : "";
  head.url = uri_text(soup_message_get_uri(ex->message.get()));
  head.headers = response_headers(ex->message.get());
  if (!status_has_no_body(status)) {
    auto body = std::make_shared<BodyStream>();
    // Must come after the status, URL and headers were read from ex->message above.
    body->message = std::move(ex->message);
    body->stream = std::move(stream);
    // A cancellable of its own: the request's handle ends with the head, and from here the body is
    // stopped through cancel_body.
    body->cancellable = adopt(g_cancellable_new());
    body->idle_ms = timer_ms(ex->request->command.idle_timeout_ms);
    BodyStream& kept = *body;
    head.body_rid = client->bodies.insert(std::move(body));
    // The watch starts at once, so a body the page does not touch is released after
    // unread_body_ms.
    client->watch_unread(*head.body_rid, kept);
  }
  finish(ex, Outcome<ResponseHead>::ok(std::move(head)));
}

// Builds a fresh message from the exchange's current method, headers, body and URI, so changes
// made by follow_redirect take effect here.
void start_hop(std::shared_ptr<Exchange> ex) {
  auto client = ex->client.lock();
  if (!client) return;
  ex->message = adopt(soup_message_new_from_uri(ex->method.c_str(), ex->uri.get()));
  SoupMessage* msg = ex->message.get();
  // Metrics count the body's bytes as received, which tells a body cut short from a whole one.
  soup_message_add_flags(
      msg, static_cast<SoupMessageFlags>(SOUP_MESSAGE_NO_REDIRECT | SOUP_MESSAGE_COLLECT_METRICS));
  // With the hop's own URI in both places the request counts as same-site, so the jar also sends
  // cookies marked SameSite.
  soup_message_set_first_party(msg, ex->uri.get());
  soup_message_set_site_for_cookies(msg, ex->uri.get());
  SoupMessageHeaders* headers = soup_message_get_request_headers(msg);
  for (const auto& [name, value] : ex->headers)
    soup_message_headers_append(headers, name.c_str(), value.c_str());
  if (!ex->body.empty()) {
    // g_bytes_new copies, so ex->body is still there to send again after a 307 or 308. The null
    // content type leaves the page's own Content-Type in place.
    GBytesPtr bytes(g_bytes_new(ex->body.data(), ex->body.size()));
    soup_message_set_request_body_from_bytes(msg, nullptr, bytes.get());
  }
  // The connect limit starts anew on each hop: with 5000 ms, three hops may spend up to 15 seconds
  // connecting. The timer's bare pointer holds because the send below keeps the exchange alive
  // until on_sent, which clears the timer.
  if (auto timeout = ex->request->command.connect_timeout_ms; timeout && *timeout > 0) {
    ex->connect_timer = g_timeout_add(static_cast<guint>(std::min<std::uint64_t>(*timeout, G_MAXUINT)),
                                      on_connect_timeout, ex.get());
    g_signal_connect(msg, "network-event", G_CALLBACK(on_network_event), ex.get());
  }
  soup_session_send_async(client->session.get(), msg, G_PRIORITY_DEFAULT, ex->request->cancellable.get(),
                          on_sent, new std::shared_ptr<Exchange>(ex));
}

// One read_body call, passed back and forth between read_more and on_read. It holds the body
// itself, so a body cancelled mid-read lasts until the read has completed.
struct ReadState {
  std::weak_ptr<HttpClient::Impl> client;
  std::uint64_t rid;
  std::shared_ptr<BodyStream> body;
  Completion<bridge::Bytes> done;
  bridge::Bytes data;  // what this chunk holds so far
};

void read_more(std::unique_ptr<ReadState> state);

// libsoup ends a body that declared its length early, without an error, when the server also
// closes the connection (it forgives servers that send wrong lengths). A browser's fetch and
// curl report such a body as failed, and so does this client.
bool ended_before_its_declared_length(SoupMessage* msg) {
  // A HEAD answer may declare a length though no bytes follow. Comparing pointers works because
  // libsoup interns method names.
  if (soup_message_get_method(msg) == SOUP_METHOD_HEAD) return false;
  SoupMessageHeaders* headers = soup_message_get_response_headers(msg);
  if (soup_message_headers_get_encoding(headers) != SOUP_ENCODING_CONTENT_LENGTH) return false;
  SoupMessageMetrics* metrics = soup_message_get_metrics(msg);
  // Metrics exist because start_hop asks for them; without them the body counts as complete.
  if (!metrics) return false;
  // Bytes as they came from the network, before any content decoding: what the length counts.
  auto received = soup_message_metrics_get_response_body_bytes_received(metrics);
  // For example, 600 bytes received of a declared 1000 means the body was cut short.
  return received < static_cast<guint64>(soup_message_headers_get_content_length(headers));
}

void on_read(GObject* source, GAsyncResult* result, gpointer user_data) {
  std::unique_ptr<ReadState> state(static_cast<ReadState*>(user_data));
  // Stopped at each completion and started again by read_more, so the limit applies to a single
  // read and not to the whole chunk.
  state->body->idle.stop();
  GError* raw_error = nullptr;
  GBytesPtr bytes(g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, &raw_error));
  GErrorPtr error(raw_error);
  auto client = state->client.lock();
  if (!bytes) {
    // A failed read ends the body and releases its handle.
    state->body->reading = false;
    if (client) client->bodies.take(state->rid);
    state->done(Outcome<bridge::Bytes>::fail(state->body->stalled ? std::string(messages::kBodyStalled)
                                                                  : error_text(error.get())));
    return;
  }
  gsize size = 0;
  auto* data = static_cast<const std::uint8_t*>(g_bytes_get_data(bytes.get(), &size));
  // An empty result is the end of the stream, not a pause.
  if (size == 0) {
    state->body->reading = false;
    // Tested before gathered bytes are handed out, so a cut body fails at once and its last
    // partial chunk is dropped.
    if (ended_before_its_declared_length(state->body->message.get())) {
      if (client) client->bodies.take(state->rid);
      state->done(Outcome<bridge::Bytes>::fail(std::string(messages::kBodyCutShort)));
      return;
    }
    if (!state->data.empty()) {
      // The end flag follows with the next read.
      if (client) client->watch_unread(state->rid, *state->body);
      state->done(Outcome<bridge::Bytes>::ok(make_data_chunk(state->data)));
      return;
    }
    // Reached when this call gathered nothing: the body was empty, or the previous call delivered
    // its last bytes and left the handle for this one.
    if (client) client->bodies.take(state->rid);
    state->done(Outcome<bridge::Bytes>::ok(make_end_chunk()));
    return;
  }
  state->data.insert(state->data.end(), data, data + size);
  if (state->data.size() >= kChunkTargetBytes) {
    // Cleared before done runs, so the callback can ask for the next chunk straight away.
    state->body->reading = false;
    if (client) client->watch_unread(state->rid, *state->body);
    state->done(Outcome<bridge::Bytes>::ok(make_data_chunk(state->data)));
    return;
  }
  read_more(std::move(state));
}

// A read that brings nothing within the page's idle limit ends the body as stalled.
void watch_idle(const std::shared_ptr<BodyStream>& body) {
  if (body->idle_ms == 0) return;
  // The timer is a member of the body, so a strong capture would make the body keep itself alive.
  body->idle.start(body->idle_ms, [weak = std::weak_ptr<BodyStream>(body)] {
    auto stalled = weak.lock();
    if (!stalled) return;
    stalled->stalled = true;
    g_cancellable_cancel(stalled->cancellable.get());
  });
}

void read_more(std::unique_ptr<ReadState> state) {
  // Taken before state is released below: the call's arguments may be evaluated in any order, so
  // none of them may go through state.
  BodyStream& body = *state->body;
  watch_idle(state->body);
  g_input_stream_read_bytes_async(body.stream.get(), kReadBytes, G_PRIORITY_DEFAULT, body.cancellable.get(),
                                  on_read, state.release());
}

}  // namespace

// Together the two limits let four hosts use their full six connections at once.
constexpr int kMaxConnectionsPerHost = 6;
constexpr int kMaxConnections = 24;

HttpClient::HttpClient(AllowList allow_list, const std::string& cookie_path)
    : impl_(std::make_shared<Impl>(std::move(allow_list))) {
  // The realtime socket holds one connection to the service for as long as it is open, and a
  // body the page has not finished (or released) holds another; libsoup's default of two per
  // host would then queue every other request. Allow what browsers allow.
  impl_->session = adopt(soup_session_new_with_options("max-conns-per-host", kMaxConnectionsPerHost,
                                                       "max-conns", kMaxConnections, nullptr));
  if (!cookie_path.empty()) {
    // Must run before the jar is created, because the jar loads the file as it is constructed.
    auto prepared = prepare_cookie_file(cookie_path);
    if (!prepared.error.empty()) g_warning("cookie jar: %s", prepared.error.c_str());
    if (prepared.state == CookieFileState::ReplacedCorrupt) {
      g_warning("cookie jar: damaged file moved to %s%s", cookie_path.c_str(), kCorruptCookieSuffix.data());
    }
    // FALSE means not read-only: the jar writes cookie changes back to the file. The session takes
    // its own reference, so the local one may go.
    GObjectPtr<SoupCookieJar> jar(soup_cookie_jar_text_new(cookie_path.c_str(), FALSE));
    soup_cookie_jar_set_accept_policy(jar.get(), SOUP_COOKIE_JAR_ACCEPT_ALWAYS);
    soup_session_add_feature(impl_->session.get(), SOUP_SESSION_FEATURE(jar.get()));
  } else {
    // Without a path the cookies live in memory and go with the session.
    GObjectPtr<SoupCookieJar> jar(soup_cookie_jar_new());
    soup_cookie_jar_set_accept_policy(jar.get(), SOUP_COOKIE_JAR_ACCEPT_ALWAYS);
    soup_session_add_feature(impl_->session.get(), SOUP_SESSION_FEATURE(jar.get()));
  }
}

HttpClient::~HttpClient() { cancel_all(); }

// Checks and stores without touching the network. A URL that does not parse gets the same refusal
// as one outside the allow list.
Outcome<std::uint64_t> HttpClient::create(bridge::FetchCommand command) {
  if (!impl_->allow_list.allows(command.url)) {
    return Outcome<std::uint64_t>::fail(messages::scope_refused(command.url));
  }
  GUriPtr uri(g_uri_parse(command.url.c_str(), kHttpUriFlags, nullptr));
  if (!uri) return Outcome<std::uint64_t>::fail(messages::scope_refused(command.url));
  auto request = std::make_shared<PendingRequest>();
  request->command = std::move(command);
  request->uri = std::move(uri);
  request->cancellable = adopt(g_cancellable_new());
  return Outcome<std::uint64_t>::ok(impl_->requests.insert(std::move(request)));
}

void HttpClient::send(std::uint64_t rid, Completion<ResponseHead> done) {
  // Looked up and not taken, so that cancel() can still find the request while it is in flight.
  auto* found = impl_->requests.find(rid);
  if (!found) {
    done(Outcome<ResponseHead>::fail(std::string(messages::kUnknownHandle)));
    return;
  }
  std::shared_ptr<PendingRequest> request = *found;
  if (request->sent) {
    done(Outcome<ResponseHead>::fail("request already sent"));
    return;
  }
  request->sent = true;
  auto ex = std::make_shared<Exchange>();
  ex->client = impl_;
  ex->rid = rid;
  ex->request = request;
  ex->done = std::move(done);
  ex->method = request->command.method;
  ex->headers = request->command.headers;
  ex->body = request->command.body;
  // Takes a further reference, since the exchange drops its URI on a redirect while the request
  // keeps its own.
  ex->uri.reset(g_uri_ref(request->uri.get()));
  if (auto limit = timer_ms(request->command.answer_timeout_ms); limit > 0) {
    // The timer belongs to the exchange and goes with it; its cancel ends the hop in flight.
    Exchange* raw = ex.get();
    // A shared pointer in this closure would form a cycle, because the timer is part of the
    // exchange.
    ex->answer_limit.start(limit, [raw] {
      raw->answer_timed_out = true;
      g_cancellable_cancel(raw->request->cancellable.get());
    });
  }
  start_hop(std::move(ex));
}

void HttpClient::read_body(std::uint64_t rid, Completion<bridge::Bytes> done) {
  auto* found = impl_->bodies.find(rid);
  if (!found) {
    done(Outcome<bridge::Bytes>::fail(std::string(messages::kUnknownHandle)));
    return;
  }
  std::shared_ptr<BodyStream> body = *found;
  if (body->reading || body->streaming) {
    done(Outcome<bridge::Bytes>::fail(
        std::string(body->streaming ? messages::kBodyStreamed : messages::kBodyBusy)));
    return;
  }
  body->reading = true;
  // While a read is running the page is the one waiting, so the unread limit must not count;
  // on_read starts it again when it delivers data.
  body->unread.stop();
  read_more(std::unique_ptr<ReadState>(new ReadState{impl_, rid, body, std::move(done), {}}));
}

Outcome<GObjectPtr<GInputStream>> HttpClient::open_body_stream(std::uint64_t rid) {
  using Result = Outcome<GObjectPtr<GInputStream>>;
  auto* found = impl_->bodies.find(rid);
  if (!found) return Result::fail(std::string(messages::kUnknownHandle));
  std::shared_ptr<BodyStream> body = *found;
  if (body->reading || body->streaming) {
    return Result::fail(std::string(body->streaming ? messages::kBodyStreamed : messages::kBodyBusy));
  }
  body->streaming = true;
  body->unread.stop();
  // The size is fixed at opening; a later set_body_window affects streams opened after it.
  body->window = std::make_shared<ReadWindow>(impl_->body_window_bytes);
  BodyStreamHooks hooks;
  // Holds the body strongly because the message must still be there at the end, when the handle
  // may already be gone.
  hooks.check_end = [body]() -> std::optional<std::string> {
    if (ended_before_its_declared_length(body->message.get())) return std::string(messages::kBodyCutShort);
    return std::nullopt;
  };
  // The handle goes when the body is over; the stream keeps only what it reads from.
  hooks.on_over = [client = std::weak_ptr<Impl>(impl_), rid, weak_body = std::weak_ptr<BodyStream>(body)] {
    auto self = client.lock();
    if (!self) return;
    auto* current = self->bodies.find(rid);
    // The identity check makes sure that only this very body is removed from the table.
    if (current && *current == weak_body.lock()) self->bodies.take(rid);
  };
  // A reader that stops taking bytes holds the connection like one that never reads.
  hooks.on_waiting = [client = std::weak_ptr<Impl>(impl_), rid,
                      weak_body = std::weak_ptr<BodyStream>(body)](bool waiting) {
    auto self = client.lock();
    auto current = weak_body.lock();
    if (!self || !current) return;
    if (waiting) {
      // With the default 60'000, a reader stuck for a minute loses the body; each new wait gets
      // the full time again.
      self->watch_unread(rid, *current);
    } else {
      current->unread.stop();
    }
  };
  return Result::ok(make_body_input_stream(body->stream.get(), body->cancellable.get(), body->window,
                                           std::move(hooks), body->idle_ms));
}

bool HttpClient::body_taken(std::uint64_t rid, std::uint64_t total) {
  auto* found = impl_->bodies.find(rid);
  // False for an unknown handle and for a body that was not opened as a stream.
  if (!found || !(*found)->window) return false;
  // Keeps the body while a woken read runs on.
  std::shared_ptr<BodyStream> body = *found;
  body->window->taken(total);
  return true;
}

void HttpClient::set_body_window(std::uint64_t bytes) { impl_->body_window_bytes = bytes; }
std::uint64_t HttpClient::body_window() const { return impl_->body_window_bytes; }

// Applies from the next time a watch starts; one already running keeps its old time.
void HttpClient::set_unread_body_timeout(std::uint32_t milliseconds) { impl_->unread_body_ms = milliseconds; }

// False once the head has arrived, as finish() has taken the handle by then. A request in flight
// still completes through on_sent, where finish() finds no handle left to take.
bool HttpClient::cancel(std::uint64_t rid) {
  auto request = impl_->requests.take(rid);
  if (!request) return false;
  g_cancellable_cancel((*request)->cancellable.get());
  return true;
}

bool HttpClient::cancel_body(std::uint64_t rid) {
  auto body = impl_->bodies.take(rid);
  if (!body) return false;
  // A chunk read in flight keeps the body alive and reports the cancellation through its own done.
  g_cancellable_cancel((*body)->cancellable.get());
  return true;
}

void HttpClient::cancel_all() {
  impl_->requests.drain(
      [](std::uint64_t, auto& request) { g_cancellable_cancel(request->cancellable.get()); });
  impl_->bodies.drain([](std::uint64_t, auto& body) { g_cancellable_cancel(body->cancellable.get()); });
}

// on_sent inserts the body before finish() takes the request, so both count for a moment.
std::size_t HttpClient::open_handles() const { return impl_->requests.size() + impl_->bodies.size(); }
// Borrowed: the client keeps the reference, so the pointer must not be unreferenced by the caller.
SoupSession* HttpClient::session() const { return impl_->session.get(); }
const AllowList& HttpClient::allow_list() const { return impl_->allow_list; }

}  // namespace velko::net
