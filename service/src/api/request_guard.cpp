#include "api/request_guard.hpp"

#include <algorithm>

#include "api/app.hpp"
#include "auth/crypto.hpp"
#include "core/cookies.hpp"

namespace velko {

namespace {
constexpr long long kSessionSeconds = 30LL * 24 * 3600;
}

bool isForeignOrigin(const App& app, const Request& request) {
  if (!request.hasHeader("origin")) return false;
  const auto origin = request.header("origin");
  if (origin == app.originFor(request)) return false;
  if (!app.settings().publicOrigin.empty() && origin == app.settings().publicOrigin) return false;
  const auto& extra = app.settings().allowedOrigins;
  return std::find(extra.begin(), extra.end(), origin) == extra.end();
}

std::optional<Response> crossSiteRefusal(const App& app, const Request& request) {
  if (request.method == "GET" || request.method == "HEAD") return std::nullopt;
  if (request.header(kRequestMarkerHeader) != kRequestMarkerValue)
    return errorReply(403, codes::csrf, messages::csrfMissingMarker);
  if (isForeignOrigin(app, request)) return errorReply(403, codes::csrf, messages::foreignOrigin);
  if (request.hasHeader(kCsrfHeader)) {
    const auto cookies = parseCookies(request.header("cookie"));
    auto cookie = cookies.find(kCsrfCookie);
    const auto token = request.header(kCsrfHeader);
    if (cookie == cookies.end() || cookie->second.empty() ||
        !crypto::constantTimeEquals(cookie->second, token))
      return errorReply(403, codes::csrf, messages::csrfTokenMismatch);
  }
  return std::nullopt;
}

void startSession(Call& call, const std::string& userId) {
  auto& app = call.app;
  if (!call.sessionTokenHash.empty()) app.sessions.remove(call.sessionTokenHash);
  const auto token = crypto::randomHex(32);
  const auto csrf = crypto::randomHex(16);
  const auto now = app.now();
  call.sessionTokenHash = crypto::hashHex(token);
  app.sessions.create(call.sessionTokenHash, userId, now, now + kSessionSeconds * 1000);
  const bool secure = call.request.https;
  call.setCookies.push_back(formatSetCookie({kSessionCookie, token, true, secure, kSessionSeconds}));
  call.setCookies.push_back(formatSetCookie({kCsrfCookie, csrf, false, secure, kSessionSeconds}));
}

void endSession(Call& call) {
  if (!call.sessionTokenHash.empty()) call.app.sessions.remove(call.sessionTokenHash);
  call.sessionTokenHash.clear();
  const bool secure = call.request.https;
  call.setCookies.push_back(formatSetCookie({kSessionCookie, "", true, secure, 0}));
  call.setCookies.push_back(formatSetCookie({kCsrfCookie, "", false, secure, 0}));
}

}  // namespace velko
