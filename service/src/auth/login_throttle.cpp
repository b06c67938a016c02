/*
 * Computes how long a log-in must wait from the failures of the last 24 hours, counted once for
 * the address on one account and once for the address alone. The caller asks waitSeconds before
 * checking a password, then reports the outcome through failed or succeeded; the later of the two
 * end times wins.
 */
#include "auth/login_throttle.hpp"

#include <algorithm>

namespace velko {

namespace {
constexpr std::int64_t kRememberedMs = 24LL * 3600 * 1000;
constexpr const char* kOnAccount = "login-account";
constexpr const char* kFromAddress = "login-address";

std::string accountSubject(const std::string& address, const std::string& email) {
  return address + " " + email;
}

std::int64_t wholeSecondsUntil(std::int64_t until, std::int64_t now) {
  return until <= now ? 0 : (until - now + 999) / 1000;
}
}  // namespace

// With 5 free failures, a first delay of 2 seconds and a longest of 60, the fifth failure costs 2
// seconds, the sixth 4, the seventh 8, and the tenth 60 instead of 64.
std::int64_t LoginThrottle::delayMs(int failures, int free) const {
  if (failures < free) return 0;
  const std::int64_t longest = static_cast<std::int64_t>(limits_.longestDelaySeconds) * 1000;
  const int doublings = failures - free;
  // Keeps the shift count below 40 however many failures pile up.
  if (doublings >= 40) return longest;
  return std::min(static_cast<std::int64_t>(limits_.firstDelaySeconds) * 1000 << doublings, longest);
}

std::int64_t LoginThrottle::waitSeconds(const std::string& address, const std::string& email,
                                        std::int64_t now) const {
  const auto since = now - kRememberedMs;
  const auto onAccount = attempts_.since(kOnAccount, accountSubject(address, email), since);
  const auto fromAddress = attempts_.since(kFromAddress, address, since);
  // Stays 0 when neither tally has a failure, which wholeSecondsUntil turns into no wait.
  std::int64_t until = 0;
  if (onAccount.newest)
    until = std::max(until, *onAccount.newest + delayMs(onAccount.count, limits_.freeFailures));
  if (fromAddress.newest)
    until = std::max(until, *fromAddress.newest + delayMs(fromAddress.count, limits_.freeAddressFailures));
  return wholeSecondsUntil(until, now);
}

void LoginThrottle::failed(const std::string& address, const std::string& email, std::int64_t now) const {
  attempts_.forgetUntil(now - kRememberedMs);
  attempts_.record(kOnAccount, accountSubject(address, email), now);
  attempts_.record(kFromAddress, address, now);
}

void LoginThrottle::succeeded(const std::string& address, const std::string& email) const {
  // The tally of the address alone stays, so signing in to one account does not wipe out failures
  // on others.
  attempts_.clear(kOnAccount, accountSubject(address, email));
}

}  // namespace velko
