// Password reset mail. The reply is the same whether or not an account exists.
#include "api/password_handlers.hpp"

#include "api/json_body.hpp"
#include "auth/crypto.hpp"
#include "auth/validation.hpp"

namespace velko {

namespace {
constexpr std::int64_t kResetLifetimeMs = 60 * 60 * 1000;
constexpr std::int64_t kResetCooldownMs = 45 * 1000;

Response passwordResetSend(const PasswordArea& area, Call& call) {
  const auto json = body::object(call.request);
  const auto email = rules::normaliseEmail(body::requiredString(json, "email"));
  if (auto problem = rules::emailProblem(email)) body::invalidField("email", *problem);

  if (auto user = area.users.byEmail(email)) {
    const auto now = area.clock();
    const auto last = area.resets.lastIssuedAt(user->id);
    // Within the cooldown no further mail goes out, silently, so the reply reveals nothing.
    if (!last || now - *last >= kResetCooldownMs) {
      const auto token = crypto::randomHex(24);
      db::Transaction transaction(area.db);
      area.resets.issue(crypto::hashHex(token), user->id, now, now + kResetLifetimeMs);
      area.mail.sendPasswordReset(user->email, area.linkOrigin + "/reset-password?token=" + token);
      transaction.commit();
    }
  }
  return okReply(Json{{"sent", true}});
}
}  // namespace

void addPasswordRoutes(Routes& routes, const PasswordArea& area) {
  routes.add("POST", "/api/password/reset/send", {Access::Public, true, withDeps(area, passwordResetSend)});
}

}  // namespace velko
