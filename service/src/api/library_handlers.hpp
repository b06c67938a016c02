/*
 * Declares the routes for liked and saved songs, with the bundle that lets one handler merge marks
 * from both catalogues and render each song through its own view.
 */
#pragma once
#include "api/apple_records.hpp"
#include "api/call.hpp"
#include "api/catalog_records.hpp"
#include "api/social_context.hpp"
#include "repo/catalog_mark_repo.hpp"
#include "repo/catalog_repo.hpp"
#include "repo/external_catalog_repo.hpp"
#include "repo/track_activity_repo.hpp"

namespace velko {

// The repositories and views are references and must outlive it.
struct LibraryArea {
  TrackActivityRepo& activity;
  CatalogMarkRepo& catalogMarks;
  CatalogRepo& catalog;
  ExternalCatalogRepo& externalCatalog;
  const records::TrackViews& trackViews;
  const records::AppleViews& appleViews;
  ProfileLookup profiles;
};

// GET /api/music/me/liked and /api/music/me/saved, and another listener's liked songs.
void addLibraryRoutes(Routes& routes, const LibraryArea& area);

}  // namespace velko
