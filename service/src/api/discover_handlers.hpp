/*
 * Declares the discover route and the bundle of repositories, record views and clock its handler
 * reads from.
 */
#pragma once
#include "api/call.hpp"
#include "api/catalog_records.hpp"
#include "api/playlist_records.hpp"
#include "core/time_format.hpp"
#include "repo/catalog_repo.hpp"
#include "repo/playlist_repo.hpp"
#include "repo/user_repo.hpp"

namespace velko {

// Apart from the clock it holds references, so the repositories and views must outlive every copy.
struct DiscoverArea {
  CatalogRepo& catalog;
  PlaylistRepo& playlists;
  UserRepo& users;
  const records::TrackViews& trackViews;
  const records::PlaylistViews& playlistViews;
  Clock clock;
};

// GET /api/discover: the discover page's rails.
void addDiscoverRoutes(Routes& routes, const DiscoverArea& area);

}  // namespace velko
