/*
 * Opens WebSocket connections on the HTTP client's session and turns their signals into events
 * that the caller pulls one at a time. open checks the URL and starts the handshake; on_connected
 * stores the finished connection in the handle table and answers its id. The signal handlers push
 * into the socket, which hands the event to a waiting next_event or queues it. Handing out the
 * Close event releases the id, so a caller keeps pulling until then. State is shared through Impl,
 * which late callbacks hold only weakly.
 */
#include "net/websocket_client.hpp"

#include <deque>

#include "core/gobject_ptr.hpp"
#include "core/handle_table.hpp"
#include "core/messages.hpp"

namespace velko::net {

namespace {
// The libsoup macro combines several flags, which gives an integer in C++, so it has to be cast
// back to the enum.
constexpr auto kHttpUriFlags = static_cast<GUriFlags>(SOUP_HTTP_URI_FLAGS);
}

struct Socket {
  GObjectPtr<SoupWebsocketConnection> connection;
  std::deque<SocketEvent> events;
  // Set only while `events` is empty: next_event stores a waiter only when nothing is queued, and
  // push queues only when nobody waits. This keeps events in arrival order.
  Completion<SocketEvent> waiter;
  std::vector<gulong> handlers;
  bool closed = false;

  ~Socket() {
    // The handlers carry a raw pointer to this socket, so they must go before it does, as others
    // may still hold the connection. Members are destroyed after this body, so `connection` is
    // still valid here.
    for (gulong h : handlers) g_signal_handler_disconnect(connection.get(), h);
  }

  void push(SocketEvent event) {
    if (waiter) {
      // Moved out and cleared before the call, because the callback may ask for the next event at
      // once and store a new waiter. It may also release the socket, so no member is touched
      // afterwards.
      auto w = std::move(waiter);
      waiter = nullptr;
      w(Outcome<SocketEvent>::ok(std::move(event)));
      return;
    }
    events.push_back(std::move(event));
  }
};

struct WebSocketClient::Impl {
  // Held by reference: the HTTP client must outlive this object.
  HttpClient& http;
  HandleTable<std::shared_ptr<Socket>> sockets;
  // Handshakes still in flight. on_connected removes its own entry, and close_all cancels whatever
  // is left.
  std::vector<GObjectPtr<GCancellable>> connecting;
  explicit Impl(HttpClient& h) : http(h) {}
};

namespace {

// Context of one handshake, allocated in open and freed by on_connected, which libsoup calls on
// success, failure and cancellation alike.
struct OpenState {
  std::weak_ptr<WebSocketClient::Impl> client;
  GObjectPtr<GCancellable> cancellable;
  Completion<std::uint64_t> done;
};

void on_message(SoupWebsocketConnection*, gint type, GBytes* message, gpointer user_data) {
  auto* socket = static_cast<Socket*>(user_data);
  gsize size = 0;
  auto* data = static_cast<const char*>(g_bytes_get_data(message, &size));
  SocketEvent event;
  if (type == SOUP_WEBSOCKET_DATA_TEXT) {
    event.kind = SocketEvent::Kind::Text;
    event.text.assign(data, size);
  } else {
    event.kind = SocketEvent::Kind::Binary;
    event.data.assign(reinterpret_cast<const std::uint8_t*>(data),
                      reinterpret_cast<const std::uint8_t*>(data) + size);
  }
  socket->push(std::move(event));
}

void on_error(SoupWebsocketConnection*, GError* error, gpointer user_data) {
  auto* socket = static_cast<Socket*>(user_data);
  socket->push({SocketEvent::Kind::Error, error ? error->message : "websocket error", {}, 0});
}

void on_closed(SoupWebsocketConnection* connection, gpointer user_data) {
  auto* socket = static_cast<Socket*>(user_data);
  socket->closed = true;
  const char* reason = soup_websocket_connection_get_close_data(connection);
  int code = soup_websocket_connection_get_close_code(connection);
  // A code of 0 means that no close code is known; it is reported as 1006, the protocol's number
  // for a connection lost without a close frame. A real code such as 1000 passes unchanged.
  socket->push({SocketEvent::Kind::Close, reason ? reason : "", {}, code == 0 ? 1006 : code});
}

void on_connected(GObject* source, GAsyncResult* result, gpointer user_data) {
  std::unique_ptr<OpenState> state(static_cast<OpenState*>(user_data));
  GError* raw_error = nullptr;
  GObjectPtr<SoupWebsocketConnection> connection(
      soup_session_websocket_connect_finish(SOUP_SESSION(source), result, &raw_error));
  GErrorPtr error(raw_error);
  auto client = state->client.lock();
  // Entries are matched by the address of the cancellable, since several handshakes can be pending
  // at once.
  if (client)
    std::erase_if(client->connecting, [&](const auto& c) { return c.get() == state->cancellable.get(); });
  if (!connection) {
    bool cancelled = g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED);
    state->done(Outcome<std::uint64_t>::fail(cancelled
                                                 ? std::string(messages::kRequestCancelled)
                                                 : std::string(error ? error->message : "connect failed")));
    return;
  }
  if (!client) return;
  auto socket = std::make_shared<Socket>();
  socket->connection = std::move(connection);
  SoupWebsocketConnection* c = socket->connection.get();
  // Connected before the id is answered, so events that arrive ahead of the first next_event are
  // queued.
  socket->handlers.push_back(g_signal_connect(c, "message", G_CALLBACK(on_message), socket.get()));
  socket->handlers.push_back(g_signal_connect(c, "error", G_CALLBACK(on_error), socket.get()));
  socket->handlers.push_back(g_signal_connect(c, "closed", G_CALLBACK(on_closed), socket.get()));
  state->done(Outcome<std::uint64_t>::ok(client->sockets.insert(std::move(socket))));
}

}  // namespace

