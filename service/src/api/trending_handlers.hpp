#pragma once
#include "api/apple_records.hpp"
#include "api/call.hpp"
#include "core/time_format.hpp"
#include "repo/catalog_trending_repo.hpp"
#include "repo/external_catalog_repo.hpp"

namespace velko {

struct TrendingArea {
  CatalogTrendingRepo& trending;
  ExternalCatalogRepo& catalog;
  const records::AppleViews& views;
  Clock clock;
};

// Trending external-catalogue songs, albums and artists under /api/music/library/.
void addTrendingRoutes(Routes& routes, const TrendingArea& area);

}  // namespace velko
