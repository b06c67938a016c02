#pragma once
// Growing delays after failed log-ins, kept for each client address on each account and for each
// client address over all accounts. No delay is kept for an account alone, so a stranger's
// failures never hold up the owner signing in from another address.
#include <cstdint>
#include <string>

#include "core/settings.hpp"
#include "repo/attempt_repo.hpp"

namespace velko {

class LoginThrottle {
 public:
  LoginThrottle(AttemptRepo& attempts, LoginThrottleSettings limits) : attempts_(attempts), limits_(limits) {}

  // Seconds before a log-in from the address to the account is looked at; 0 when it may go ahead.
  std::int64_t waitSeconds(const std::string& address, const std::string& email, std::int64_t now) const;
  void failed(const std::string& address, const std::string& email, std::int64_t now) const;
  // A success forgets the failures of that address on that account.
  void succeeded(const std::string& address, const std::string& email) const;

 private:
  // Milliseconds to wait after the newest failure, when `failures` were counted and `free` of
  // them cost nothing: the first delay, doubled for each further failure, up to the longest.
  std::int64_t delayMs(int failures, int free) const;

  AttemptRepo& attempts_;
  LoginThrottleSettings limits_;
};

}  // namespace velko
