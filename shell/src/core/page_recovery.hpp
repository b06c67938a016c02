#pragma once
// When the web process behind the window dies, the window loads the interface again instead of
// staying blank, but not over and over: a page that dies again soon after its reload stays down.
#include <chrono>
#include <optional>

namespace velko {

class PageRecovery {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds kQuietPeriod{10};

  // Whether to reload after a death at `now`; a yes counts as a reload.
  bool should_reload(Clock::time_point now);

 private:
  std::optional<Clock::time_point> last_reload_;
};

}  // namespace velko
