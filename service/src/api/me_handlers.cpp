// The own account: profile, profile changes, avatar confirmation, deletion.
#include "api/me_handlers.hpp"

#include "api/json_body.hpp"
#include "api/profile_records.hpp"
#include "api/records.hpp"
#include "auth/validation.hpp"

namespace velko {

namespace {
// Fourteen days in milliseconds: the least time between two changes of profile type.
constexpr std::int64_t kProfileTypeLockMs = 14LL * 24 * 3600 * 1000;

Response me(const MeArea& area, Call& call) {
  return okReply(Json{{"user", area.profileViews.own(call.currentUser(), call.origin)}});
}

// Trims before counting, so surrounding spaces never push a value over the limit. None means the
// field was absent or null and stays unchanged, whereas an empty string is a real value that
// clears the text.
std::optional<std::string> limitedText(const Json& json, const std::string& field, std::size_t limit) {
  auto value = body::optionalString(json, field);
  if (!value) return std::nullopt;
  auto trimmed = rules::trim(*value);
  if (rules::characterCount(trimmed) > limit)
    body::invalidField(field, "'" + field + "' can be at most " + std::to_string(limit) + " characters.");
  return trimmed;
}

// Applies the fields present in the body to the record; refuses invalid values.
void applyProfileChanges(const MeArea& area, const Call& call, const Json& json, UserRecord& user,
                         std::int64_t now) {
  // Pairs a JSON name and its limit with a pointer to the record member, so one loop handles all
  // the plain text fields.
  struct TextField {
    const char* name;
    std::size_t limit;
    std::string UserRecord::*member;
  };
  // Both spellings of the display name write the same member. Entries are applied in order, so
  // display_name wins when a body carries both.
  static const TextField textFields[] = {
      {"displayName", rules::kDisplayNameMax, &UserRecord::displayName},
      {"display_name", rules::kDisplayNameMax, &UserRecord::displayName},
      {"bio", rules::kBioMax, &UserRecord::bio},
      {"location_name", rules::kLocationMax, &UserRecord::locationName},
      {"spotify_account", rules::kHandleMax, &UserRecord::spotifyAccount},
      {"instagram_handle", rules::kHandleMax, &UserRecord::instagramHandle},
      {"tiktok_handle", rules::kHandleMax, &UserRecord::tiktokHandle},
  };
  for (const auto& field : textFields)
    if (auto value = limitedText(json, field.name, field.limit)) user.*field.member = *value;

  // Tests whether the field was present, not its value, so an explicit false is applied too.
  if (auto value = body::optionalBool(json, "is_private")) user.isPrivate = *value;
  if (auto value = body::optionalBool(json, "allow_group_invites")) user.allowGroupInvites = *value;
  if (auto value = body::optionalString(json, "allow_messages_from")) {
    if (!rules::isMessagePolicy(*value))
      body::invalidField("allow_messages_from", "Choose who can message you.");
    user.allowMessagesFrom = *value;
  }
  if (auto value = body::optionalString(json, "profile_type")) {
    if (!rules::isProfileType(*value)) body::invalidField("profile_type", "Choose a profile type.");
    // Sending the current type again is no change: it neither hits the lock nor restarts it.
    if (*value != user.profileType) {
      // An account with no recorded change may switch at once. After that, a change 13 days later
      // is refused with 409, and one exactly 14 days later is accepted.
      if (user.typeUpdatedAt && now - *user.typeUpdatedAt < kProfileTypeLockMs)
        throw ApiFailure(409, codes::profileTypeLocked, messages::profileTypeLocked);
      user.profileType = *value;
      user.typeUpdatedAt = now;
    }
  }
  // Unlike the texts above, this field cannot be cleared: an empty id is refused, as is one for
  // which the profile view finds no song.
  if (auto value = limitedText(json, "profile_song_id", 64)) {
    if (value->empty() || area.profileViews.profileSong(*value, call.origin).is_null())
      body::invalidField("profile_song_id", "Pick a track.");
    user.profileSongId = *value;
  }
}

// Reads and checks the whole body before opening the transaction, so a refused field leaves the
// stored profile untouched.
Response meUpdate(const MeArea& area, Call& call) {
  const auto json = body::object(call.request);
  // A copy, because applyProfileChanges may throw after changing some fields; the signed-in user's
  // record must not be left half edited.
  UserRecord user = call.currentUser();
  const bool wantsAvatar = body::optionalBool(json, "update_avatar").value_or(false);
  applyProfileChanges(area, call, json, user, area.clock());

  // Spans the profile update and the avatar ticket; commit comes last, after the reply has been
  // built from both.
  db::Transaction transaction(area.db);
  area.users.updateProfile(user);
  Json result{{"user", area.profileViews.own(user, call.origin)}};
  if (wantsAvatar) result["avatarUpload"] = area.tickets.avatar(user.id, call.origin);
  transaction.commit();
  return okReply(result);
}

// Confirms an upload in steps: the ticket must exist and belong to this user, the image must have
// arrived, and any URL sent must fit the key. Only then does the key become the avatar.
Response meAvatar(const MeArea& area, Call& call) {
  const auto& user = call.currentUser();
  const auto json = body::object(call.request);
  const auto key = body::requiredString(json, "objectKey");
  const auto url = body::optionalString(json, "avatarUrl");

  auto upload = area.uploads.find(key);
  // An unknown key, another user's upload and an upload for another purpose all get the same 403,
  // so the reply does not tell them apart.
  if (!upload || upload->userId != user.id || upload->purpose != "avatar")
    throw ApiFailure(403, codes::forbidden, "That upload does not belong to you.");
  // A ticket exists before its image does; without this check the profile could point at a picture
  // that was never uploaded.
  if (!upload->uploadedAt)
    throw ApiFailure(409, codes::uploadRejected, "Upload the image before confirming it.");
  const auto expectedUrl = call.origin + kMediaPathPrefix + key;
  // The URL may carry a different scheme or host as long as it ends in the media path and key. The
  // size test comes first because the unsigned subtraction would wrap for a shorter URL.
  const std::string mediaSuffix = kMediaPathPrefix + key;
  if (url && *url != expectedUrl &&
      !(url->size() >= mediaSuffix.size() &&
        url->compare(url->size() - mediaSuffix.size(), mediaSuffix.size(), mediaSuffix) == 0))
    body::invalidField("avatarUrl", "'avatarUrl' does not match the upload.");

  area.users.setAvatarKey(user.id, key);
  // Read again because the record held by the call still has the old avatar key.
  auto updated = area.users.byId(user.id);
  return okReply(Json{{"user", records::ownProfile(*updated, call.origin)}, {"avatarUrl", expectedUrl}});
}

Response meDelete(const MeArea& area, Call& call) {
  // Copied by value, since the id is still needed after the account has been removed.
  const auto userId = call.currentUser().id;
  area.users.remove(userId);  // sessions, codes and tickets go with the account
  // Follows the removal, so open realtime connections do not outlive the account; the caller's
  // cookies are ended last.
  area.hub.closeUser(userId);
  area.cookies.end(call);
  return okReply(Json{{"deleted", true}});
}
}  // namespace

// All but the avatar confirmation require a verified account.
void addMeRoutes(Routes& routes, const MeArea& area) {
  routes.add("GET", "/api/me", {Access::Verified, true, withDeps(area, me)});
  routes.add("POST", "/api/me/update", {Access::Verified, true, withDeps(area, meUpdate)});
  // Open to unverified accounts too: the picture chosen at sign-up is confirmed before the
  // address is verified. Only tickets already issued can be confirmed; new ones need meUpdate.
  routes.add("PATCH", "/api/auth/me/avatar", {Access::SignedIn, true, withDeps(area, meAvatar)});
  routes.add("POST", "/api/me/delete", {Access::Verified, true, withDeps(area, meDelete)});
}

}  // namespace velko
