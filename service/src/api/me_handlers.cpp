// The own account: profile, profile changes, avatar confirmation, deletion.
#include "api/app.hpp"
#include "api/json_body.hpp"
#include "api/profile_records.hpp"
#include "api/records.hpp"
#include "api/request_guard.hpp"
#include "api/upload_tickets.hpp"
#include "auth/validation.hpp"

namespace velko {

namespace {
constexpr std::int64_t kProfileTypeLockMs = 14LL * 24 * 3600 * 1000;

Response me(Call& call) {
  return okReply(Json{{"user", records::ownProfileWithGraph(call, call.currentUser())}});
}

std::optional<std::string> limitedText(const Json& json, const std::string& field, std::size_t limit) {
  auto value = body::optionalString(json, field);
  if (!value) return std::nullopt;
  auto trimmed = rules::trim(*value);
  if (rules::characterCount(trimmed) > limit)
    body::invalidField(field, "'" + field + "' can be at most " + std::to_string(limit) + " characters.");
  return trimmed;
}

// Applies the fields present in the body to the record; refuses invalid values.
void applyProfileChanges(Call& call, const Json& json, UserRecord& user, std::int64_t now) {
  struct TextField {
    const char* name;
    std::size_t limit;
    std::string UserRecord::*member;
  };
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

  if (auto value = body::optionalBool(json, "is_private")) user.isPrivate = *value;
  if (auto value = body::optionalBool(json, "allow_group_invites")) user.allowGroupInvites = *value;
  if (auto value = body::optionalString(json, "allow_messages_from")) {
    if (!rules::isMessagePolicy(*value))
      body::invalidField("allow_messages_from", "Choose who can message you.");
    user.allowMessagesFrom = *value;
  }
  if (auto value = body::optionalString(json, "profile_type")) {
    if (!rules::isProfileType(*value)) body::invalidField("profile_type", "Choose a profile type.");
    if (*value != user.profileType) {
      if (user.typeUpdatedAt && now - *user.typeUpdatedAt < kProfileTypeLockMs)
        throw ApiFailure(409, codes::profileTypeLocked, messages::profileTypeLocked);
      user.profileType = *value;
      user.typeUpdatedAt = now;
    }
  }
  if (auto value = limitedText(json, "profile_song_id", 64)) {
    if (value->empty() || records::profileSong(call, *value).is_null())
      body::invalidField("profile_song_id", "Pick a track.");
    user.profileSongId = *value;
  }
}

Response meUpdate(Call& call) {
  auto& app = call.app;
  const auto json = body::object(call.request);
  UserRecord user = call.currentUser();
  const bool wantsAvatar = body::optionalBool(json, "update_avatar").value_or(false);
  applyProfileChanges(call, json, user, app.now());

  db::Transaction transaction(app.db());
  app.users.updateProfile(user);
  Json result{{"user", records::ownProfileWithGraph(call, user)}};
  if (wantsAvatar) result["avatarUpload"] = issueAvatarTicket(call);
  transaction.commit();
  return okReply(result);
}

Response meAvatar(Call& call) {
  auto& app = call.app;
  const auto& user = call.currentUser();
  const auto json = body::object(call.request);
  const auto key = body::requiredString(json, "objectKey");
  const auto url = body::optionalString(json, "avatarUrl");

  auto upload = app.uploads.find(key);
  if (!upload || upload->userId != user.id || upload->purpose != "avatar")
    throw ApiFailure(403, codes::forbidden, "That upload does not belong to you.");
  if (!upload->uploadedAt)
    throw ApiFailure(409, codes::uploadRejected, "Upload the image before confirming it.");
  const auto expectedUrl = call.publicOrigin() + kMediaPathPrefix + key;
  const std::string mediaSuffix = kMediaPathPrefix + key;
  if (url && *url != expectedUrl &&
      !(url->size() >= mediaSuffix.size() &&
        url->compare(url->size() - mediaSuffix.size(), mediaSuffix.size(), mediaSuffix) == 0))
    body::invalidField("avatarUrl", "'avatarUrl' does not match the upload.");

  app.users.setAvatarKey(user.id, key);
  auto updated = app.users.byId(user.id);
  return okReply(
      Json{{"user", records::ownProfile(*updated, call.publicOrigin())}, {"avatarUrl", expectedUrl}});
}

Response meDelete(Call& call) {
  auto& app = call.app;
  const auto userId = call.currentUser().id;
  app.users.remove(userId);  // sessions, codes and tickets go with the account
  app.hub().closeUser(userId);
  endSession(call);
  return okReply(Json{{"deleted", true}});
}
}  // namespace

void addMeRoutes(Routes& routes) {
  routes.add("GET", "/api/me", {Access::Verified, true, me});
  routes.add("POST", "/api/me/update", {Access::Verified, true, meUpdate});
  // Open to unverified accounts too: the picture chosen at sign-up is confirmed before the
  // address is verified. Only tickets already issued can be confirmed; new ones need meUpdate.
  routes.add("PATCH", "/api/auth/me/avatar", {Access::SignedIn, true, meAvatar});
  routes.add("POST", "/api/me/delete", {Access::Verified, true, meDelete});
}

}  // namespace velko
