#pragma once
// JSON forms of playlists and their items, and the cursors that page them.
#include <functional>
#include <optional>
#include <string>

#include "api/catalog_records.hpp"
#include "core/envelope.hpp"
#include "repo/playlist_repo.hpp"

namespace velko {

namespace records {
class PlaylistViews {
 public:
  PlaylistViews(PlaylistRepo& playlists, CatalogRepo& catalog, UserRepo& users, const TrackViews& tracks)
      : playlists_(playlists), catalog_(catalog), users_(users), tracks_(tracks) {}

  // {id, name, description, visibility, image_url, track_count, owner_id, created_at, updated_at}
  Json summary(const PlaylistRecord& playlist, const std::string& origin) const;
  // The summary with the owner's {id, username, display_name, avatar_url} (null when gone).
  Json withOwner(const PlaylistRecord& playlist, const std::string& origin) const;
  // Whether a track is shown to the one reading the playlist.
  using TrackShown = std::function<bool(const TrackRecord&)>;

  // {id, position, added_at, track (null when the track is gone or not `shown`)}
  Json item(const PlaylistItemRecord& item, const std::string& origin, const TrackShown& shown) const;

 private:
  PlaylistRepo& playlists_;
  CatalogRepo& catalog_;
  UserRepo& users_;
  const TrackViews& tracks_;
};
}  // namespace records

namespace cursors {
std::string playlistCursor(const PlaylistRecord& last);
// Throws ApiFailure 400 for text this service did not hand out.
PlaylistCursor readPlaylistCursor(const std::string& text);
std::string itemCursor(const PlaylistItemRecord& last);
std::int64_t readItemCursor(const std::string& text);
}  // namespace cursors

}  // namespace velko
