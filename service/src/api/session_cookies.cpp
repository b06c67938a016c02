/*
 * Gives the browser a random token and keeps only its hash, which names both the session row and
 * its sockets. Starting and ending each retire the call's current session first, then queue a pair
 * of cookies on the call.
 */
#include "api/session_cookies.hpp"

#include "auth/crypto.hpp"
#include "core/cookies.hpp"

namespace velko {

namespace {
constexpr long long kSessionSeconds = 30LL * 24 * 3600;
}

void SessionCookies::endSession(const std::string& tokenHash) const {
  if (tokenHash.empty()) return;
  sessions_.remove(tokenHash);
  hub_.closeSession(tokenHash);
}

void SessionCookies::start(Call& call, const std::string& userId) const {
  // Must come before the hash is overwritten below, or the old session could no longer be found to
  // end it.
  endSession(call.sessionTokenHash);
  const auto token = crypto::randomHex(32);
  const auto csrf = crypto::randomHex(16);
  const auto now = clock_();
  call.sessionTokenHash = crypto::hashHex(token);
  // The clock counts milliseconds and the cookies seconds, hence the factor: 2592000 s become
  // 2592000000 ms.
  sessions_.create(call.sessionTokenHash, userId, now, now + kSessionSeconds * 1000);
  const bool secure = call.request.https;
  call.setCookies.push_back(formatSetCookie({kSessionCookie, token, true, secure, kSessionSeconds}));
  call.setCookies.push_back(formatSetCookie({kCsrfCookie, csrf, false, secure, kSessionSeconds}));
}

void SessionCookies::end(Call& call) const {
  endSession(call.sessionTokenHash);
  // Leaves the call without a session, so a second end finds nothing to remove.
  call.sessionTokenHash.clear();
  const bool secure = call.request.https;
  call.setCookies.push_back(formatSetCookie({kSessionCookie, "", true, secure, 0}));
  call.setCookies.push_back(formatSetCookie({kCsrfCookie, "", false, secure, 0}));
}

}  // namespace velko
