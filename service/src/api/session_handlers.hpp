/*
 * Bundles what the session check, log-in and log-out work with; log-in copies it into its deferred
 * step, so the referenced objects must outlive pending password checks.
 */
#pragma once
#include "api/call.hpp"
#include "api/session_cookies.hpp"
#include "auth/login_throttle.hpp"
#include "core/settings.hpp"
#include "repo/user_repo.hpp"

namespace velko {

struct SessionArea {
  UserRepo& users;
  const LoginThrottle& throttle;
  const SessionCookies& cookies;
  PasswordCost passwordCost;
  Clock clock;
};

// GET /api/session, POST /api/login/email/web, POST /api/logout.
void addSessionRoutes(Routes& routes, const SessionArea& area);

}  // namespace velko
