// Playlists: the listener's own list, one playlist with its items, changes by the owner,
// covers through upload tickets, track membership and another listener's public playlists.
#include "api/app.hpp"
#include "api/catalog_records.hpp"
#include "api/json_body.hpp"
#include "api/playlist_records.hpp"
#include "api/query_params.hpp"
#include "api/social_context.hpp"
#include "api/upload_tickets.hpp"
#include "auth/crypto.hpp"
#include "auth/validation.hpp"

namespace velko {

namespace {
constexpr int kDefaultLimit = 30;
constexpr int kMaxLimit = 100;
constexpr std::size_t kNameMax = 100;
constexpr std::size_t kDescriptionMax = 1000;
constexpr int kMaxItems = 10000;

bool isVisibility(const std::string& value) {
  return value == "public" || value == "unlisted" || value == "private";
}

bool isOwner(const Call& call, const PlaylistRecord& playlist) {
  return call.user && call.user->id == playlist.ownerId;
}

// The playlist named in the path as the caller may see it: private ones exist only for their owner.
PlaylistRecord visiblePlaylist(Call& call) {
  auto playlist = call.app.playlists.find(call.params.at("playlistId"));
  if (!playlist || (playlist->visibility == "private" && !isOwner(call, *playlist)))
    throw ApiFailure(404, codes::notFound, messages::playlistNotFound);
  return *playlist;
}

PlaylistRecord ownedPlaylist(Call& call) {
  auto playlist = visiblePlaylist(call);
  if (!isOwner(call, playlist)) throw ApiFailure(403, codes::forbidden, messages::notPlaylistOwner);
  return playlist;
}

// Applies the fields present in the body; `creating` requires a name.
void applyPlaylistFields(const Json& json, PlaylistRecord& playlist, bool creating) {
  if (auto name = body::optionalString(json, "name")) {
    const auto trimmed = rules::trim(*name);
    if (trimmed.empty()) body::invalidField("name", "Give the playlist a name.");
    if (rules::characterCount(trimmed) > kNameMax)
      body::invalidField("name", "'name' can be at most " + std::to_string(kNameMax) + " characters.");
    playlist.name = trimmed;
  } else if (creating) {
    body::invalidField("name", "Give the playlist a name.");
  }
  if (auto description = body::optionalString(json, "description")) {
    const auto trimmed = rules::trim(*description);
    if (rules::characterCount(trimmed) > kDescriptionMax)
      body::invalidField("description",
                         "'description' can be at most " + std::to_string(kDescriptionMax) + " characters.");
    playlist.description = trimmed;
  }
  if (auto visibility = body::optionalString(json, "visibility")) {
    if (!isVisibility(*visibility)) body::invalidField("visibility", "Choose public, unlisted or private.");
    playlist.visibility = *visibility;
  }
}

// True when the body asks for a cover ticket; refuses formats other than JPEG.
bool wantsCover(const Json& json) {
  const bool hasImage = body::optionalBool(json, "has_image").value_or(false);
  if (auto format = body::optionalString(json, "format"))
    if (*format != "jpeg") body::invalidField("format", "Covers are uploaded as jpeg.");
  return hasImage;
}

Response myPlaylists(Call& call) {
  const int limit = query::limit(call.request, kDefaultLimit, kMaxLimit);
  std::optional<PlaylistCursor> after;
  if (auto cursor = call.request.queryParam("cursor"); cursor && !cursor->empty())
    after = cursors::readPlaylistCursor(*cursor);
  auto rows = call.app.playlists.byOwner(call.currentUser().id, after, limit + 1);
  const bool hasMore = static_cast<int>(rows.size()) > limit;
  if (hasMore) rows.resize(limit);
  Json playlists = Json::array();
  for (const auto& row : rows) playlists.push_back(records::playlistSummary(call, row));
  Pagination page;
  page.hasMore = hasMore;
  if (hasMore) page.nextCursor = cursors::playlistCursor(rows.back());
  const Json pagination{{"nextCursor", page.nextCursor ? Json(*page.nextCursor) : Json(nullptr)},
                        {"hasMore", hasMore}};
  return pagedReply(Json{{"playlists", playlists}, {"pagination", pagination}}, page);
}

Response trackMembership(Call& call) {
  const auto trackId = query::required(call.request, "velkoTrackId");
  Json memberships = Json::array();
  for (const auto& m : call.app.playlists.memberships(call.currentUser().id, trackId))
    memberships.push_back(Json{{"playlistId", m.playlistId}, {"itemId", m.itemId}});
  return okReply(Json{{"velkoTrackId", trackId}, {"memberships", memberships}});
}

Response createPlaylist(Call& call) {
  auto& app = call.app;
  const auto json = body::object(call.request);
  PlaylistRecord playlist;
  playlist.id = "pl_" + crypto::randomHex(12);
  playlist.ownerId = call.currentUser().id;
  playlist.visibility = "public";
  playlist.createdAt = playlist.updatedAt = app.now();
  applyPlaylistFields(json, playlist, true);
  const bool cover = wantsCover(json);

  db::Transaction transaction(app.db());
  app.playlists.insert(playlist);
  Json result{{"playlist", records::playlistSummary(call, playlist)}, {"playlistId", playlist.id}};
  result["upload"] = cover ? issueCoverTicket(call, playlist.id) : Json(nullptr);
  transaction.commit();
  return okReply(result, 201);
}

Json detail(Call& call, const PlaylistRecord& playlist) {
  const int limit = query::limit(call.request, kDefaultLimit, kMaxLimit);
  std::optional<std::int64_t> after;
  if (auto cursor = call.request.queryParam("cursor"); cursor && !cursor->empty())
    after = cursors::readItemCursor(*cursor);
  auto rows = call.app.playlists.items(playlist.id, after, limit + 1);
  const bool hasMore = static_cast<int>(rows.size()) > limit;
  if (hasMore) rows.resize(limit);
  Json items = Json::array();
  for (const auto& row : rows) items.push_back(records::playlistItem(call, row));

  auto json = records::playlistSummary(call, playlist);
  const auto owner = call.app.users.byId(playlist.ownerId);
  json["owner"] = owner ? records::userSummary(*owner, call.publicOrigin()) : Json(nullptr);
  json["items"] = items;
  json["pagination"] = Json{{"nextCursor", hasMore ? Json(cursors::itemCursor(rows.back())) : Json(nullptr)},
                            {"hasMore", hasMore}};
  return json;
}

Response playlistDetail(Call& call) {
  const auto playlist = visiblePlaylist(call);
  return okReply(Json{{"playlist", detail(call, playlist)}});
}

Response updatePlaylist(Call& call) {
  auto& app = call.app;
  auto playlist = ownedPlaylist(call);
  const auto json = body::object(call.request);
  applyPlaylistFields(json, playlist, false);
  const bool cover = wantsCover(json);
  playlist.updatedAt = app.now();

  db::Transaction transaction(app.db());
  app.playlists.update(playlist);
  Json result{{"playlist", records::playlistSummary(call, playlist)}};
  result["upload"] = cover ? issueCoverTicket(call, playlist.id) : Json(nullptr);
  transaction.commit();
  return okReply(result);
}

Response deletePlaylist(Call& call) {
  const auto playlist = ownedPlaylist(call);
  call.app.playlists.remove(playlist.id);  // items go with it
  return okReply(Json{{"deleted", true}, {"playlistId", playlist.id}});
}

Response setCover(Call& call) {
  auto& app = call.app;
  auto playlist = ownedPlaylist(call);
  const auto json = body::object(call.request);
  const auto url = body::requiredString(json, "image_url");
  const auto key = mediaKeyOf(url);
  const auto upload = key ? app.uploads.find(*key) : std::nullopt;
  const std::string expectedPrefix = "playlists/" + playlist.id + "/";
  if (!upload || upload->userId != call.currentUser().id || upload->purpose != kCoverPurpose ||
      upload->objectKey.rfind(expectedPrefix, 0) != 0)
    body::invalidField("image_url", "'image_url' must be the address of a cover uploaded for this playlist.");
  if (!upload->uploadedAt)
    throw ApiFailure(409, codes::uploadRejected, "Upload the image before confirming it.");
  playlist.imageKey = upload->objectKey;
  playlist.updatedAt = app.now();
  app.playlists.update(playlist);
  return okReply(Json{{"playlist", records::playlistSummary(call, playlist)}});
}

Response addItem(Call& call) {
  auto& app = call.app;
  const auto playlist = ownedPlaylist(call);
  const auto json = body::object(call.request);
  const auto trackId = body::requiredString(json, "velkoTrackId");
  if (!app.catalog.track(trackId)) throw ApiFailure(404, codes::notFound, messages::trackNotFound);

  db::Transaction transaction(app.db());
  if (app.playlists.itemCount(playlist.id) >= kMaxItems)
    throw ApiFailure(409, codes::conflict, "This playlist is full.");
  const auto item = app.playlists.addItem("pli_" + crypto::randomHex(12), playlist.id, trackId, app.now());
  app.playlists.touch(playlist.id, app.now());
  transaction.commit();
  return okReply(Json{{"item", records::playlistItem(call, item)},
                      {"track_count", app.playlists.itemCount(playlist.id)}},
                 201);
}

Response deleteItem(Call& call) {
  auto& app = call.app;
  const auto playlist = ownedPlaylist(call);
  db::Transaction transaction(app.db());
  if (!app.playlists.removeItem(playlist.id, call.params.at("itemId")))
    throw ApiFailure(404, codes::notFound, messages::playlistItemNotFound);
  app.playlists.touch(playlist.id, app.now());
  transaction.commit();
  return okReply(Json{{"deleted", true}, {"track_count", app.playlists.itemCount(playlist.id)}});
}

// Another listener's playlists: public ones only, all of them for the owner. A private account
// shows them to its followers only, and a block in either direction hides them.
Response userPlaylists(Call& call) {
  auto user = call.app.users.byUsername(call.params.at("username"));
  if (!user) throw ApiFailure(404, codes::notFound, messages::userNotFound);
  social::Relation relation;
  relation.ownerPrivate = user->isPrivate;
  if (call.user) relation = relationBetween(call.app, *call.user, *user);
  if (!social::canSeeContent(relation)) throw ApiFailure(403, codes::forbidden, messages::privateProfile);
  const bool own = relation.self;
  Json playlists = Json::array();
  for (const auto& row : call.app.playlists.byOwner(user->id, std::nullopt, kMaxLimit, !own))
    playlists.push_back(records::playlistSummary(call, row));
  return okReply(Json{{"playlists", playlists}});
}
}  // namespace

void addPlaylistRoutes(Routes& routes) {
  routes.add("GET", "/api/me/playlists", {Access::Verified, true, myPlaylists});
  routes.add("GET", "/api/me/playlists/track-membership", {Access::Verified, true, trackMembership});
  routes.add("POST", "/api/playlists/create", {Access::Verified, true, createPlaylist});
  routes.add("GET", "/api/playlists/{playlistId}", {Access::Public, true, playlistDetail});
  routes.add("POST", "/api/playlists/{playlistId}/update", {Access::Verified, true, updatePlaylist});
  routes.add("POST", "/api/playlists/{playlistId}/delete", {Access::Verified, true, deletePlaylist});
  routes.add("POST", "/api/playlists/{playlistId}/image", {Access::Verified, true, setCover});
  routes.add("POST", "/api/playlists/{playlistId}/items/add", {Access::Verified, true, addItem});
  routes.add("POST", "/api/playlists/{playlistId}/items/{itemId}/delete",
             {Access::Verified, true, deleteItem});
  routes.add("GET", "/api/users/{username}/playlists", {Access::Public, true, userPlaylists});
}

}  // namespace velko
