/*
 * Carries a bridge message from the page to the HTTP or WebSocket client and brings the outcome
 * back. The message is parsed into a typed command, std::visit picks the matching call, and the
 * outcome resolves or rejects the reply through answer(). Commands that finish at once answer
 * directly; the others give the client a completion that shares ownership of the reply, so it can
 * outlive the dispatch call.
 */
#include "bridge/dispatcher.hpp"

#include "core/messages.hpp"

namespace velko::bridge {
namespace {

using ReplyPtr = std::shared_ptr<Reply>;

// What the page receives for each kind of value a command produces.
void resolve(Reply& reply, std::uint64_t handle) { reply.resolve_json(handle); }
void resolve(Reply& reply, const net::ResponseHead& head) { reply.resolve_json(response_head_json(head)); }
void resolve(Reply& reply, Bytes chunk) { reply.resolve_bytes(std::move(chunk)); }
void resolve(Reply& reply, const net::SocketEvent& event) { reply.resolve_json(socket_event_json(event)); }
// A bool matches this overload exactly and is not widened to the handle overload, so a command
// with nothing to return resolves with null rather than a number.
void resolve(Reply& reply, bool /*done*/) { reply.resolve_json(nullptr); }

// Every command ends here: its value resolves the page's promise, its error rejects it.
template <typename T>
void answer(Reply& reply, net::Outcome<T> outcome) {
  if (outcome.value) {
    resolve(reply, std::move(*outcome.value));
  } else {
    reply.reject(outcome.error);
  }
}

// T appears only in the result, so callers must name it; it selects the resolve() overload used
// when the completion runs.
template <typename T>
net::Completion<T> answer_later(ReplyPtr reply) {
  return [reply = std::move(reply)](net::Outcome<T> outcome) { answer(*reply, std::move(outcome)); };
}

// The clients say only whether they knew the handle. True becomes a promise resolved with null,
// false a rejection with the unknown-handle message.
net::Outcome<bool> released(bool handle_was_known) {
  if (handle_was_known) return net::Outcome<bool>::ok(true);
  return net::Outcome<bool>::fail(std::string(messages::kUnknownHandle));
}

// One small function per command; each hands its outcome to answer().
struct CommandRunner {
  net::HttpClient& http;
  net::WebSocketClient& sockets;
  ReplyPtr reply;

  // Takes a mutable reference so that the command, with its body, can be moved into the client.
  // The visited variant must therefore not be const.
  void operator()(FetchCommand& c) const { answer(*reply, http.create(std::move(c))); }
  void operator()(const FetchSendCommand& c) const {
    http.send(c.rid, answer_later<net::ResponseHead>(reply));
  }
  void operator()(const FetchReadBodyCommand& c) const { http.read_body(c.rid, answer_later<Bytes>(reply)); }
  void operator()(const FetchCancelCommand& c) const { answer(*reply, released(http.cancel(c.rid))); }
  void operator()(const FetchCancelBodyCommand& c) const {
    answer(*reply, released(http.cancel_body(c.rid)));
  }
  void operator()(const FetchBodyTakenCommand& c) const {
    answer(*reply, released(http.body_taken(c.rid, c.bytes)));
  }
  void operator()(const WsOpenCommand& c) const { sockets.open(c, answer_later<std::uint64_t>(reply)); }
  void operator()(const WsNextEventCommand& c) const {
    sockets.next_event(c.id, answer_later<net::SocketEvent>(reply));
  }
  void operator()(const WsSendCommand& c) const { answer(*reply, sockets.send(c)); }
  void operator()(const WsCloseCommand& c) const { answer(*reply, sockets.close(c)); }
};

}  // namespace

nlohmann::json response_head_json(const net::ResponseHead& head) {
  // Starting from an empty array makes a response without headers give [] and not null. Pairs,
  // unlike an object, keep the order and repeated names: two Set-Cookie headers stay two entries.
  nlohmann::json headers = nlohmann::json::array();
  for (const auto& [name, value] : head.headers) headers.push_back({name, value});
  return {
      {"status", head.status},
      {"statusText", head.status_text},
      {"url", head.url},
      {"headers", headers},
      {"rid", head.body_rid ? nlohmann::json(*head.body_rid) : nlohmann::json(nullptr)},
  };
}

nlohmann::json socket_event_json(const net::SocketEvent& event) {
  using Kind = net::SocketEvent::Kind;
  switch (event.kind) {
    case Kind::Text:
      return {{"type", "message"}, {"data", event.text}};
    case Kind::Binary:
      // Text and binary messages share one type, so the page tells them apart by the binary flag,
      // which is absent for text.
      return {{"type", "message"}, {"binary", true}, {"data", event.data}};
    case Kind::Error:
      return {{"type", "error"}, {"message", event.text}};
    case Kind::Close:
      return {{"type", "close"}, {"code", event.code}, {"reason", event.text}};
  }
  // Reached only when the kind holds none of the listed values.
  return nullptr;
}

void Dispatcher::dispatch(const std::string& json, const std::optional<Bytes>& binary,
                          std::shared_ptr<Reply> reply) {
  ParseResult parsed = parse_command(json, binary);
  if (!parsed.command) {
    // A message that does not parse is answered here, before either client is involved.
    reply->reject(parsed.error);
    return;
  }
  std::visit(CommandRunner{http_, sockets_, std::move(reply)}, *parsed.command);
}

void Dispatcher::reset() {
  http_.cancel_all();
  sockets_.close_all();
}

}  // namespace velko::bridge
