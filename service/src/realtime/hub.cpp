/*
 * Keeps connections in a map under one mutex and holds each sink weakly, so the registry does not
 * keep a connection alive. Sending and closing first collect the matching sinks as shared pointers
 * under the lock, then call them once it is released. A sink may therefore call back into the hub,
 * as a websocket session does when its destructor detaches, without deadlocking. Client frames
 * take another path: a ping is answered here, the rest go to the handler with no lock held.
 */
#include "realtime/hub.hpp"

#include <nlohmann/json.hpp>
#include <vector>

#include "core/json_parse.hpp"

namespace velko {

RealtimeHub::ConnectionId RealtimeHub::attach(const std::string& userId, const std::string& sessionKey,
                                              std::weak_ptr<RealtimeSink> sink) {
  std::lock_guard lock(mutex_);
  // Ids start at 1, so a websocket session can use 0 for not attached.
  const auto id = nextId_++;
  connections_.emplace(id, Entry{userId, sessionKey, std::move(sink)});
  return id;
}

void RealtimeHub::detach(ConnectionId id) {
  std::lock_guard lock(mutex_);
  connections_.erase(id);
}

namespace {
// A template because Entry is private to the hub and cannot be named here. The caller must hold
// the mutex. Sinks that have expired but are not yet detached are skipped.
template <class Map>
std::vector<std::shared_ptr<RealtimeSink>> liveSinks(const Map& connections, const std::string& userId) {
  std::vector<std::shared_ptr<RealtimeSink>> sinks;
  for (const auto& [id, entry] : connections)
    if (entry.userId == userId)
      if (auto sink = entry.sink.lock()) sinks.push_back(std::move(sink));
  return sinks;
}
}  // namespace

int RealtimeHub::fanOut(const std::string& userId, const std::function<void(RealtimeSink&)>& send) {
  std::vector<std::shared_ptr<RealtimeSink>> sinks;
  {
    std::lock_guard lock(mutex_);
    sinks = liveSinks(connections_, userId);
  }
  for (auto& sink : sinks) send(*sink);
  // Counts sinks called, not frames written: a websocket session only posts the frame to its
  // executor.
  return static_cast<int>(sinks.size());
}

int RealtimeHub::sendToUser(const std::string& userId, const std::string& text) {
  return fanOut(userId, [&text](RealtimeSink& sink) { sink.sendText(text); });
}

int RealtimeHub::sendMessageToUser(const std::string& userId, const std::string& text,
                                   const std::string& messageId) {
  return fanOut(userId, [&](RealtimeSink& sink) { sink.sendMessage(text, messageId); });
}

void RealtimeHub::closeUser(const std::string& userId) {
  fanOut(userId, [](RealtimeSink& sink) { sink.close(); });
}

void RealtimeHub::closeSession(const std::string& sessionKey) {
  std::vector<std::shared_ptr<RealtimeSink>> sinks;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [id, entry] : connections_)
      if (entry.sessionKey == sessionKey)
        if (auto sink = entry.sink.lock()) sinks.push_back(std::move(sink));
  }
  for (auto& sink : sinks) sink->close();
}

std::size_t RealtimeHub::connectionCount(const std::string& userId) const {
  std::lock_guard lock(mutex_);
  return liveSinks(connections_, userId).size();
}

std::optional<std::string> RealtimeHub::answerClientFrame(const std::string& userId,
                                                          const std::string& text) {
  return answerParsedFrame(userId, parseJson(text).value);
}

std::optional<std::string> RealtimeHub::answerParsedFrame(const std::string& userId,
                                                          const nlohmann::json& frame) {
  if (!frame.is_object()) return std::nullopt;
  const auto type = frame.find("type");
  if (type == frame.end() || !type->is_string()) return std::nullopt;
  if (*type == "ping") {
    nlohmann::json pong{{"type", "pong"}};
    // A ts that is not a number is left out, so {"type":"ping","ts":"x"} gets a bare pong.
    if (auto ts = frame.find("ts"); ts != frame.end() && ts->is_number()) pong["ts"] = *ts;
    return pong.dump();
  }
  if (clientFrameHandler_) clientFrameHandler_(userId, frame);
  return std::nullopt;
}

}  // namespace velko
