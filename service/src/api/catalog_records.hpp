#pragma once
// JSON forms of catalogue records: tracks, releases, the people behind them.
#include <optional>
#include <string>

#include "core/envelope.hpp"
#include "repo/catalog_repo.hpp"
#include "repo/track_activity_repo.hpp"
#include "repo/user_repo.hpp"

namespace velko::records {

// Artwork URL as a size template: the client fills {w} and {h}.
std::string artworkTemplate(const std::string& origin, const std::string& key);
std::string mediaUrl(const std::string& origin, const std::string& key);
// {id, username, display_name, avatar_url}
Json userSummary(const UserRecord& user, const std::string& origin);

// Tracks as the track, release, playlist and search replies carry them.
class TrackViews {
 public:
  TrackViews(CatalogRepo& catalog, UserRepo& users, TrackActivityRepo& activity)
      : catalog_(catalog), users_(users), activity_(activity) {}

  // The full track record.
  Json track(const TrackRecord& track, const std::string& origin) const;
  // {isLiked, isSaved} for the viewer (both false when signed out).
  Json viewer(const std::optional<UserRecord>& viewer, const std::string& trackId) const;

 private:
  CatalogRepo& catalog_;
  UserRepo& users_;
  TrackActivityRepo& activity_;
};

}  // namespace velko::records
