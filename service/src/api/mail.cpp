/*
 * Records each message in the outbox, then writes it to the log.
 */
#include "api/mail.hpp"

namespace velko {

void Mailer::sendVerification(const std::string& to, const std::string& code) const {
  outbox_.add(OutboxMessage{to, "verify", code, std::nullopt, clock_()});
  // Calling an empty std::function would throw, so logging is skipped without one.
  if (log_) log_("mail verify to=" + to + " code=" + code);
}

void Mailer::sendPasswordReset(const std::string& to, const std::string& link) const {
  outbox_.add(OutboxMessage{to, "reset", std::nullopt, link, clock_()});
  if (log_) log_("mail reset to=" + to + " link=" + link);
}

}  // namespace velko
