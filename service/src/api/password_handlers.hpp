#pragma once
#include "api/call.hpp"
#include "api/mail.hpp"
#include "db/sqlite.hpp"
#include "repo/password_reset_repo.hpp"
#include "repo/user_repo.hpp"

namespace velko {

struct PasswordArea {
  db::Database& db;
  UserRepo& users;
  PasswordResetRepo& resets;
  const Mailer& mail;
  std::string linkOrigin;  // links in mail point here, never at the Host a request named
  Clock clock;
};

// POST /api/password/reset/send.
void addPasswordRoutes(Routes& routes, const PasswordArea& area);

}  // namespace velko
