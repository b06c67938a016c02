#pragma once
// JSON forms of playlists and their items, and the cursors that page them.
#include <optional>
#include <string>

#include "core/envelope.hpp"
#include "repo/playlist_repo.hpp"

namespace velko {

struct Call;

namespace records {
// {id, name, description, visibility, image_url, track_count, owner_id, created_at, updated_at}
Json playlistSummary(Call& call, const PlaylistRecord& playlist);
// {id, position, added_at, track (null when the track is gone)}
Json playlistItem(Call& call, const PlaylistItemRecord& item);
}  // namespace records

namespace cursors {
std::string playlistCursor(const PlaylistRecord& last);
// Throws ApiFailure 400 for text this service did not hand out.
PlaylistCursor readPlaylistCursor(const std::string& text);
std::string itemCursor(const PlaylistItemRecord& last);
std::int64_t readItemCursor(const std::string& text);
}  // namespace cursors

}  // namespace velko
