/*
 * Decides whether a request may become a realtime connection. The checks run in order and the
 * first to fail sets the refusal: a wrong host on an unknown path gets 421, not 404. The session
 * is looked up last, and its user id and key are returned for the connection to carry.
 */
#include "realtime/upgrade_policy.hpp"

#include "api/app.hpp"

namespace velko {

bool isRealtimePath(const std::string& path) { return path == "/ws" || path == "/api/ws"; }

UpgradeDecision decideUpgrade(App& app, const Request& request) {
  UpgradeDecision decision;
  if (!app.hosts().servesHost(request)) {
    decision.refusal = errorReply(421, codes::misdirected, messages::misdirected);
    return decision;
  }
  if (!isRealtimePath(request.path)) {
    decision.refusal = errorReply(404, codes::notFound, messages::routeNotFound);
    return decision;
  }
  if (app.hosts().isForeignOrigin(request)) {
    decision.refusal = errorReply(403, codes::forbidden, messages::foreignOrigin);
    return decision;
  }
  std::string sessionKey;
  auto user = app.userForRequest(request, &sessionKey);
  if (!user) {
    decision.refusal = errorReply(401, codes::unauthenticated, messages::notSignedIn);
    return decision;
  }
  decision.allowed = true;
  decision.userId = user->id;
  decision.sessionKey = sessionKey;
  return decision;
}

}  // namespace velko
