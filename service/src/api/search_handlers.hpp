/*
 * Declares the search routes and gathers the repositories and record views that both handlers read
 * from.
 */
#pragma once
#include "api/apple_records.hpp"
#include "api/call.hpp"
#include "api/catalog_records.hpp"
#include "api/playlist_records.hpp"
#include "repo/catalog_repo.hpp"
#include "repo/external_catalog_repo.hpp"
#include "repo/playlist_repo.hpp"
#include "repo/search_badge_repo.hpp"
#include "repo/user_repo.hpp"

namespace velko {

// Holds only references, so their targets must outlive the routes. App::buildRoutes fills it by
// position, so keep the member order in step with that call.
struct SearchArea {
  UserRepo& users;
  CatalogRepo& catalog;
  ExternalCatalogRepo& externalCatalog;
  PlaylistRepo& playlists;
  SearchBadgeRepo& badges;
  const records::TrackViews& trackViews;
  const records::AppleViews& appleViews;
  const records::PlaylistViews& playlistViews;
};

// Search across everything a listener can open: GET /api/search/suggestions and GET /api/search.
void addSearchRoutes(Routes& routes, const SearchArea& area);

}  // namespace velko
