#pragma once
// Per-user registry of open realtime connections: fan-out of frames to every connection
// of a user, and the answers to frames that clients send.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace velko {

class RealtimeSink {
 public:
  virtual ~RealtimeSink() = default;
  virtual void sendText(const std::string& text) = 0;
  // A new message, which the receiving client answers with a delivery note for `messageId`.
  virtual void sendMessage(const std::string& text, const std::string& messageId) {
    (void)messageId;
    sendText(text);
  }
  virtual void close() = 0;
};

class RealtimeHub {
 public:
  using ConnectionId = std::uint64_t;
  // Receives every well-formed client frame other than ping (a JSON object with a text `type`).
  using ClientFrameHandler = std::function<void(const std::string& userId, const nlohmann::json& frame)>;

  ConnectionId attach(const std::string& userId, const std::string& sessionKey,
                      std::weak_ptr<RealtimeSink> sink);
  void detach(ConnectionId id);
  // Sends the text to every live connection of the user; returns how many got it.
  int sendToUser(const std::string& userId, const std::string& text);
  // The same for a frame that carries a new message (see RealtimeSink::sendMessage).
  int sendMessageToUser(const std::string& userId, const std::string& text, const std::string& messageId);
  // Closes every connection of the user (after log-out or account deletion).
  void closeUser(const std::string& userId);
  // Closes the connections opened with one session (after that session logs out).
  void closeSession(const std::string& sessionKey);
  std::size_t connectionCount(const std::string& userId) const;

  void onClientFrame(ClientFrameHandler handler) { clientFrameHandler_ = std::move(handler); }

  // The reply to a client frame, if any: {"type":"ping","ts":n} is answered with
  // {"type":"pong","ts":n}. Other well-formed frames go to the client frame handler;
  // malformed frames are dropped.
  std::optional<std::string> answerClientFrame(const std::string& userId, const std::string& text);
  // The same for a frame already parsed.
  std::optional<std::string> answerParsedFrame(const std::string& userId, const nlohmann::json& frame);

 private:
  int fanOut(const std::string& userId, const std::function<void(RealtimeSink&)>& send);

  struct Entry {
    std::string userId;
    std::string sessionKey;
    std::weak_ptr<RealtimeSink> sink;
  };
  mutable std::mutex mutex_;
  ConnectionId nextId_ = 1;
  std::map<ConnectionId, Entry> connections_;
  ClientFrameHandler clientFrameHandler_;
};

}  // namespace velko