WebSocketClient::WebSocketClient(HttpClient& http) : impl_(std::make_shared<Impl>(http)) {}
WebSocketClient::~WebSocketClient() { close_all(); }

void WebSocketClient::open(const bridge::WsOpenCommand& command, Completion<std::uint64_t> done) {
  if (!impl_->http.allow_list().allows_websocket(command.url)) {
    done(Outcome<std::uint64_t>::fail(messages::scope_refused(command.url)));
    return;
  }
  auto http_url = websocket_handshake_url(command.url);
  // An address that cannot be turned into a handshake URL leaves `uri` null and gets the same
  // refusal as one outside the allow-list.
  GUriPtr uri(http_url ? g_uri_parse(http_url->c_str(), kHttpUriFlags, nullptr) : nullptr);
  if (!uri) {
    done(Outcome<std::uint64_t>::fail(messages::scope_refused(command.url)));
    return;
  }
  GObjectPtr<SoupMessage> message(soup_message_new_from_uri("GET", uri.get()));
  soup_message_set_first_party(message.get(), uri.get());
  soup_message_set_site_for_cookies(message.get(), uri.get());
  std::vector<char*> protocols;
  for (const auto& p : command.protocols) protocols.push_back(const_cast<char*>(p.c_str()));
  // libsoup expects a null-terminated array. The pointers borrow the strings of `command`.
  protocols.push_back(nullptr);

  auto* state = new OpenState{impl_, adopt(g_cancellable_new()), std::move(done)};
  // A second reference to the same cancellable: close_all cancels through this one while the
  // handshake state keeps its own.
  impl_->connecting.push_back(retain(state->cancellable.get()));
  soup_session_websocket_connect_async(impl_->http.session(), message.get(), nullptr,
                                       command.protocols.empty() ? nullptr : protocols.data(),
                                       G_PRIORITY_DEFAULT, state->cancellable.get(), on_connected, state);
}

