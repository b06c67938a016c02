/*
 * Turns logged attempts into waiting times. An event is stored twice, once under the email and
 * once under the client, and a question takes the longer of the two waits, so both caps must have
 * room. Asking records nothing: the caller asks for the wait first and reports the mailed code or
 * wrong try afterwards.
 */
#include "auth/code_limits.hpp"

#include <algorithm>

namespace velko {

namespace {
constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;
constexpr const char* kSentToEmail = "code-sent-email";
constexpr const char* kSentForClient = "code-sent-client";
constexpr const char* kWrongForEmail = "code-wrong-email";
constexpr const char* kWrongFromClient = "code-wrong-client";
}  // namespace

std::int64_t CodeLimits::waitUnderCap(const char* kind, const std::string& subject, int cap,
                                      std::int64_t now) const {
  const auto tally = attempts_.since(kind, subject, now - kDayMs);
  // With a cap of 5, five attempts and the oldest 1500 ms short of leaving the day, the result is
  // (1500 + 999) / 1000 = 2 seconds. Rounding up avoids inviting a retry too early, and the floor
  // of 1 matters because 0 means "go ahead".
  if (tally.count < cap || !tally.oldest) return 0;
  // Only the oldest attempt leaving the day makes room; with several at once that is an estimate
  // from below, and the next request is told again.
  return std::max<std::int64_t>(1, (*tally.oldest + kDayMs - now + 999) / 1000);
}

void CodeLimits::record(const char* kind, const std::string& subject, std::int64_t now) const {
  // The cutoff equals the start of the window waitUnderCap reads; if it were later, attempts that
  // still count would be dropped.
  attempts_.forgetUntil(now - kDayMs);
  attempts_.record(kind, subject, now);
}

std::int64_t CodeLimits::sendWaitSeconds(const std::string& email, const std::string& client,
                                         std::int64_t now) const {
  return std::max(waitUnderCap(kSentToEmail, email, limits_.sendsPerEmail, now),
                  waitUnderCap(kSentForClient, client, limits_.sendsPerClient, now));
}

void CodeLimits::sent(const std::string& email, const std::string& client, std::int64_t now) const {
  record(kSentToEmail, email, now);
  record(kSentForClient, client, now);
}

std::int64_t CodeLimits::tryWaitSeconds(const std::string& email, const std::string& client,
                                        std::int64_t now) const {
  return std::max(waitUnderCap(kWrongForEmail, email, limits_.wrongPerEmail, now),
                  waitUnderCap(kWrongFromClient, client, limits_.wrongPerClient, now));
}

void CodeLimits::wrongTry(const std::string& email, const std::string& client, std::int64_t now) const {
  record(kWrongForEmail, email, now);
  record(kWrongFromClient, client, now);
}

}  // namespace velko
