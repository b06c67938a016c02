#include "loopback_server.hpp"

#include <stdexcept>

namespace velko::testing {

namespace {

// Binds a listener to a free loopback port and returns the port.
int listen_on_loopback(GSocketListener* listener) {
  GError* error = nullptr;
  GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
  // Port 0 asks the system for a free port; the real number comes back through effective.
  GSocketAddress* address = g_inet_socket_address_new(loopback, 0);
  GSocketAddress* effective = nullptr;
  bool ok = g_socket_listener_add_address(listener, address, G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_TCP,
                                          nullptr, &effective, &error);
  g_object_unref(address);
  g_object_unref(loopback);
  if (!ok) throw std::runtime_error(error->message);
  int port = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(effective));
  g_object_unref(effective);
  return port;
}

}  // namespace

// Turns the default main context until done() holds or limit_ms has passed, and returns whether it
// holds. The timer also wakes the blocking iteration, so the wait ends even when no other event
// arrives.
bool spin_until(const std::function<bool()>& done, int limit_ms) {
  bool expired = false;
  guint timer = g_timeout_add(
      limit_ms,
      [](gpointer flag) {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_REMOVE;
      },
      &expired);
  while (!done() && !expired) g_main_context_iteration(nullptr, TRUE);
  // An expired timer has removed itself, so its id must not be removed again. A live one must go
  // now, because it points at a local variable.
  if (!expired) g_source_remove(timer);
  // Asked once more, so a condition that came true in the same turn as the expiry still counts.
  return done();
}

LoopbackServer::LoopbackServer() : server_(soup_server_new(nullptr, nullptr)) {
  // The null path makes dispatch the fallback for every path without a handler of its own. It
  // receives this as a bare pointer, so the object must stay at its address while the server runs.
  soup_server_add_handler(server_, nullptr, &LoopbackServer::dispatch, this, nullptr);
  GError* error = nullptr;
  GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
  GSocketAddress* address = g_inet_socket_address_new(loopback, 0);
  if (!soup_server_listen(server_, address, static_cast<SoupServerListenOptions>(0), &error)) {
    throw std::runtime_error(error->message);
  }
  g_object_unref(address);
  g_object_unref(loopback);
  // The address asked for port 0, so the port in use is read back from the server's own URI.
  GSList* uris = soup_server_get_uris(server_);
  port_ = g_uri_get_port(static_cast<GUri*>(uris->data));
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
}

LoopbackServer::~LoopbackServer() {
  // Stops listening and drops open connections before the reference is released.
  soup_server_disconnect(server_);
  g_object_unref(server_);
}

// A second call for the same path replaces the first handler.
void LoopbackServer::on(const std::string& path, Handler handler) { handlers_[path] = std::move(handler); }

void LoopbackServer::on_websocket(const std::string& path) {
  soup_server_add_websocket_handler(
      server_, path.c_str(), nullptr, nullptr,
      [](SoupServer*, SoupServerMessage*, const char*, SoupWebsocketConnection* connection, gpointer) {
        // libsoup gives up its own reference after this callback, so this one keeps the connection
        // alive until the "closed" handler below releases it.
        g_object_ref(connection);
        g_signal_connect(connection, "message",
                         G_CALLBACK(+[](SoupWebsocketConnection* c, gint type, GBytes* message, gpointer) {
                           if (type != SOUP_WEBSOCKET_DATA_TEXT) return;
                           gsize size = 0;
                           std::string text(static_cast<const char*>(g_bytes_get_data(message, &size)), 0);
                           // The explicit size matters because the bytes need not end with a NUL.
                           // "hi" is answered with "echo:hi", while the exact text "close" ends
                           // the connection with code 4001.
                           text.assign(static_cast<const char*>(g_bytes_get_data(message, &size)), size);
                           if (text == "close") {
                             soup_websocket_connection_close(c, 4001, "asked to close");
                             return;
                           }
                           soup_websocket_connection_send_text(c, ("echo:" + text).c_str());
                         }),
                         nullptr);
        g_signal_connect(connection, "closed",
                         G_CALLBACK(+[](SoupWebsocketConnection* c, gpointer) { g_object_unref(c); }),
                         nullptr);
      },
      nullptr, nullptr);
}

std::string LoopbackServer::origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

void LoopbackServer::dispatch(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*,
                              gpointer self) {
  auto* server = static_cast<LoopbackServer*>(self);
  // Counted before the lookup, so requests that get a 404 or a paused handler are included.
  server->requests_ += 1;
  auto it = server->handlers_.find(path);
  if (it == server->handlers_.end()) {
    soup_server_message_set_status(msg, 404, nullptr);
    return;
  }
  it->second(msg, path);
}

ConnectionCounter::ConnectionCounter() : service_(g_socket_service_new()) {
  port_ = listen_on_loopback(G_SOCKET_LISTENER(service_));
  // The handler gets the address of connections_ and only counts. It keeps no reference to the
  // connection, so GLib closes it afterwards.
  g_signal_connect(service_, "incoming",
                   G_CALLBACK(+[](GSocketService*, GSocketConnection*, GObject*, gpointer counter) {
                     *static_cast<int*>(counter) += 1;
                     return FALSE;
                   }),
                   &connections_);
  g_socket_service_start(service_);
}

