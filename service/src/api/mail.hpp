#pragma once
// Outgoing mail: written to the outbox table and the log (this service sends no real mail).
#include <functional>
#include <string>

#include "core/time_format.hpp"
#include "repo/outbox_repo.hpp"

namespace velko {

class Mailer {
 public:
  Mailer(OutboxRepo& outbox, Clock clock, std::function<void(const std::string&)> log)
      : outbox_(outbox), clock_(std::move(clock)), log_(std::move(log)) {}

  void sendVerification(const std::string& to, const std::string& code) const;
  void sendPasswordReset(const std::string& to, const std::string& link) const;

 private:
  OutboxRepo& outbox_;
  Clock clock_;
  std::function<void(const std::string&)> log_;
};

}  // namespace velko
