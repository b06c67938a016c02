#pragma once
// Profile records with what the social graph adds: follower and following counts, badges and
// the profile song resolved from either catalogue.
#include <string>

#include "api/apple_records.hpp"
#include "api/catalog_records.hpp"
#include "api/social_access.hpp"
#include "repo/catalog_repo.hpp"
#include "repo/external_catalog_repo.hpp"
#include "repo/social_repo.hpp"
#include "repo/user_repo.hpp"

namespace velko::records {

class ProfileViews {
 public:
  ProfileViews(SocialRepo& social, CatalogRepo& catalog, ExternalCatalogRepo& externalCatalog,
               const TrackViews& trackViews, const AppleViews& appleViews)
      : social_(social),
        catalog_(catalog),
        externalCatalog_(externalCatalog),
        trackViews_(trackViews),
        appleViews_(appleViews) {}

  // {id, name, preview_url, artwork_url, source, source_id, artist{name}}, or null when the id
  // names no track of either catalogue.
  Json profileSong(const std::string& songId, const std::string& origin) const;
  // The own profile record with counts, badges and profile song.
  Json own(const UserRecord& user, const std::string& origin) const;
  // Another listener's profile: the own record's public fields only (no e-mail address, message
  // and invite settings or type lock time).
  Json publicProfile(const UserRecord& user, const std::string& origin) const;
  // {isFollowing, outgoingFollowRequest, isBlocked, isBlockedBy, isSelf}
  Json viewer(const UserRecord& viewer, const UserRecord& owner, const social::Relation& relation) const;

 private:
  Json velkoSong(const TrackRecord& track, const std::string& origin) const;
  Json externalSong(const ExternalSong& song, const std::string& origin) const;
  Json badgesOf(const std::string& userId) const;
  void addGraph(const UserRecord& user, const std::string& origin, Json& record) const;

  SocialRepo& social_;
  CatalogRepo& catalog_;
  ExternalCatalogRepo& externalCatalog_;
  const TrackViews& trackViews_;
  const AppleViews& appleViews_;
};

}  // namespace velko::records
