/*
 * Turns user, track and song records into the profile JSON that clients read. ProfileViews::own
 * and publicProfile both start from ownProfile and then let addGraph fill in the counts, badges
 * and profile song, while viewer reports how one user stands to another. A profile song comes out
 * in one shape whichever catalogue holds it. The class keeps only references, so the repositories
 * and views must outlive it.
 */
#include "api/profile_records.hpp"

#include "api/records.hpp"

namespace velko::records {

Json ProfileViews::velkoSong(const TrackRecord& track, const std::string& origin) const {
  // The full track view is built first and its fields are picked out, so the preview and artwork
  // links are formed in one place. A key missing from it becomes null here.
  const auto full = trackViews_.track(track, origin);
  const auto owner = full.value("owner", Json(nullptr));
  Json artist = owner.is_object() ? Json{{"name", owner.value("display_name", Json(nullptr))}}
                                  : Json{{"name", "Velko"}};
  return Json{{"id", track.id},
              {"name", track.name},
              {"preview_url", full.value("music_url", Json(nullptr))},
              {"artwork_url", full.value("artwork_url", Json(nullptr))},
              {"source", "velko"},
              {"source_id", nullptr},
              {"artist", artist}};
}

Json ProfileViews::externalSong(const ExternalSong& song, const std::string& origin) const {
  const auto full = appleViews_.song(song, origin);
  const auto artistName = full.value("artist_name", Json(nullptr));
  // artist.name is a string in both song shapes: a null or missing artist_name falls back to a
  // fixed label, as a track without an owner object does in velkoSong.
  return Json{{"id", song.id},
              {"name", song.name},
              {"preview_url", full.value("preview_url", Json(nullptr))},
              {"artwork_url", full.value("artwork_url", Json(nullptr))},
              {"source", song.source},
              {"source_id", song.sourceId},
              {"artist", Json{{"name", artistName.is_string() ? artistName : Json("Apple Music")}}}};
}

Json ProfileViews::badgesOf(const std::string& userId) const {
  Json badges = Json::array();
  for (const auto& row : social_.badges(userId))
    badges.push_back(Json{{"index", row.position},
                          {"badge", Json{{"id", row.id}, {"text", row.text}, {"color_hex", row.colorHex}}}});
  return badges;
}

// Expects a record made by ownProfile, which already holds these four keys as placeholders (0, 0,
// an empty array and null). Assigning by key replaces them, so this must run after ownProfile.
void ProfileViews::addGraph(const UserRecord& user, const std::string& origin, Json& record) const {
  record["followers_count"] = social_.followerCount(user.id);
  record["following_count"] = social_.followingCount(user.id);
  record["badges"] = badgesOf(user.id);
  record["profile_song"] = user.profileSongId ? profileSong(*user.profileSongId, origin) : Json(nullptr);
}

Json ProfileViews::profileSong(const std::string& songId, const std::string& origin) const {
  // The service's own catalogue is asked first, so it wins if both know the id. An id that neither
  // knows gives null rather than an error, so a profile whose song is gone still loads.
  if (auto track = catalog_.track(songId)) return velkoSong(*track, origin);
  if (auto song = externalCatalog_.songById(songId)) return externalSong(*song, origin);
  return nullptr;
}

Json ProfileViews::own(const UserRecord& user, const std::string& origin) const {
  auto record = ownProfile(user, origin);
  addGraph(user, origin, record);
  return record;
}

Json ProfileViews::publicProfile(const UserRecord& user, const std::string& origin) const {
  auto record = ownProfile(user, origin);
  for (const char* privateField : {"email", "email_verified", "allow_group_invites", "type_updated_at"})
    record.erase(privateField);
  addGraph(user, origin, record);
  return record;
}

Json ProfileViews::viewer(const UserRecord& viewer, const UserRecord& owner,
                          const social::Relation& relation) const {
  // The request lookup comes last, so the repository is asked only when the viewer is neither the
  // owner nor already a follower.
  const bool requested = !relation.self && !relation.following && social_.hasRequest(viewer.id, owner.id);
  return Json{{"isFollowing", relation.following},
              {"outgoingFollowRequest", requested},
              {"isBlocked", relation.viewerBlocked},
              {"isBlockedBy", relation.ownerBlocked},
              {"isSelf", relation.self}};
}

}  // namespace velko::records
