#pragma once
// JSON forms of catalogue records: tracks, releases, the people behind them.
#include <optional>
#include <string>

#include "core/envelope.hpp"
#include "repo/catalog_repo.hpp"
#include "repo/user_repo.hpp"

namespace velko {

struct Call;

namespace records {

// Artwork URL as a size template: the client fills {w} and {h}.
std::string artworkTemplate(const std::string& origin, const std::string& key);
std::string mediaUrl(const std::string& origin, const std::string& key);
// {id, username, display_name, avatar_url}
Json userSummary(const UserRecord& user, const std::string& origin);

// The full track record as the track, release, playlist and search replies carry it.
Json velkoTrack(Call& call, const TrackRecord& track);
// {isLiked, isSaved} for the caller (both false when signed out).
Json trackViewer(Call& call, const std::string& trackId);

}  // namespace records
}  // namespace velko
