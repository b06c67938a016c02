#include "api/catalog_records.hpp"

#include "api/app.hpp"
#include "api/records.hpp"
#include "api/upload_tickets.hpp"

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

std::string mediaUrl(const std::string& origin, const std::string& key) {
  return origin + kMediaPathPrefix + key;
}

std::string artworkTemplate(const std::string& origin, const std::string& key) {
  return mediaUrl(origin, key) + "?w={w}&h={h}";
}

Json userSummary(const UserRecord& user, const std::string& origin) {
  const auto avatar = avatarUrl(user, origin);
  return Json{{"id", user.id},
              {"username", user.username},
              {"display_name", user.displayName.empty() ? user.username : user.displayName},
              {"avatar_url", avatar.empty() ? Json(nullptr) : Json(avatar)}};
}

Json velkoTrack(Call& call, const TrackRecord& track) {
  auto& app = call.app;
  const auto origin = call.publicOrigin();
  std::optional<std::string> artworkKey = track.artworkKey;
  if (!artworkKey && track.releaseId)
    if (auto release = app.catalog.release(*track.releaseId)) artworkKey = release->artworkKey;

  Json credits = Json::array();
  for (const auto& credit : app.catalog.credits(track.id)) credits.push_back(creditJson(credit));
  const auto owner = app.users.byId(track.ownerId);

  return Json{
      {"id", track.id},
      {"source", "velko"},
      {"name", track.name},
      {"artwork_url", artworkKey ? Json(artworkTemplate(origin, *artworkKey)) : Json(nullptr)},
      {"music_url", track.audioKey ? Json(mediaUrl(origin, *track.audioKey)) : Json(nullptr)},
      {"moment_url", track.momentKey ? Json(mediaUrl(origin, *track.momentKey)) : Json(nullptr)},
      {"duration_ms", track.durationMs ? Json(*track.durationMs) : Json(nullptr)},
      {"has_lyrics", app.catalog.hasLyrics(track.id)},
      {"release_id", optionalText(track.releaseId)},
      {"release_date", optionalText(track.releaseDate)},
      {"bpm", track.bpm ? Json(*track.bpm) : Json(nullptr)},
      {"explicit", track.isExplicit},
      {"owner_id", track.ownerId},
      {"owner", owner ? userSummary(*owner, origin) : Json(nullptr)},
      {"artists", credits},
      {"credits", credits},
      {"like_count", app.trackActivity.markCount(TrackMark::Like, track.id)},
      {"save_count", app.trackActivity.markCount(TrackMark::Save, track.id)},
      {"play_count", app.trackActivity.playCount(track.id)},
      {"created_at", isoUtc(track.createdAt)},
      {"updated_at", isoUtc(track.updatedAt)},
  };
}

Json trackViewer(Call& call, const std::string& trackId) {
  if (!call.user) return Json{{"isLiked", false}, {"isSaved", false}};
  auto& activity = call.app.trackActivity;
  return Json{{"isLiked", activity.isMarked(TrackMark::Like, call.user->id, trackId)},
              {"isSaved", activity.isMarked(TrackMark::Save, call.user->id, trackId)}};
}

}  // namespace velko::records
