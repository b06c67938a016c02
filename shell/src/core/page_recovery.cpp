/*
 * Spaces granted reloads at least ten seconds apart; refusals don't restart the wait.
 */
#include "core/page_recovery.hpp"

namespace velko {

bool PageRecovery::should_reload(Clock::time_point now) {
  if (last_reload_ && now - *last_reload_ < kQuietPeriod) return false;
  last_reload_ = now;
  return true;
}

}  // namespace velko
