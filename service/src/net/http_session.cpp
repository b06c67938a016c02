/*
 * Carries one TCP connection through its requests: wait for a header, pick a body limit, read the
 * body, pass the request to the app, write the reply, and wait again while keep-alive lasts. Each
 * asynchronous step holds a shared_ptr to its session, so a session lives as long as something is
 * pending and needs no other owner. An upgrade request leaves this loop by moving the stream and
 * its slot to the WebSocket session. Requests that cannot be read or are too large get an answer,
 * a half-close and a drain instead, and connections past the cap get only that treatment.
 */
#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "api/app.hpp"
#include "api/upload_tickets.hpp"
#include "core/envelope.hpp"
#include "core/time_format.hpp"
#include "net/beast_common.hpp"
#include "realtime/upgrade_policy.hpp"

namespace velko::net {

Request toRequest(const http::request<http::string_body>& message, const Peer& peer) {
  Request request = Request::fromTarget(std::string(message.method_string()), std::string(message.target()));
  for (const auto& field : message) {
    auto name = toLower(std::string(field.name_string()));
    auto value = std::string(field.value());
    // emplace keeps the first value of a repeated header and drops later ones. Cookies are the
    // exception: "a=1" and "b=2" in two fields become "a=1; b=2".
    auto [it, inserted] = request.headers.emplace(name, value);
    if (!inserted && name == "cookie") it->second += "; " + value;
  }
  request.body = message.body();
  request.remoteAddress = peer.remoteAddress;
  request.localAddress = peer.localAddress;
  // The socket itself is plain TCP, so the scheme the client used can only come from the forwarded
  // header.
  request.https = toLower(request.header("x-forwarded-proto")) == "https";
  return request;
}

http::response<http::string_body> toMessage(const Response& response, unsigned version, bool keepAlive,
                                            bool headRequest) {
  http::response<http::string_body> message{static_cast<http::status>(response.status), version};
  // insert adds a field even when one of that name exists, so it does not overwrite an earlier
  // header.
  for (const auto& [name, value] : response.headers) message.insert(name, value);
  message.keep_alive(keepAlive);
  if (headRequest) {
    // A HEAD reply announces the length the body would have without carrying it; prepare_payload
    // would count the empty body instead.
    message.content_length(response.body.size());
  } else {
    message.body() = response.body;
    message.prepare_payload();
  }
  return message;
}

namespace {

// Must be owned by a shared_ptr before start is called, because each handler takes
// shared_from_this. The app, runner and settings are held by reference and have to outlive the
// session.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(tcp::socket socket, velko::App& app, WorkRunner& runner, const SessionSettings& settings,
              ConnectionGauge::Slot slot)
      : stream_(std::move(socket)), app_(app), runner_(runner), settings_(settings), slot_(std::move(slot)) {
    // The error_code overloads matter because the peer may already be gone; its address then stays
    // empty instead of the constructor throwing.
    beast::error_code error;
    const auto remote = stream_.socket().remote_endpoint(error);
    if (!error) peer_.remoteAddress = remote.address().to_string();
    const auto local = stream_.socket().local_endpoint(error);
    if (!error) peer_.localAddress = local.address().to_string();
  }

  // Covers a session destroyed while still listed, when its pending read is discarded without its
  // handler running.
  ~HttpSession() { leaveIdleList(); }

