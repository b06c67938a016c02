#pragma once
// How many frames a realtime connection may send: at most `limit` in each window of `windowMs`, plus
// one for every frame the connection was sent in that window. A connection that goes over is
// closed. A listener's client sends a ping every 25 s and typing on change, and answers every
// message it receives with a delivery note: those answers are paid for by what it received, so a
// busy chat never closes the connection of a listener who only reads it.
#include <cstdint>

namespace velko {

class FrameBudget {
 public:
  static constexpr int kDefaultLimit = 100;
  static constexpr std::int64_t kDefaultWindowMs = 10000;

  explicit FrameBudget(int limit = kDefaultLimit, std::int64_t windowMs = kDefaultWindowMs)
      : limit_(limit), windowMs_(windowMs) {}

  // Counts one frame received at `nowMs`; false once the window's budget is spent.
  bool take(std::int64_t nowMs) {
    roll(nowMs);
    return ++used_ <= limit_ + granted_;
  }

  // Counts one frame sent to the connection at `nowMs`: it may answer it within the window.
  void grant(std::int64_t nowMs) {
    roll(nowMs);
    ++granted_;
  }

 private:
  void roll(std::int64_t nowMs) {
    if (nowMs - windowStart_ >= windowMs_ || nowMs < windowStart_) {
      windowStart_ = nowMs;
      used_ = 0;
      granted_ = 0;
    }
  }

  int limit_;
  std::int64_t windowMs_;
  std::int64_t windowStart_ = 0;
  int used_ = 0;
  int granted_ = 0;
};

}  // namespace velko