void WebSocketClient::next_event(std::uint64_t id, Completion<SocketEvent> done) {
  auto* found = impl_->sockets.find(id);
  if (!found) {
    done(Outcome<SocketEvent>::fail(std::string(messages::kUnknownHandle)));
    return;
  }
  std::shared_ptr<Socket> socket = *found;
  if (socket->waiter) {
    done(Outcome<SocketEvent>::fail("already waiting for an event of this socket"));
    return;
  }
  if (socket->events.empty()) {
    socket->waiter = std::move(done);
    // Release the id once the close event has been handed out.
    auto client = std::weak_ptr<Impl>(impl_);
    auto inner = std::move(socket->waiter);
    // The wrapper holds the client weakly because the client owns the socket and the socket owns
    // the wrapper. The id is released before the inner callback runs, so a further next_event on
    // it fails as unknown.
    socket->waiter = [client, id, inner = std::move(inner)](Outcome<SocketEvent> event) {
      if (event.value && event.value->kind == SocketEvent::Kind::Close) {
        if (auto c = client.lock()) c->sockets.take(id);
      }
      inner(std::move(event));
    };
    return;
  }
  SocketEvent event = std::move(socket->events.front());
  socket->events.pop_front();
  // With a Text and a Close queued, the first call answers Text and keeps the id, the second
  // answers Close and releases it, and a third fails as unknown.
  if (event.kind == SocketEvent::Kind::Close) impl_->sockets.take(id);
  done(Outcome<SocketEvent>::ok(std::move(event)));
}

Outcome<bool> WebSocketClient::send(const bridge::WsSendCommand& command) {
  auto* found = impl_->sockets.find(command.id);
  if (!found) return Outcome<bool>::fail(std::string(messages::kUnknownHandle));
  SoupWebsocketConnection* c = (*found)->connection.get();
  if (soup_websocket_connection_get_state(c) != SOUP_WEBSOCKET_STATE_OPEN) {
    return Outcome<bool>::fail("socket is not open");
  }
  if (command.binary) {
    soup_websocket_connection_send_binary(c, command.data.data(), command.data.size());
  } else {
    soup_websocket_connection_send_text(c, command.text.c_str());
  }
  return Outcome<bool>::ok(true);
}

Outcome<bool> WebSocketClient::close(const bridge::WsCloseCommand& command) {
  auto* found = impl_->sockets.find(command.id);
  if (!found) return Outcome<bool>::fail(std::string(messages::kUnknownHandle));
  SoupWebsocketConnection* c = (*found)->connection.get();
  // Only starts the closing handshake; the id stays valid until the Close event is pulled. Closing
  // a socket that is no longer open also succeeds.
  if (soup_websocket_connection_get_state(c) == SOUP_WEBSOCKET_STATE_OPEN) {
    soup_websocket_connection_close(c, command.code,
                                    command.reason.empty() ? nullptr : command.reason.c_str());
  }
  return Outcome<bool>::ok(true);
}

void WebSocketClient::close_all() {
  for (auto& c : impl_->connecting) g_cancellable_cancel(c.get());
  impl_->connecting.clear();
  impl_->sockets.drain([](std::uint64_t, std::shared_ptr<Socket>& socket) {
    if (socket->waiter) {
      // A pending next_event gets a Close event with code 1001 here. The waiter is cleared first,
      // so a later "closed" signal cannot answer it twice.
      auto waiter = std::move(socket->waiter);
      socket->waiter = nullptr;
      waiter(Outcome<SocketEvent>::ok({SocketEvent::Kind::Close, "", {}, SOUP_WEBSOCKET_CLOSE_GOING_AWAY}));
    }
    SoupWebsocketConnection* c = socket->connection.get();
    if (soup_websocket_connection_get_state(c) == SOUP_WEBSOCKET_STATE_OPEN) {
      soup_websocket_connection_close(c, SOUP_WEBSOCKET_CLOSE_GOING_AWAY, nullptr);
    }
  });
}

std::size_t WebSocketClient::open_sockets() const { return impl_->sockets.size(); }

}  // namespace velko::net
