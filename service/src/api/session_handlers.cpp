// Session check, log-in and log-out.
#include "api/session_handlers.hpp"

#include "api/json_body.hpp"
#include "api/records.hpp"
#include "auth/password.hpp"
#include "auth/validation.hpp"

namespace velko {

namespace {
constexpr std::int64_t kLoginWindowMs = 15 * 60 * 1000;
constexpr int kLoginFailuresAllowed = 10;

Response session(const SessionArea&, Call& call) {
  return okReply(records::sessionReply(call.currentUser(), call.origin));
}

// A hash to check against when the email is unknown, so that both cases cost the same.
const std::string& decoyHash(PasswordCost cost) {
  static const std::string interactive = password::hash("decoy-password-1", PasswordCost::Interactive);
  static const std::string minimum = password::hash("decoy-password-1", PasswordCost::Minimum);
  return cost == PasswordCost::Minimum ? minimum : interactive;
}

Response loginEmailWeb(const SessionArea& area, Call& call) {
  const auto json = body::object(call.request);
  const auto email = rules::normaliseEmail(body::requiredString(json, "email"));
  const auto plain = body::requiredString(json, "password");
  if (email.empty()) body::invalidField("email", "Enter your email.");
  if (plain.empty()) body::invalidField("password", "Enter your password.");
  if (plain.size() > rules::kPasswordMax)
    throw ApiFailure(401, codes::invalidCredentials, messages::invalidCredentials);

  const auto now = area.clock();
  if (area.loginFailures.countSince(email, now - kLoginWindowMs) >= kLoginFailuresAllowed)
    throw ApiFailure(429, codes::rateLimited, messages::tooManyLogins);

  auto user = area.users.byEmail(email);
  const bool matches = password::verify(user ? user->passwordHash : decoyHash(area.passwordCost), plain);
  if (!user || !matches) {
    area.loginFailures.record(email, now);
    throw ApiFailure(401, codes::invalidCredentials, messages::invalidCredentials);
  }
  area.loginFailures.clear(email);
  // A new session id at every log-in; the session the caller came with ends here.
  area.cookies.start(call, user->id);
  return okReply(records::sessionReply(*user, call.origin));
}

Response logout(const SessionArea& area, Call& call) {
  if (!call.sessionTokenHash.empty()) area.hub.closeSession(call.sessionTokenHash);
  area.cookies.end(call);
  return okReply(Json{{"loggedOut", true}});
}
}  // namespace

void addSessionRoutes(Routes& routes, const SessionArea& area) {
  routes.add("GET", "/api/session", {Access::SignedIn, true, withDeps(area, session)});
  routes.add("POST", "/api/login/email/web", {Access::Public, true, withDeps(area, loginEmailWeb)});
  routes.add("POST", "/api/logout", {Access::Public, true, withDeps(area, logout)});
}

}  // namespace velko
