#include "api/profile_records.hpp"

#include "api/apple_records.hpp"
#include "api/catalog_records.hpp"
#include "api/records.hpp"

namespace velko::records {

namespace {
Json velkoSong(Call& call, const TrackRecord& track) {
  const auto full = velkoTrack(call, track);
  const auto& owner = full["owner"];
  Json artist = owner.is_object() ? Json{{"name", owner["display_name"]}} : Json{{"name", "Velko"}};
  return Json{{"id", track.id},
              {"name", track.name},
              {"preview_url", full["music_url"]},
              {"artwork_url", full["artwork_url"]},
              {"source", "velko"},
              {"source_id", nullptr},
              {"artist", artist}};
}

Json externalSong(Call& call, const ExternalSong& song) {
  const auto full = appleSong(call, song);
  return Json{{"id", song.id},
              {"name", song.name},
              {"preview_url", full["preview_url"]},
              {"artwork_url", full["artwork_url"]},
              {"source", song.source},
              {"source_id", song.sourceId},
              {"artist",
               Json{{"name", full["artist_name"].is_string() ? full["artist_name"] : Json("Apple Music")}}}};
}

Json badgesOf(Call& call, const std::string& userId) {
  Json badges = Json::array();
  for (const auto& row : call.app.social.badges(userId))
    badges.push_back(Json{{"index", row.position},
                          {"badge", Json{{"id", row.id}, {"text", row.text}, {"color_hex", row.colorHex}}}});
  return badges;
}

void addGraph(Call& call, const UserRecord& user, Json& record) {
  record["followers_count"] = call.app.social.followerCount(user.id);
  record["following_count"] = call.app.social.followingCount(user.id);
  record["badges"] = badgesOf(call, user.id);
  record["profile_song"] = user.profileSongId ? profileSong(call, *user.profileSongId) : Json(nullptr);
}
}  // namespace

Json profileSong(Call& call, const std::string& songId) {
  if (auto track = call.app.catalog.track(songId)) return velkoSong(call, *track);
  if (auto song = call.app.externalCatalog.songById(songId)) return externalSong(call, *song);
  return nullptr;
}

Json ownProfileWithGraph(Call& call, const UserRecord& user) {
  auto record = ownProfile(user, call.publicOrigin());
  addGraph(call, user, record);
  return record;
}

Json publicProfile(Call& call, const UserRecord& user) {
  auto record = ownProfile(user, call.publicOrigin());
  for (const char* privateField : {"email", "email_verified", "allow_group_invites", "type_updated_at"})
    record.erase(privateField);
  addGraph(call, user, record);
  return record;
}

Json viewerRelation(Call& call, const UserRecord& owner, const social::Relation& relation) {
  const bool requested =
      !relation.self && !relation.following && call.app.social.hasRequest(call.currentUser().id, owner.id);
  return Json{{"isFollowing", relation.following},
              {"outgoingFollowRequest", requested},
              {"isBlocked", relation.viewerBlocked},
              {"isBlockedBy", relation.ownerBlocked},
              {"isSelf", relation.self}};
}

}  // namespace velko::records
