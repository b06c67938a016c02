/*
 * Builds the JSON forms of a user record: the camel case session user and the snake case own
 * profile. Both take their avatar link from avatarUrl and turn its empty string into null.
 */
#include "api/records.hpp"

#include "core/time_format.hpp"

namespace velko::records {

std::string avatarUrl(const UserRecord& user, const std::string& origin) {
  // The stored key is joined to the origin of the caller, so the link changes with the origin
  // while the record does not. An empty string means no avatar.
  return user.avatarKey ? origin + "/media/" + *user.avatarKey : std::string();
}

Json sessionUser(const UserRecord& user, const std::string& origin) {
  const auto avatar = avatarUrl(user, origin);
  return Json{{"id", user.id},
              {"email", user.email},
              {"username", user.username},
              {"displayName", user.displayName.empty() ? user.username : user.displayName},
              {"avatarUrl", avatar.empty() ? Json(nullptr) : Json(avatar)},
              {"profileType", user.profileType}};
}

Json sessionReply(const UserRecord& user, const std::string& origin) {
  return Json{{"user", sessionUser(user, origin)}, {"emailVerified", user.emailVerified}};
}

// Gives display_name exactly as stored, even when empty, whereas sessionUser falls back to the
// username. The profile song, badges and both counts are placeholders that ProfileViews::addGraph
// overwrites, because this function sees only the user record.
Json ownProfile(const UserRecord& user, const std::string& origin) {
  const auto avatar = avatarUrl(user, origin);
  return Json{
      {"id", user.id},
      {"email", user.email},
      {"email_verified", user.emailVerified},
      {"username", user.username},
      {"display_name", user.displayName},
      {"avatar_url", avatar.empty() ? Json(nullptr) : Json(avatar)},
      {"bio", user.bio},
      {"location_name", user.locationName},
      {"is_private", user.isPrivate},
      {"profile_type", user.profileType},
      {"type_updated_at", user.typeUpdatedAt ? Json(isoUtc(*user.typeUpdatedAt)) : Json(nullptr)},
      {"allow_messages_from", user.allowMessagesFrom},
      {"allow_group_invites", user.allowGroupInvites},
      {"spotify_account", user.spotifyAccount},
      {"instagram_handle", user.instagramHandle},
      {"tiktok_handle", user.tiktokHandle},
      {"profile_song_id", user.profileSongId ? Json(*user.profileSongId) : Json(nullptr)},
      {"profile_song", nullptr},
      {"badges", Json::array()},
      {"followers_count", 0},
      {"following_count", 0},
      {"created_at", isoUtc(user.createdAt)},
  };
}

}  // namespace velko::records
