#include <deque>
#include <memory>

#include "api/app.hpp"
#include "core/json_parse.hpp"
#include "net/beast_common.hpp"
#include "realtime/frame_budget.hpp"
#include "realtime/hub.hpp"
#include "realtime/messaging_relay.hpp"

namespace velko::net {

namespace {

class WebSocketSession : public std::enable_shared_from_this<WebSocketSession>, public RealtimeSink {
 public:
  WebSocketSession(beast::tcp_stream stream, velko::App& app, std::string userId, std::string sessionKey,
                   ConnectionGauge::Slot slot)
      : ws_(std::move(stream)),
        app_(app),
        userId_(std::move(userId)),
        sessionKey_(std::move(sessionKey)),
        slot_(std::move(slot)) {}

  // An id of zero means the handshake never completed, so the hub has no entry to remove.
  ~WebSocketSession() override {
    if (connectionId_) app_.hub().detach(connectionId_);
  }

  void run(http::request<http::string_body> request) {
    // Frames are small and often come in twos (a typing stop, then the message): with Nagle's
    // algorithm the second waits for the listener's delayed acknowledgement of the first, about 40 ms.
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ignored);
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    ws_.read_message_max(kWebSocketMessageLimit);
    ws_.async_accept(request, [self = shared_from_this()](beast::error_code error) {
      if (error) return;
      self->connectionId_ = self->app_.hub().attach(self->userId_, self->sessionKey_, self->weak_from_this());
      self->read();
    });
  }

  void sendText(const std::string& text) override {
    asio::post(ws_.get_executor(), [self = shared_from_this(), text] { self->enqueue(text); });
  }

  void sendMessage(const std::string& text, const std::string& messageId) override {
    asio::post(ws_.get_executor(), [self = shared_from_this(), text, messageId] {
      if (self->enqueue(text)) self->budget_.awaitNote(messageId);
    });
  }

  void close() override {
    asio::post(ws_.get_executor(),
               [self = shared_from_this()] { self->closeWith(websocket::close_code::normal); });
  }

 private:
  // The sign-in session the socket was opened with is still live: not ended and not expired. Its
  // end closes the socket at once (SessionCookies); this check also catches an expiry, the next
  // time a frame comes in or goes out.
  bool sessionHolds() const { return app_.sessions.userFor(sessionKey_, app_.now()) == userId_; }

  void closeAfterSession() {
    if (closing_) return;
    app_.log("realtime: closed a connection of " + userId_ + " whose session has ended");
    closeWith(websocket::close_code::normal);
  }

  void closeWith(websocket::close_code code) {
    if (closing_) return;
    closing_ = true;
    ws_.async_close(code, [self = shared_from_this()](beast::error_code) {});
  }

  void read() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
      if (error) return;  // closed or failed: the session ends with its last reference
      if (!self->sessionHolds()) return self->closeAfterSession();
      const auto frame =
          self->ws_.got_text() ? parseJson(beast::buffers_to_string(self->buffer_.data())).value : Json();
      if (!self->budget_.take(self->app_.now(), deliveredMessageId(frame))) return self->closeAsAbusive();
      if (auto reply = self->app_.hub().answerParsedFrame(self->userId_, frame)) self->sendText(*reply);
      self->buffer_.consume(self->buffer_.size());
      self->read();
    });
  }

  void closeAsAbusive() {
    app_.log("realtime: closed a connection of " + userId_ + " that sent too many frames");
    closeWith(websocket::close_code::policy_error);
  }

  // Queues a frame for writing; false (and the socket closes) once its session is over.
  bool enqueue(const std::string& text) {
    if (!sessionHolds()) {
      closeAfterSession();
      return false;
    }
    outgoing_.push_back(text);
    if (outgoing_.size() == 1) writeNext();
    return true;
  }

  void writeNext() {
    if (closing_) return;
    ws_.text(true);
    ws_.async_write(asio::buffer(outgoing_.front()),
                    [self = shared_from_this()](beast::error_code error, std::size_t) {
                      if (error) return;
                      // The write's buffer points into this string, so it must stay queued until
                      // the write has finished.
                      self->outgoing_.pop_front();
                      if (!self->outgoing_.empty()) self->writeNext();
                    });
  }

  websocket::stream<beast::tcp_stream> ws_;
  beast::flat_buffer buffer_;
  velko::App& app_;
  std::string userId_;
  std::string sessionKey_;
  RealtimeHub::ConnectionId connectionId_ = 0;
  std::deque<std::string> outgoing_;
  bool closing_ = false;
  ConnectionGauge::Slot slot_;
  FrameBudget budget_;
};

}  // namespace

void startWebSocketSession(beast::tcp_stream stream, http::request<http::string_body> request,
                           velko::App& app, std::string userId, std::string sessionKey,
                           ConnectionGauge::Slot slot) {
  std::make_shared<WebSocketSession>(std::move(stream), app, std::move(userId), std::move(sessionKey),
                                     std::move(slot))
      ->run(std::move(request));
}

}  // namespace velko::net