  void start() {
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->readHeader(); });
  }

 private:
  void readHeader() {
    // A Beast parser reads a single message, so each request gets a new one. buffer_ is kept,
    // since it may already hold the start of the next request.
    parser_.emplace();
    parser_->header_limit(kHeaderLimit);
    // Until the header names the route, the largest body any route takes: the parser checks a
    // declared length against its limit as soon as the header is read, and its own default (1 MiB)
    // would refuse larger uploads before their route's limit applied.
    parser_->body_limit(std::max(settings_.maxBodyBytes, settings_.maxUploadBytes));
    // This one deadline covers both the wait and the arrival of the complete header; kReadTimeout
    // takes over in onHeader.
    stream_.expires_after(settings_.idle);
    // Listed while waiting, so that under pressure the server can close it sooner.
    idleId_ = settings_.waiting->add([weak = weak_from_this()] {
      // The weak pointer keeps the list from prolonging a session's life, and a call made after
      // the session is gone does nothing.
      if (auto self = weak.lock()) self->dropWhileIdle();
    });
    http::async_read_header(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code error, std::size_t) { self->onHeader(error); });
  }

  // Clears the id so that leaveIdleList does not remove the entry again. Cancelling makes the
  // pending header read fail, and that error travels through onHeader and refuseUnreadable to
  // close.
  void dropWhileIdle() {
    idleId_ = 0;
    beast::error_code ignored;
    stream_.socket().cancel(ignored);
  }

  // An id of 0 means not listed, so a second call does nothing.
  void leaveIdleList() {
    if (idleId_ != 0) settings_.waiting->remove(idleId_);
    idleId_ = 0;
  }

  void onHeader(beast::error_code error) {
    // Comes first, so that a connection with a request under way is no longer listed as idle.
    leaveIdleList();
    // Starting the clock here leaves the idle wait out of the logged time.
    started_ = std::chrono::steady_clock::now();
    if (error) return refuseUnreadable(error);
    const auto limit = bodyLimitFor(parser_->get().target());
    // A declared length is checked at once; chunked bodies are cut off by the parser's limit.
    if (auto declared = parser_->content_length(); declared && *declared > limit) return refuseTooLarge();
    // Narrows the wide limit set in readHeader. A chunked body that grows past it fails the read
    // with body_limit, which onRequest answers with 413.
    parser_->body_limit(limit);
    stream_.expires_after(kReadTimeout);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code e, std::size_t) { self->onRequest(e); });
  }

  void onRequest(beast::error_code error) {
    if (error == http::error::body_limit) return refuseTooLarge();
    // With the body incomplete there is no request to answer, so the connection just ends.
    if (error) return close();
    // Moves the message out of the parser. refuse reads the method and target from the parser, so
    // it can only be used before this point.
    auto message = parser_->release();

    if (websocket::is_upgrade(message)) {
      const auto request = toRequest(message, peer_);
      auto decision = decideUpgrade(app_, request);
      if (!decision.allowed) {
        // Keep-alive is off, so write closes the connection after the refusal.
        return write(toMessage(decision.refusal, message.version(), false, false), request.method,
                     request.path);
      }
      logLine(request.method, request.path, 101, 0);
      // Lifts the deadline set in onHeader, which would otherwise still apply to the stream after
      // it is handed over.
      stream_.expires_never();
      // The slot moves along, so the connection still counts against the cap. This session must
      // not use the stream afterwards.
      return startWebSocketSession(std::move(stream_), std::move(message), app_, decision.userId,
                                   decision.sessionKey, std::move(slot_));
    }

    const auto request = toRequest(message, peer_);
    const auto version = message.version();
    const bool keepAlive = message.keep_alive();
    // The callback copies the version, keep-alive flag, method and path because this function may
    // have returned by the time the response arrives.
    app_.handle(request, runner_,
                [self = shared_from_this(), version, keepAlive, method = request.method,
                 path = request.path](Response response) {
                  // Whichever thread delivers the response, the stream is touched only on its own
                  // executor.
                  asio::dispatch(self->stream_.get_executor(), [self, version, keepAlive, method, path,
                                                                response = std::move(response)] {
                    self->write(toMessage(response, version, keepAlive, method == "HEAD"), method, path);
                  });
                });
  }

  // The most a request to the target may carry: uploads have their own, larger limit.
  std::size_t bodyLimitFor(beast::string_view target) const {
    // Works on the raw target, because the limit is needed before a Request exists.
    return target.starts_with(kUploadPathPrefix) ? settings_.maxUploadBytes : settings_.maxBodyBytes;
  }

  void refuseTooLarge() { refuse(errorReply(413, codes::payloadTooLarge, messages::payloadTooLarge)); }

  // A header that could not be read is answered when the client is still there to read the answer;
  // a connection closed or timed out between requests just ends.
  void refuseUnreadable(const beast::error_code& error) {
    // bad_target serves only to obtain the category of Beast's HTTP errors; socket errors and
    // timeouts belong to others. The two excluded codes share that category but mean the client
    // stopped sending.
    const bool parseFailure = error.category() == http::make_error_code(http::error::bad_target).category() &&
                              error != http::error::end_of_stream && error != http::error::partial_message;
    if (!parseFailure) return close();
    // Possible this early because the parser compares a declared length with the larger limit
    // while finishing the header.
    if (error == http::error::body_limit) return refuseTooLarge();
    if (error == http::error::header_limit)
      return refuse(errorReply(431, codes::headersTooLarge, messages::headersTooLarge));
    refuse(errorReply(400, codes::badRequest, messages::unreadableRequest));
  }

  // Answers a request whose body is not read, then reads and drops what the client still sends
  // until it closes or the read time is up: closing with unread data would reset the connection,
  // and the client would lose the answer while it is still sending.
  void refuse(const Response& reply) {
    const auto& header = parser_->get();
    const auto target = header.target();
    // The header may have failed before its method or target was read; "-" keeps the log line's
    // columns in place.
    const std::string method = header.method_string().empty() ? "-" : std::string(header.method_string());
    // The query is left out of the log: "/uploads/a?max=5" is logged as "/uploads/a". Without a
    // '?' the whole target is kept.
    const std::string path = target.empty() ? "-" : std::string(target.substr(0, target.find('?')));
    // The write refers to the message until it completes, so the handler shares ownership of it.
    // Any version but 1.0, including one never parsed, is answered as 1.1.
    auto shared = std::make_shared<http::response<http::string_body>>(
        toMessage(reply, header.version() == 10 ? 10 : 11, false, false));
    logLine(method, path, reply.status, shared->body().size());
    stream_.expires_after(kReadTimeout);
    http::async_write(stream_, *shared,
                      [self = shared_from_this(), shared](beast::error_code error, std::size_t) {
                        if (error) return self->close();
                        beast::error_code ignored;
                        // Ends only the sending side: the client sees the answer is complete while
                        // its remaining bytes can still be read.
                        self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
                        self->discardRest();
                      });
  }

  void discardRest() {
    // The deadline from refuse is not renewed here, so a client that keeps sending is cut off when
    // it expires. Each read overwrites the last.
    stream_.async_read_some(asio::buffer(scratch_),
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                              if (error) return self->close();
                              self->discardRest();
                            });
  }

  void write(http::response<http::string_body> message, const std::string& method, const std::string& path) {
    auto shared = std::make_shared<http::response<http::string_body>>(std::move(message));
    const int status = static_cast<int>(shared->result_int());
    const auto bytes = shared->body().size();
    // Logged before the write, so the line appears even if the client never receives the reply. A
    // HEAD reply counts 0 bytes, as its body is empty.
    logLine(method, path, status, bytes);
    stream_.expires_after(kReadTimeout);
    http::async_write(stream_, *shared,
                      [self = shared_from_this(), shared](beast::error_code error, std::size_t) {
                        // Keep-alive closes the loop: readHeader sets up a new parser, idle
                        // deadline and list entry.
                        if (error || !shared->keep_alive()) return self->close();
                        self->readHeader();
                      });
  }

  void logLine(const std::string& method, const std::string& path, int status, std::size_t bytes) {
    if (!settings_.requestLog) return;
    const auto elapsed =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
    char ms[32];
    // A 12-byte reply with status 200 after 1.5 ms ends its line with "200 12B 1.50ms".
    std::snprintf(ms, sizeof ms, "%.2f", elapsed);
    settings_.requestLog(isoUtc(systemClock()()) + " " + peer_.remoteAddress + " " + method + " " + path +
                         " " + std::to_string(status) + " " + std::to_string(bytes) + "B " + ms + "ms");
  }

  // Errors are ignored because the peer may have closed first.
  void close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.close();
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  velko::App& app_;
  WorkRunner& runner_;
  const SessionSettings& settings_;
  // Given back when the session is destroyed, unless it moved to a WebSocket session.
  ConnectionGauge::Slot slot_;
  IdleConnections::Id idleId_ = 0;
  Peer peer_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  std::array<char, 4096> scratch_{};
};

