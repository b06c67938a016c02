/*
 * Bundles what the sign-up routes work with; the database, repository, cookies and tickets are
 * references and must outlive every handler that uses them.
 */
#pragma once
#include "api/call.hpp"
#include "api/session_cookies.hpp"
#include "api/upload_tickets.hpp"
#include "core/settings.hpp"
#include "db/sqlite.hpp"
#include "repo/user_repo.hpp"

namespace velko {

struct SignupArea {
  db::Database& db;
  UserRepo& users;
  const SessionCookies& cookies;
  const UploadTickets& tickets;
  PasswordCost passwordCost;
  Clock clock;
};

// GET /api/signup/username/available, POST /api/signup/email/web.
void addSignupRoutes(Routes& routes, const SignupArea& area);

}  // namespace velko
