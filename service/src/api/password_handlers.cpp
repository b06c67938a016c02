// Password reset mail. The reply is the same whether or not an account exists.
#include "api/app.hpp"
#include "api/json_body.hpp"
#include "api/mail.hpp"
#include "auth/crypto.hpp"
#include "auth/validation.hpp"

namespace velko {

namespace {
constexpr std::int64_t kResetLifetimeMs = 60 * 60 * 1000;
constexpr std::int64_t kResetCooldownMs = 45 * 1000;

Response passwordResetSend(Call& call) {
  auto& app = call.app;
  const auto json = body::object(call.request);
  const auto email = rules::normaliseEmail(body::requiredString(json, "email"));
  if (auto problem = rules::emailProblem(email)) body::invalidField("email", *problem);

  if (auto user = app.users.byEmail(email)) {
    const auto now = app.now();
    const auto last = app.passwordResets.lastIssuedAt(user->id);
    // Within the cooldown no further mail goes out, silently, so the reply reveals nothing.
    if (!last || now - *last >= kResetCooldownMs) {
      const auto token = crypto::randomHex(24);
      db::Transaction transaction(app.db());
      app.passwordResets.issue(crypto::hashHex(token), user->id, now, now + kResetLifetimeMs);
      sendPasswordResetMail(app, user->email, call.publicOrigin() + "/reset-password?token=" + token);
      transaction.commit();
    }
  }
  return okReply(Json{{"sent", true}});
}
}  // namespace

void addPasswordRoutes(Routes& routes) {
  routes.add("POST", "/api/password/reset/send", {Access::Public, true, passwordResetSend});
}

}  // namespace velko
