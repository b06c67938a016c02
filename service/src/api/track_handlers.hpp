#pragma once
#include "api/call.hpp"
#include "api/catalog_records.hpp"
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
};

// The service's own catalogue under /api/music/velko/: track detail, lyrics, play reports, likes
// and saves, releases and the track search.
void addTrackRoutes(Routes& routes, const TrackArea& area);

}  // namespace velko
