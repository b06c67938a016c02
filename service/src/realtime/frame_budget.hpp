#pragma once
// How many frames a realtime connection may send: at most `limit` in each window of `windowMs`.
// A connection that goes over is closed; a listener's client sends far fewer (a ping every
// 25 s, typing on change, one delivery note per message received).
#include <cstdint>

namespace velko {

class FrameBudget {
 public:
  static constexpr int kDefaultLimit = 100;
  static constexpr std::int64_t kDefaultWindowMs = 10000;

  explicit FrameBudget(int limit = kDefaultLimit, std::int64_t windowMs = kDefaultWindowMs)
      : limit_(limit), windowMs_(windowMs) {}

  // Counts one frame at `nowMs`; false once the window's budget is spent.
  bool take(std::int64_t nowMs) {
    if (nowMs - windowStart_ >= windowMs_ || nowMs < windowStart_) {
      windowStart_ = nowMs;
      used_ = 0;
    }
    return ++used_ <= limit_;
  }

 private:
  int limit_;
  std::int64_t windowMs_;
  std::int64_t windowStart_ = 0;
  int used_ = 0;
};

}  // namespace velko
