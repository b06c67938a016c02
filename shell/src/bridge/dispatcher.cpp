#include "bridge/dispatcher.hpp"

#include "core/messages.hpp"

namespace velko::bridge {
namespace {

template <typename... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};
template <typename... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

}  // namespace

nlohmann::json response_head_json(const net::ResponseHead& head) {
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
      return {{"type", "message"}, {"binary", true}, {"data", event.data}};
    case Kind::Error:
      return {{"type", "error"}, {"message", event.text}};
    case Kind::Close:
      return {{"type", "close"}, {"code", event.code}, {"reason", event.text}};
  }
  return nullptr;
}

void Dispatcher::dispatch(const std::string& json, const std::optional<Bytes>& binary,
                          std::shared_ptr<Reply> reply) {
  ParseResult parsed = parse_command(json, binary);
  if (!parsed.command) {
    reply->reject(parsed.error);
    return;
  }
  auto unknown = [&] { reply->reject(std::string(messages::kUnknownHandle)); };
  std::visit(Overloaded{
                 [&](FetchCommand& c) {
                   auto rid = http_.create(std::move(c));
                   if (rid.value) {
                     reply->resolve_json(*rid.value);
                   } else {
                     reply->reject(rid.error);
                   }
                 },
                 [&](FetchSendCommand& c) {
                   http_.send(c.rid, [reply](net::Outcome<net::ResponseHead> head) {
                     if (head.value) {
                       reply->resolve_json(response_head_json(*head.value));
                     } else {
                       reply->reject(head.error);
                     }
                   });
                 },
                 [&](FetchReadBodyCommand& c) {
                   http_.read_body(c.rid, [reply](net::Outcome<Bytes> chunk) {
                     if (chunk.value) {
                       reply->resolve_bytes(std::move(*chunk.value));
                     } else {
                       reply->reject(chunk.error);
                     }
                   });
                 },
                 [&](FetchCancelCommand& c) {
                   if (http_.cancel(c.rid)) {
                     reply->resolve_json(nullptr);
                   } else {
                     unknown();
                   }
                 },
                 [&](FetchCancelBodyCommand& c) {
                   if (http_.cancel_body(c.rid)) {
                     reply->resolve_json(nullptr);
                   } else {
                     unknown();
                   }
                 },
                 [&](WsOpenCommand& c) {
                   sockets_.open(c, [reply](net::Outcome<std::uint64_t> id) {
                     if (id.value) {
                       reply->resolve_json(*id.value);
                     } else {
                       reply->reject(id.error);
                     }
                   });
                 },
                 [&](WsNextEventCommand& c) {
                   sockets_.next_event(c.id, [reply](net::Outcome<net::SocketEvent> event) {
                     if (event.value) {
                       reply->resolve_json(socket_event_json(*event.value));
                     } else {
                       reply->reject(event.error);
                     }
                   });
                 },
                 [&](WsSendCommand& c) {
                   auto sent = sockets_.send(c);
                   if (sent.value) {
                     reply->resolve_json(nullptr);
                   } else {
                     reply->reject(sent.error);
                   }
                 },
                 [&](WsCloseCommand& c) {
                   auto closed = sockets_.close(c);
                   if (closed.value) {
                     reply->resolve_json(nullptr);
                   } else {
                     reply->reject(closed.error);
                   }
                 },
             },
             *parsed.command);
}

void Dispatcher::reset() {
  http_.cancel_all();
  sockets_.close_all();
}

}  // namespace velko::bridge
