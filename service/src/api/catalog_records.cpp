/*
 * Builds the JSON for the service's own tracks and the people behind them, and the media addresses
 * that other record views use too. A track object is joined from three repositories: the catalogue
 * gives release, credits and lyrics, the users give the owner, and the activity gives the counts.
 * What the viewer has marked is a separate object, so the track object is the same whoever asks.
 * Missing optional values are sent as null.
 */
#include "api/catalog_records.hpp"

#include "api/records.hpp"
#include "api/upload_tickets.hpp"
#include "core/time_format.hpp"

namespace velko::records {

namespace {
Json optionalText(const std::optional<std::string>& value) { return value ? Json(*value) : Json(nullptr); }

Json creditJson(const TrackCredit& credit) {
  return Json{{"is_primary", credit.isPrimary},
              {"artist",
               {{"id", credit.artist.id},
                {"user_id", optionalText(credit.artist.userId)},
                {"username", credit.artist.username},
                {"display_name", credit.artist.displayName}}}};
}
}  // namespace

// Plain joining: no slash is added and the key isn't escaped, so both must already be right in the
// parts.
std::string mediaUrl(const std::string& origin, const std::string& key) {
  return origin + kMediaPathPrefix + key;
}

// The placeholders are separate w and h parameters here, unlike the single size parameter of the
// Apple artwork form.
std::string artworkTemplate(const std::string& origin, const std::string& key) {
  return mediaUrl(origin, key) + "?w={w}&h={h}";
}

Json userSummary(const UserRecord& user, const std::string& origin) {
  const auto avatar = avatarUrl(user, origin);
  // An empty display name falls back to the username, and an empty avatar address is sent as null
  // rather than as an empty string.
  return Json{{"id", user.id},
              {"username", user.username},
              {"display_name", user.displayName.empty() ? user.username : user.displayName},
              {"avatar_url", avatar.empty() ? Json(nullptr) : Json(avatar)}};
}

Json TrackViews::track(const TrackRecord& track, const std::string& origin) const {
  std::optional<std::string> artworkKey = track.artworkKey;
  // The track's own artwork wins; the release is looked up only when the track has none. If that
  // finds no release either, the key stays empty and artwork_url is null.
  if (!artworkKey && track.releaseId)
    if (auto release = catalog_.release(*track.releaseId)) artworkKey = release->artworkKey;

  // Built once and sent under both artists and credits, so the two fields always hold the same
  // list.
  Json credits = Json::array();
  for (const auto& credit : catalog_.credits(track.id)) credits.push_back(creditJson(credit));
  // The owner may not be found: owner is then null, while owner_id still carries the stored id.
  const auto owner = users_.byId(track.ownerId);

  return Json{
      {"id", track.id},
      {"source", "velko"},
      {"name", track.name},
      {"artwork_url", artworkKey ? Json(artworkTemplate(origin, *artworkKey)) : Json(nullptr)},
      {"music_url", track.audioKey ? Json(mediaUrl(origin, *track.audioKey)) : Json(nullptr)},
      {"moment_url", track.momentKey ? Json(mediaUrl(origin, *track.momentKey)) : Json(nullptr)},
      {"duration_ms", track.durationMs ? Json(*track.durationMs) : Json(nullptr)},
      {"has_lyrics", catalog_.hasLyrics(track.id)},
      {"release_id", optionalText(track.releaseId)},
      {"release_date", optionalText(track.releaseDate)},
      {"bpm", track.bpm ? Json(*track.bpm) : Json(nullptr)},
      {"explicit", track.isExplicit},
      {"owner_id", track.ownerId},
      {"owner", owner ? userSummary(*owner, origin) : Json(nullptr)},
      {"artists", credits},
      {"credits", credits},
      {"like_count", activity_.markCount(TrackMark::Like, track.id)},
      {"save_count", activity_.markCount(TrackMark::Save, track.id)},
      {"play_count", activity_.playCount(track.id)},
      {"created_at", isoUtc(track.createdAt)},
      {"updated_at", isoUtc(track.updatedAt)},
  };
}

Json TrackViews::viewer(const std::optional<UserRecord>& viewer, const std::string& trackId) const {
  // Signed out, both flags are false without asking the activity repository, and the object keeps
  // the same shape.
  if (!viewer) return Json{{"isLiked", false}, {"isSaved", false}};
  return Json{{"isLiked", activity_.isMarked(TrackMark::Like, viewer->id, trackId)},
              {"isSaved", activity_.isMarked(TrackMark::Save, viewer->id, trackId)}};
}

}  // namespace velko::records
