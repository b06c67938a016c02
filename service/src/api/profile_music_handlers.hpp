#pragma once
#include "api/call.hpp"
#include "api/social_context.hpp"
#include "repo/catalog_mark_repo.hpp"
#include "repo/catalog_repo.hpp"
#include "repo/external_catalog_repo.hpp"

namespace velko {

struct ProfileMusicArea {
  CatalogRepo& catalog;
  ExternalCatalogRepo& externalCatalog;
  CatalogMarkRepo& catalogMarks;
  ProfileLookup profiles;
};

// Followed artists and the discography, the listener's own and another's under the content rule.
void addProfileMusicRoutes(Routes& routes, const ProfileMusicArea& area);

}  // namespace velko
