#include "api/mail.hpp"

#include "api/app.hpp"

namespace velko {

void sendVerificationMail(App& app, const std::string& to, const std::string& code) {
  app.outbox.add(OutboxMessage{to, "verify", code, std::nullopt, app.now()});
  app.log("mail verify to=" + to + " code=" + code);
}

void sendPasswordResetMail(App& app, const std::string& to, const std::string& link) {
  app.outbox.add(OutboxMessage{to, "reset", std::nullopt, link, app.now()});
  app.log("mail reset to=" + to + " link=" + link);
}

}  // namespace velko
