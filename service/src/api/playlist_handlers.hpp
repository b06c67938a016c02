#pragma once
#include "api/call.hpp"
#include "api/playlist_records.hpp"
#include "api/upload_tickets.hpp"
#include "db/sqlite.hpp"
#include "repo/catalog_repo.hpp"
#include "repo/playlist_repo.hpp"
#include "repo/social_repo.hpp"
#include "repo/upload_repo.hpp"
#include "repo/user_repo.hpp"

namespace velko {

struct PlaylistArea {
  db::Database& db;
  PlaylistRepo& playlists;
  CatalogRepo& catalog;
  UserRepo& users;
  UploadRepo& uploads;
  const UploadTickets& tickets;
  const records::PlaylistViews& views;
  Clock clock;
  SocialRepo& social;
};

// Playlists: the listener's own list, one playlist with its items, changes by the owner, covers,
// track membership and another listener's public playlists.
void addPlaylistRoutes(Routes& routes, const PlaylistArea& area);

}  // namespace velko
