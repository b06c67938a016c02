#pragma once
// How many frames a realtime connection may send: at most `limit` in each window of `windowMs`. A
// connection that goes over is closed. A listener's client sends a ping every 25 s and typing on
// change, and answers every message it receives with a delivery note: those notes are what the
// budget lets through beyond the limit, so a busy chat never closes the connection of a listener
// who only reads it. Nothing else earns allowance: not the pongs the connection is answered with,
// not the typing of others relayed to it, not a note for a message it was never sent.
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>

namespace velko {

class FrameBudget {
 public:
  static constexpr int kDefaultLimit = 100;
  static constexpr std::int64_t kDefaultWindowMs = 10000;
  // Messages awaiting their note at most; beyond it the oldest is forgotten (its note then counts).
  static constexpr std::size_t kMaxAwaitedNotes = 1000;

  explicit FrameBudget(int limit = kDefaultLimit, std::int64_t windowMs = kDefaultWindowMs)
      : limit_(limit), windowMs_(windowMs) {}

  // A message was sent to the connection: one delivery note for it may come free.
  void awaitNote(const std::string& messageId);

  // Counts one frame received at `nowMs`; false once the window's budget is spent. A delivery note
  // (`deliveredMessageId`) for a message the connection was sent and has not noted yet is free.
  bool take(std::int64_t nowMs, const std::optional<std::string>& deliveredMessageId = std::nullopt);

 private:
  void roll(std::int64_t nowMs);

  int limit_;
  std::int64_t windowMs_;
  std::int64_t windowStart_ = 0;
  int used_ = 0;
  std::set<std::string> awaited_;
  std::deque<std::string> awaitedOrder_;  // oldest first, to forget the oldest at the cap
};

}  // namespace velko
