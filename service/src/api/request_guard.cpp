/*
 * Decides whether a state-changing request may go on, refusing with 403 at the first rule it
 * breaks. GET and HEAD pass at once, so handlers behind those methods must not change state.
 */
#include "api/request_guard.hpp"

#include "auth/crypto.hpp"
#include "core/cookies.hpp"
#include "core/envelope.hpp"

namespace velko {

std::optional<Response> crossSiteRefusal(const HostRules& hosts, const Request& request) {
  if (request.method == "GET" || request.method == "HEAD") return std::nullopt;
  if (request.header(kRequestMarkerHeader) != kRequestMarkerValue)
    return errorReply(403, codes::csrf, messages::csrfMissingMarker);
  if (hosts.isForeignOrigin(request)) return errorReply(403, codes::csrf, messages::foreignOrigin);
  if (request.hasHeader(kCsrfHeader)) {
    const auto cookies = parseCookies(request.header("cookie"));
    auto cookie = cookies.find(kCsrfCookie);
    const auto token = request.header(kCsrfHeader);
    // A missing or empty cookie is refused before the comparison, so an empty header can't match
    // an empty cookie.
    if (cookie == cookies.end() || cookie->second.empty() ||
        !crypto::constantTimeEquals(cookie->second, token))
      return errorReply(403, codes::csrf, messages::csrfTokenMismatch);
  }
  return std::nullopt;
}

}  // namespace velko
