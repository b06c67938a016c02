// Session check, log-in and log-out.
#include "api/app.hpp"
#include "api/json_body.hpp"
#include "api/records.hpp"
#include "api/request_guard.hpp"
#include "auth/password.hpp"
#include "auth/validation.hpp"

namespace velko {

namespace {
constexpr std::int64_t kLoginWindowMs = 15 * 60 * 1000;
constexpr int kLoginFailuresAllowed = 10;

Response session(Call& call) {
  return okReply(records::sessionReply(call.currentUser(), call.publicOrigin()));
}

// A hash to check against when the email is unknown, so that both cases cost the same.
const std::string& decoyHash(PasswordCost cost) {
  static const std::string interactive = password::hash("decoy-password-1", PasswordCost::Interactive);
  static const std::string minimum = password::hash("decoy-password-1", PasswordCost::Minimum);
  return cost == PasswordCost::Minimum ? minimum : interactive;
}

Response loginEmailWeb(Call& call) {
  auto& app = call.app;
  const auto json = body::object(call.request);
  const auto email = rules::normaliseEmail(body::requiredString(json, "email"));
  const auto plain = body::requiredString(json, "password");
  if (email.empty()) body::invalidField("email", "Enter your email.");
  if (plain.empty()) body::invalidField("password", "Enter your password.");
  if (plain.size() > rules::kPasswordMax)
    throw ApiFailure(401, codes::invalidCredentials, messages::invalidCredentials);

  const auto now = app.now();
  if (app.loginFailures.countSince(email, now - kLoginWindowMs) >= kLoginFailuresAllowed)
    throw ApiFailure(429, codes::rateLimited, messages::tooManyLogins);

  auto user = app.users.byEmail(email);
  const bool matches =
      password::verify(user ? user->passwordHash : decoyHash(app.settings().passwordCost), plain);
  if (!user || !matches) {
    app.loginFailures.record(email, now);
    throw ApiFailure(401, codes::invalidCredentials, messages::invalidCredentials);
  }
  app.loginFailures.clear(email);
  // A new session id at every log-in; the session the caller came with ends here.
  startSession(call, user->id);
  return okReply(records::sessionReply(*user, call.publicOrigin()));
}

Response logout(Call& call) {
  if (!call.sessionTokenHash.empty()) call.app.hub().closeSession(call.sessionTokenHash);
  endSession(call);
  return okReply(Json{{"loggedOut", true}});
}
}  // namespace

void addSessionRoutes(Routes& routes) {
  routes.add("GET", "/api/session", {Access::SignedIn, true, session});
  routes.add("POST", "/api/login/email/web", {Access::Public, true, loginEmailWeb});
  routes.add("POST", "/api/logout", {Access::Public, true, logout});
}

}  // namespace velko
