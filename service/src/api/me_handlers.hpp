#pragma once
#include "api/call.hpp"
#include "api/profile_records.hpp"
#include "api/session_cookies.hpp"
#include "api/upload_tickets.hpp"
#include "db/sqlite.hpp"
#include "realtime/hub.hpp"
#include "repo/upload_repo.hpp"
#include "repo/user_repo.hpp"

namespace velko {

struct MeArea {
  db::Database& db;
  UserRepo& users;
  UploadRepo& uploads;
  const UploadTickets& tickets;
  const SessionCookies& cookies;
  RealtimeHub& hub;
  Clock clock;
  const records::ProfileViews& profileViews;
};

// The own account: GET /api/me, POST /api/me/update, PATCH /api/auth/me/avatar, POST /api/me/delete.
void addMeRoutes(Routes& routes, const MeArea& area);

}  // namespace velko
