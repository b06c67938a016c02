#pragma once
#include "api/apple_records.hpp"
#include "api/call.hpp"
#include "catalog/apple_catalogue.hpp"
#include "repo/catalog_mark_repo.hpp"
#include "repo/external_catalog_repo.hpp"

namespace velko {

struct AppleArea {
  ExternalCatalogRepo& catalog;
  CatalogMarkRepo& marks;
  const records::AppleViews& views;
  apple::Store store;  // where a requested discography is imported
};

// One song, album or artist of the stand-in Apple Music catalogue, and fetching an artist's full
// discography on request.
void addAppleRoutes(Routes& routes, const AppleArea& area);

struct AppleSearchArea {
  ExternalCatalogRepo& catalog;
  const records::AppleViews& views;
};

// GET /api/music/apple/search in the catalogue's own result shape.
void addAppleSearchRoutes(Routes& routes, const AppleSearchArea& area);

}  // namespace velko
