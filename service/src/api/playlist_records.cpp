/*
 * Builds the JSON for playlists and their items, and writes and reads the text cursors that page
 * them. withOwner extends summary, while item looks its track up and passes it through the
 * caller's filter before rendering it. Each kind of cursor has its own prefix, so one list refuses
 * the other's cursors, and malformed text is reported as an invalid 'cursor' field.
 */
#include "api/playlist_records.hpp"

#include <charconv>

#include "api/json_body.hpp"
#include "core/time_format.hpp"

namespace velko {

namespace records {
// Asks for the item count on each call, so a page of 30 playlists makes 30 counts.
Json PlaylistViews::summary(const PlaylistRecord& p, const std::string& origin) const {
  return Json{{"id", p.id},
              {"name", p.name},
              {"description", p.description},
              {"visibility", p.visibility},
              {"image_url", p.imageKey ? Json(mediaUrl(origin, *p.imageKey)) : Json(nullptr)},
              {"track_count", playlists_.itemCount(p.id)},
              {"owner_id", p.ownerId},
              {"created_at", isoUtc(p.createdAt)},
              {"updated_at", isoUtc(p.updatedAt)}};
}

Json PlaylistViews::withOwner(const PlaylistRecord& playlist, const std::string& origin) const {
  auto json = summary(playlist, origin);
  const auto owner = users_.byId(playlist.ownerId);
  json["owner"] = owner ? userSummary(*owner, origin) : Json(nullptr);
  return json;
}

Json PlaylistViews::item(const PlaylistItemRecord& item, const std::string& origin,
                         const TrackShown& shown) const {
  // Stays null when the item has no track id, the track is not found or `shown` refuses it; the
  // filter only ever sees a track that was found.
  Json track = nullptr;
  if (item.trackId)
    if (auto record = catalog_.track(*item.trackId); record && shown(*record))
      track = tracks_.track(*record, origin);
  return Json{
      {"id", item.id}, {"position", item.position}, {"added_at", isoUtc(item.addedAt)}, {"track", track}};
}
}  // namespace records

namespace cursors {
namespace {
constexpr const char* kPlaylistPrefix = "pl:";
constexpr const char* kItemPrefix = "it:";

std::optional<std::int64_t> wholeNumber(const std::string& text) {
  std::int64_t value = 0;
  const auto* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  // The whole text must be one number in range: "12x" stops short of the end, and an overflowing
  // value sets the error. A leading minus is accepted.
  if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

[[noreturn]] void badCursor() { body::invalidField("cursor", "'cursor' is not a cursor of this list."); }
}  // namespace

// A creation time of 1700000000000 and the id pl_ab give "pl:1700000000000:pl_ab".
std::string playlistCursor(const PlaylistRecord& last) {
  return kPlaylistPrefix + std::to_string(last.createdAt) + ":" + last.id;
}

PlaylistCursor readPlaylistCursor(const std::string& text) {
  const std::string prefix = kPlaylistPrefix;
  if (text.rfind(prefix, 0) != 0) badCursor();
  // The search starts after the prefix, which contains a colon itself. In "pl:5:pl_ab" it finds
  // index 4, leaving "5" as the time and "pl_ab" as the id.
  const auto separator = text.find(':', prefix.size());
  if (separator == std::string::npos || separator + 1 >= text.size()) badCursor();
  auto createdAt = wholeNumber(text.substr(prefix.size(), separator - prefix.size()));
  if (!createdAt) badCursor();
  return PlaylistCursor{*createdAt, text.substr(separator + 1)};
}

std::string itemCursor(const PlaylistItemRecord& last) { return kItemPrefix + std::to_string(last.position); }

std::int64_t readItemCursor(const std::string& text) {
  const std::string prefix = kItemPrefix;
  if (text.rfind(prefix, 0) != 0) badCursor();
  auto position = wholeNumber(text.substr(prefix.size()));
  // wholeNumber lets negatives through, so they are refused here; "it:0" is valid.
  if (!position || *position < 0) badCursor();
  return *position;
}
}  // namespace cursors

}  // namespace velko
