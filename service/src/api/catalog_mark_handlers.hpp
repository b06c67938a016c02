#pragma once
#include "api/call.hpp"
#include "core/time_format.hpp"
#include "repo/catalog_mark_repo.hpp"
#include "repo/external_catalog_repo.hpp"

namespace velko {

struct CatalogMarkArea {
  ExternalCatalogRepo& catalog;
  CatalogMarkRepo& marks;
  Clock clock;
};

// Likes and saves of external-catalogue songs and albums, follows of their artists.
void addCatalogMarkRoutes(Routes& routes, const CatalogMarkArea& area);

}  // namespace velko
