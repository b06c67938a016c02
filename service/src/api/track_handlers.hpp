#pragma once
#include "api/call.hpp"
#include "api/catalog_records.hpp"
#include "api/social_context.hpp"
#include "core/time_format.hpp"
#include "repo/catalog_repo.hpp"
#include "repo/track_activity_repo.hpp"
#include "repo/user_repo.hpp"

namespace velko {

struct TrackArea {
  CatalogRepo& catalog;
  TrackActivityRepo& activity;
  UserRepo& users;
  const records::TrackViews& views;
  Clock clock;
  ProfileLookup profiles;  // whose music the caller may see
};

// The service's own catalogue under /api/music/velko/: track detail, lyrics, play reports, likes
// and saves, releases and the track search. A private account's tracks and releases exist only
// for its followers, and nothing exists across a block.
void addTrackRoutes(Routes& routes, const TrackArea& area);

}  // namespace velko
