// Session check, log-in and log-out. The password check runs on a worker (Deferred), so that
// hashing never holds up other requests.
#include "api/session_handlers.hpp"

#include "api/json_body.hpp"
#include "api/records.hpp"
#include "auth/password.hpp"
#include "auth/validation.hpp"

namespace velko {

namespace {
Response session(const SessionArea&, Call& call) {
  return okReply(records::sessionReply(call.currentUser(), call.origin));
}

// A hash to check against when the email is unknown, so that both cases cost the same.
const std::string& decoyHash(PasswordCost cost) {
  static const std::string interactive = password::hash("decoy-password-1", PasswordCost::Interactive);
  static const std::string minimum = password::hash("decoy-password-1", PasswordCost::Minimum);
  return cost == PasswordCost::Minimum ? minimum : interactive;
}

Outcome loginEmailWeb(const SessionArea& area, Call& call) {
  const auto json = body::object(call.request);
  const auto email = rules::normaliseEmail(body::requiredString(json, "email"));
  const auto plain = body::requiredString(json, "password");
  if (email.empty()) body::invalidField("email", "Enter your email.");
  if (plain.empty()) body::invalidField("password", "Enter your password.");
  if (plain.size() > rules::kPasswordMax)
    throw ApiFailure(401, codes::invalidCredentials, messages::invalidCredentials);

  const auto address = call.request.remoteAddress;
  if (const auto wait = area.throttle.waitSeconds(address, email, area.clock()))
    throw ApiFailure(429, codes::rateLimited, messages::tooManyLogins, Json{{"retryAfterSeconds", wait}});

  const auto user = area.users.byEmail(email);
  std::optional<std::string> stored = user ? std::optional(user->passwordHash) : std::nullopt;
  std::optional<std::string> userId = user ? std::optional(user->id) : std::nullopt;
  const auto cost = area.passwordCost;
  return offload<bool>(
      [stored = std::move(stored), plain, cost] {
        return password::verify(stored ? *stored : decoyHash(cost), plain);
      },
      [area, email, address, userId = std::move(userId)](Call& call, bool matches) -> Response {
        // The account may have gone while the hash was checked.
        const auto current = userId ? area.users.byId(*userId) : std::nullopt;
        if (!current || !matches) {
          area.throttle.failed(address, email, area.clock());
          throw ApiFailure(401, codes::invalidCredentials, messages::invalidCredentials);
        }
        area.throttle.succeeded(address, email);
        // A new session id at every log-in; the session the caller came with ends here.
        area.cookies.start(call, current->id);
        return okReply(records::sessionReply(*current, call.origin));
      });
}

Response logout(const SessionArea& area, Call& call) {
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
