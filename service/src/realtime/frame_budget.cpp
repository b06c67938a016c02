/*
 * Counts frames in fixed windows, while a set and a deque holding the same ids let one note per
 * sent message through uncounted.
 */
#include "realtime/frame_budget.hpp"

#include <algorithm>

namespace velko {

void FrameBudget::awaitNote(const std::string& messageId) {
  if (!awaited_.insert(messageId).second) return;
  awaitedOrder_.push_back(messageId);
  if (awaitedOrder_.size() <= kMaxAwaitedNotes) return;
  awaited_.erase(awaitedOrder_.front());
  awaitedOrder_.pop_front();
}

bool FrameBudget::take(std::int64_t nowMs, const std::optional<std::string>& deliveredMessageId) {
  if (deliveredMessageId && awaited_.erase(*deliveredMessageId) > 0) {
    awaitedOrder_.erase(std::find(awaitedOrder_.begin(), awaitedOrder_.end(), *deliveredMessageId));
    return true;
  }
  roll(nowMs);
  return ++used_ <= limit_;
}

void FrameBudget::roll(std::int64_t nowMs) {
  // A clock that steps back also opens a new window; otherwise the old count would last until time
  // caught up.
  if (nowMs - windowStart_ >= windowMs_ || nowMs < windowStart_) {
    windowStart_ = nowMs;
    used_ = 0;
  }
}

}  // namespace velko