ConnectionCounter::~ConnectionCounter() {
  // Stopping ends the accepting; closing the listener then frees the port.
  g_socket_service_stop(service_);
  g_socket_listener_close(G_SOCKET_LISTENER(service_));
  g_object_unref(service_);
}

std::string ConnectionCounter::origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

CannedResponder::CannedResponder(std::string answer)
    : answer_(std::move(answer)), service_(g_threaded_socket_service_new(2)) {
  port_ = listen_on_loopback(G_SOCKET_LISTENER(service_));
  g_signal_connect(service_, "run", G_CALLBACK(&CannedResponder::serve), this);
  g_socket_service_start(service_);
}

CannedResponder::~CannedResponder() {
  g_socket_service_stop(service_);
  g_socket_listener_close(G_SOCKET_LISTENER(service_));
  g_object_unref(service_);
}

std::string CannedResponder::origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

gboolean CannedResponder::serve(GThreadedSocketService*, GSocketConnection* connection, GObject*,
                                gpointer self) {
  // Runs on the service's own thread, so blocking reads do not stall the client's loop.
  GInputStream* in = g_io_stream_get_input_stream(G_IO_STREAM(connection));
  std::string head;
  char byte = 0;
  // Reads single bytes to stop exactly at the blank line that ends the request head. A peer that
  // leaves early ends the loop too.
  while (head.find("\r\n\r\n") == std::string::npos &&
         g_input_stream_read(in, &byte, 1, nullptr, nullptr) == 1) {
    head.push_back(byte);
  }
  // Used from a worker thread without a lock, which holds because answer_ is set before the
  // service starts and not changed here afterwards.
  const std::string& answer = static_cast<CannedResponder*>(self)->answer_;
  GOutputStream* out = g_io_stream_get_output_stream(G_IO_STREAM(connection));
  g_output_stream_write_all(out, answer.data(), answer.size(), nullptr, nullptr, nullptr);
  // Closing at once is what cuts a short body off, and what marks the end of one sent without a
  // length.
  g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
  return TRUE;
}

// State shared by the responder and its connection threads. It is held by shared_ptr, so a thread
// still serving can finish after the responder is gone.
struct PacedResponder::Plan {
  std::vector<std::string> pieces;
  int gap_ms = 0;
  GCancellable* stop = g_cancellable_new();
  ~Plan() { g_object_unref(stop); }
};

PacedResponder::PacedResponder(std::vector<std::string> pieces, int gap_ms)
    : plan_(std::make_shared<Plan>()), service_(g_threaded_socket_service_new(2)) {
  plan_->pieces = std::move(pieces);
  plan_->gap_ms = gap_ms;
  port_ = listen_on_loopback(G_SOCKET_LISTENER(service_));
  // The signal handler owns its own heap copy of the shared_ptr, which the closure's notifier
  // deletes when the handler is dropped.
  g_signal_connect_data(
      service_, "run", G_CALLBACK(&PacedResponder::serve), new std::shared_ptr<Plan>(plan_),
      [](gpointer plan, GClosure*) { delete static_cast<std::shared_ptr<Plan>*>(plan); }, G_CONNECT_DEFAULT);
  g_socket_service_start(service_);
}

PacedResponder::~PacedResponder() {
  // Cancelled first, so that a worker blocked in a read or write wakes and ends.
  g_cancellable_cancel(plan_->stop);
  g_socket_service_stop(service_);
  g_socket_listener_close(G_SOCKET_LISTENER(service_));
  g_object_unref(service_);
}

std::string PacedResponder::origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

gboolean PacedResponder::serve(GThreadedSocketService*, GSocketConnection* connection, GObject*,
                               gpointer shared) {
  // Copied at the start, so this thread's hold on the plan does not depend on the signal handler's
  // copy.
  const std::shared_ptr<Plan> plan = *static_cast<std::shared_ptr<Plan>*>(shared);
  GInputStream* in = g_io_stream_get_input_stream(G_IO_STREAM(connection));
  std::string head;
  char byte = 0;
  while (head.find("\r\n\r\n") == std::string::npos &&
         g_input_stream_read(in, &byte, 1, plan->stop, nullptr) == 1)
    head.push_back(byte);
  GOutputStream* out = g_io_stream_get_output_stream(G_IO_STREAM(connection));
  bool first = true;
  for (const auto& piece : plan->pieces) {
    // No pause precedes the first piece, so eleven pieces with a gap of 60 make ten pauses of
    // 60000 microseconds.
    if (!first) g_usleep(static_cast<gulong>(plan->gap_ms) * 1000);
    first = false;
    // The sleep does not react to the cancel, so it is checked after each pause, before more is
    // written.
    if (g_cancellable_is_cancelled(plan->stop) ||
        !g_output_stream_write_all(out, piece.data(), piece.size(), nullptr, plan->stop, nullptr))
      break;
  }
  // Held until the client closes it (a read then ends) or the responder goes.
  while (g_input_stream_read(in, &byte, 1, plan->stop, nullptr) > 0) {
  }
  g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
  return TRUE;
}

}  // namespace velko::testing
