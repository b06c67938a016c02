// Email verification: six-digit codes from the CSPRNG, stored as keyed hashes, single use,
// valid for 10 minutes, one send per cooldown, at most 5 wrong tries per code, and daily caps on
// codes mailed and wrong codes tried.
#include "api/verify_handlers.hpp"

#include <cctype>

#include "api/json_body.hpp"
#include "auth/crypto.hpp"
#include "auth/validation.hpp"
#include "core/time_format.hpp"

namespace velko {

namespace {
constexpr std::int64_t kCodeLifetimeMs = 10 * 60 * 1000;
constexpr int kCooldownSeconds = 45;
constexpr int kMaxWrongTries = 5;

// Mixing in the user id gives the same code a different hash for each user. Sending and confirming
// must both go through here, or the hashes would never match.
std::string codeHash(const VerifyArea& area, const std::string& userId, const std::string& code) {
  return crypto::hashHex(userId + ":" + code, area.codeKey);
}

bool isSixDigits(const std::string& text) {
  if (text.size() != 6) return false;
  // Unsigned, because isdigit is undefined for the negative values a plain char can have.
  for (unsigned char c : text)
    if (!std::isdigit(c)) return false;
  return true;
}

Response sendCode(const VerifyArea& area, Call& call) {
  const auto& user = call.currentUser();
  if (user.emailVerified) return okReply(Json{{"sent", false}, {"alreadyVerified", true}});

  const auto now = area.clock();
  if (auto last = area.codes.lastIssuedAt(user.id); last && now - *last < kCooldownSeconds * 1000LL) {
    // Rounds up to whole seconds, so that a client waiting that long is not refused again. If the
    // last code went out 10500 ms ago, 34500 ms remain and the reply says 35, not 34.
    const auto waitSeconds = (kCooldownSeconds * 1000LL - (now - *last) + 999) / 1000;
    throw ApiFailure(429, codes::verifyCooldown, messages::verifyCooldown,
                     Json{{"retryAfterSeconds", waitSeconds}});
  }
  const auto& client = call.request.remoteAddress;
  if (const auto wait = area.limits.sendWaitSeconds(user.email, client, now))
    throw ApiFailure(429, codes::rateLimited, messages::tooManyCodes, Json{{"retryAfterSeconds", wait}});

  // The plain code goes only to the mail; the repository gets its hash.
  const auto code = crypto::sixDigitCode();
  db::Transaction transaction(area.db);
  area.codes.issue(user.id, codeHash(area, user.id, code), now, now + kCodeLifetimeMs);
  // Mailing sits before the commit, so if it throws, the commit is not reached and the new code is
  // not kept.
  area.mail.sendVerification(user.email, code);
  area.limits.sent(user.email, client, now);
  transaction.commit();
  return okReply(Json{{"sent", true},
                      {"alreadyVerified", false},
                      {"expiresAt", isoUtc(now + kCodeLifetimeMs)},
                      {"cooldownSeconds", kCooldownSeconds}});
}

Response confirmCode(const VerifyArea& area, Call& call) {
  const auto& user = call.currentUser();
  const auto json = body::object(call.request);
  const auto code = rules::trim(body::requiredString(json, "code"));
  if (user.emailVerified) return okReply(Json{{"verified", true}, {"alreadyVerified", true}});
  // Malformed input is turned away before anything is counted, so a mistyped length costs no try.
  if (!isSixDigits(code)) throw ApiFailure(400, codes::verifyInvalidCode, messages::verifyInvalidCode);
  // Past the day's wrong tries even the right code waits, so guessing gains nothing.
  const auto& client = call.request.remoteAddress;
  if (const auto wait = area.limits.tryWaitSeconds(user.email, client, area.clock()))
    throw ApiFailure(429, codes::rateLimited, messages::tooManyWrongCodes, Json{{"retryAfterSeconds", wait}});

  auto open = area.codes.newestOpen(user.id);
  // No code and an expired code get the same answer; a code is already expired at the exact
  // millisecond of expiresAt.
  if (!open || open->expiresAt <= area.clock())
    throw ApiFailure(400, codes::verifyCodeExpired, messages::verifyCodeExpired);
  // Checked before the comparison, so a used-up code stays refused even when the right digits
  // arrive.
  if (open->attempts >= kMaxWrongTries)
    throw ApiFailure(429, codes::verifyTooManyAttempts, messages::verifyTooManyAttempts);

  // Takes the same time wherever the hashes differ, so timing tells nothing about how close a
  // guess was.
  if (!crypto::constantTimeEquals(open->codeHash, codeHash(area, user.id, code))) {
    // Recorded outside any transaction opened here and before the throws below, so the refusal
    // does not undo the count.
    const int attempts = area.codes.recordFailedAttempt(open->id);
    area.limits.wrongTry(user.email, client, area.clock());
    // At a count of 5 the caller is told to stop. Below that the rest is reported: a count of 2
    // leaves 3, so attemptsLeft is never 0.
    if (attempts >= kMaxWrongTries)
      throw ApiFailure(429, codes::verifyTooManyAttempts, messages::verifyTooManyAttempts);
    throw ApiFailure(400, codes::verifyInvalidCode, messages::verifyInvalidCode,
                     Json{{"attemptsLeft", kMaxWrongTries - attempts}});
  }

  // One transaction for both writes, so a code is not spent without the email becoming verified.
  db::Transaction transaction(area.db);
  area.codes.consume(open->id);
  area.users.setEmailVerified(user.id, true);
  transaction.commit();
  return okReply(Json{{"verified", true}, {"alreadyVerified", false}});
}
}  // namespace

// Both routes ask for SignedIn rather than Verified access, since their callers have yet to
// verify.
void addVerifyRoutes(Routes& routes, const VerifyArea& area) {
  routes.add("POST", "/api/email/verify/send", {Access::SignedIn, true, withDeps(area, sendCode)});
  routes.add("POST", "/api/email/verify/confirm", {Access::SignedIn, true, withDeps(area, confirmCode)});
}

}  // namespace velko