// Writes the busy answer, then reads (and drops) what the client sent until it closes or the
// linger ends: closing with unread data would reset the connection and lose the answer.
class BusyRefusal : public std::enable_shared_from_this<BusyRefusal> {
 public:
  // No request is parsed, so the reply assumes HTTP/1.1. It is a member, which keeps it alive for
  // the whole write.
  explicit BusyRefusal(tcp::socket socket) : stream_(std::move(socket)) {
    auto reply = errorReply(503, codes::busy, messages::busy);
    reply.setHeader("Retry-After", "1");
    message_ = toMessage(reply, 11, false, false);
  }

  void start() {
    // Set once for the write and the drain together, so a refused connection lasts about a second
    // at most.
    stream_.expires_after(kRefusalLinger);
    http::async_write(stream_, message_, [self = shared_from_this()](beast::error_code error, std::size_t) {
      if (error) return self->close();
      beast::error_code ignored;
      self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
      self->drain();
    });
  }

 private:
  void drain() {
    stream_.async_read_some(asio::buffer(scratch_),
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                              if (error) return self->close();
                              self->drain();
                            });
  }

  void close() {
    beast::error_code ignored;
    stream_.socket().close(ignored);
  }

  beast::tcp_stream stream_;
  http::response<http::string_body> message_;
  std::array<char, 512> scratch_{};
};

}  // namespace

void startHttpSession(tcp::socket socket, velko::App& app, WorkRunner& runner,
                      const SessionSettings& settings, ConnectionGauge::Slot slot) {
  // The temporary shared_ptr ends with this statement; from then on the handler queued by start
  // keeps the session alive.
  std::make_shared<HttpSession>(std::move(socket), app, runner, settings, std::move(slot))->start();
}

void refuseBusy(tcp::socket socket) { std::make_shared<BusyRefusal>(std::move(socket))->start(); }

}  // namespace velko::net
