#pragma once
// How far a producer may run ahead of its consumer: at most `window` bytes handed on and not
// yet taken. The consumer reports the running total it has taken; a producer that found no room
// leaves one waiter, which is woken once, when room opens again.
#include <cstdint>
#include <functional>

namespace velko {

class ReadWindow {
 public:
  explicit ReadWindow(std::uint64_t window) : window_(window) {}

  // Bytes that may be handed on now; 0 means wait for the consumer.
  std::uint64_t room() const { return outstanding() >= window_ ? 0 : window_ - outstanding(); }
  std::uint64_t outstanding() const { return handed_ - taken_; }
  std::uint64_t window() const { return window_; }

  void handed(std::uint64_t bytes) { handed_ += bytes; }

  // A total that goes back is stale (reports may cross) and one past what was handed is
  // impossible: the first is ignored, the second counts as everything handed. Returns whether
  // a waiter was woken.
  bool taken(std::uint64_t total);

  // Replaces any earlier waiter.
  void wait_for_room(std::function<void()> wake) { waiter_ = std::move(wake); }
  void forget_waiter() { waiter_ = nullptr; }
  bool has_waiter() const { return static_cast<bool>(waiter_); }

 private:
  std::uint64_t window_;
  std::uint64_t handed_ = 0;
  std::uint64_t taken_ = 0;
  std::function<void()> waiter_;
};

}  // namespace velko
