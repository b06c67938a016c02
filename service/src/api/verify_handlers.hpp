#pragma once
#include "api/call.hpp"
#include "api/mail.hpp"
#include "auth/code_limits.hpp"
#include "db/sqlite.hpp"
#include "repo/email_code_repo.hpp"
#include "repo/user_repo.hpp"

namespace velko {

struct VerifyArea {
  db::Database& db;
  UserRepo& users;
  EmailCodeRepo& codes;
  const CodeLimits& limits;
  const Mailer& mail;
  std::string codeKey;  // keys the stored hashes of the codes
  Clock clock;
};

// POST /api/email/verify/send, POST /api/email/verify/confirm.
void addVerifyRoutes(Routes& routes, const VerifyArea& area);

}  // namespace velko
