// Playlists: the listener's own list, one playlist with its items, changes by the owner,
// covers through upload tickets, track membership and another listener's public playlists.
#include "api/playlist_handlers.hpp"

#include "api/json_body.hpp"
#include "api/query_params.hpp"
#include "api/social_context.hpp"
#include "auth/crypto.hpp"
#include "auth/validation.hpp"

namespace velko {

namespace {
constexpr int kDefaultLimit = 30;
// The largest page a caller can ask for, and also the fixed row limit userPlaylists passes, since
// that route reads neither a limit nor a cursor.
constexpr int kMaxLimit = 100;
// Both text limits are compared with rules::characterCount of the trimmed value, so surrounding
// whitespace does not use them up. A name of 100 characters passes and one of 101 is refused.
constexpr std::size_t kNameMax = 100;
constexpr std::size_t kDescriptionMax = 1000;
constexpr int kMaxItems = 10000;

bool isVisibility(const std::string& value) {
  return value == "public" || value == "unlisted" || value == "private";
}

// False for an anonymous caller: call.user is tested before its id is read.
bool isOwner(const Call& call, const PlaylistRecord& playlist) {
  return call.user && call.user->id == playlist.ownerId;
}

ProfileLookup lookupOf(const PlaylistArea& area) { return ProfileLookup{area.users, area.social}; }

// The playlist named in the path as the caller may see it: private ones exist only for their
// owner, and the others only for those who may see the owner's content.
PlaylistRecord visiblePlaylist(const PlaylistArea& area, const Call& call) {
  auto playlist = area.playlists.find(call.params.at("playlistId"));
  // A missing playlist, a private one and one whose owner's content is closed to the caller all
  // give the same 404, so the reply does not tell them apart. The null test must stay first
  // because the later conditions read the record. Unlisted is not tested here: whoever has the id
  // and may see the owner's content gets the playlist.
  if (!playlist || (playlist->visibility == "private" && !isOwner(call, *playlist)) ||
      !canSeeContentOf(lookupOf(area), call.user, playlist->ownerId))
    throw ApiFailure(404, codes::notFound, messages::playlistNotFound);
  return *playlist;
}

// Visibility is settled before ownership, so a stranger gets 404 for a private playlist and 403
// only for one they could read anyway. The result is a copy, which handlers may change freely
// before they store it.
PlaylistRecord ownedPlaylist(const PlaylistArea& area, const Call& call) {
  auto playlist = visiblePlaylist(area, call);
  if (!isOwner(call, playlist)) throw ApiFailure(403, codes::forbidden, messages::notPlaylistOwner);
  return playlist;
}

// Applies the fields present in the body; `creating` requires a name.
void applyPlaylistFields(const Json& json, PlaylistRecord& playlist, bool creating) {
  // A field without a value in the body leaves the record as it was, which is what makes an update
  // partial. A name that is sent but blank is refused for updates as well as for new playlists.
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
    // Unlike the name, a description may end up empty: sending only spaces trims to an empty
    // string and clears the stored text.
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
  // The format is checked even when no cover is asked for, so has_image false with format "png" is
  // still refused. Leaving the format out is accepted.
  if (auto format = body::optionalString(json, "format"))
    if (*format != "jpeg") body::invalidField("format", "Covers are uploaded as jpeg.");
  return hasImage;
}

Response myPlaylists(const PlaylistArea& area, Call& call) {
  const int limit = query::limit(call.request, kDefaultLimit, kMaxLimit);
  std::optional<PlaylistCursor> after;
  // An empty cursor parameter counts as none and starts at the first page.
  if (auto cursor = call.request.queryParam("cursor"); cursor && !cursor->empty())
    after = cursors::readPlaylistCursor(*cursor);
  // One row beyond the page is requested to learn whether more follow, without a separate count.
  // With a limit of 30, a result of 31 rows sets hasMore and the last row is dropped; 30 rows or
  // fewer end the list.
  auto rows = area.playlists.byOwner(call.currentUser().id, after, limit + 1);
  const bool hasMore = static_cast<int>(rows.size()) > limit;
  if (hasMore) rows.resize(limit);
  Json playlists = Json::array();
  for (const auto& row : rows) playlists.push_back(area.views.summary(row, call.origin));
  Pagination page;
  page.hasMore = hasMore;
  // Read after the resize, so the cursor names the last playlist shown. Taken from the extra row,
  // it would make the next page skip that playlist.
  if (hasMore) page.nextCursor = cursors::playlistCursor(rows.back());
  const Json pagination{{"nextCursor", page.nextCursor ? Json(*page.nextCursor) : Json(nullptr)},
                        {"hasMore", hasMore}};
  return pagedReply(Json{{"playlists", playlists}, {"pagination", pagination}}, page);
}

// The track id is not looked up in the catalogue and is echoed as sent. Each membership carries
// the itemId that the item delete route takes in its path, so a client can remove the track
// without loading the playlist.
Response trackMembership(const PlaylistArea& area, Call& call) {
  const auto trackId = query::required(call.request, "velkoTrackId");
  Json memberships = Json::array();
  for (const auto& m : area.playlists.memberships(call.currentUser().id, trackId))
    memberships.push_back(Json{{"playlistId", m.playlistId}, {"itemId", m.itemId}});
  return okReply(Json{{"velkoTrackId", trackId}, {"memberships", memberships}});
}

Response createPlaylist(const PlaylistArea& area, Call& call) {
  const auto json = body::object(call.request);
  PlaylistRecord playlist;
  playlist.id = "pl_" + crypto::randomHex(12);
  playlist.ownerId = call.currentUser().id;
  // Set before the body's fields are applied, so it is only a default that a sent visibility
  // replaces.
  playlist.visibility = "public";
  playlist.createdAt = playlist.updatedAt = area.clock();
  applyPlaylistFields(json, playlist, true);
  const bool cover = wantsCover(json);

  // The body has been fully validated by now, so a bad field never opens a transaction. The insert
  // and the cover ticket share it: if making the ticket throws, the commit is not reached.
  db::Transaction transaction(area.db);
  area.playlists.insert(playlist);
  Json result{{"playlist", area.views.summary(playlist, call.origin)}, {"playlistId", playlist.id}};
  result["upload"] =
      cover ? area.tickets.cover(call.currentUser().id, playlist.id, call.origin) : Json(nullptr);
  transaction.commit();
  return okReply(result, 201);
}

// Makes no check of its own on the playlist, so callers must pass one that came through
// visiblePlaylist. Items are paged by position, with the same extra-row method as myPlaylists.
Json detail(const PlaylistArea& area, const Call& call, const PlaylistRecord& playlist) {
  const int limit = query::limit(call.request, kDefaultLimit, kMaxLimit);
  std::optional<std::int64_t> after;
  if (auto cursor = call.request.queryParam("cursor"); cursor && !cursor->empty())
    after = cursors::readItemCursor(*cursor);
  auto rows = area.playlists.items(playlist.id, after, limit + 1);
  const bool hasMore = static_cast<int>(rows.size()) > limit;
  if (hasMore) rows.resize(limit);
  // A track whose owner's music the caller may not see shows as gone.
  const auto shown = [&area, &call](const TrackRecord& track) {
    // Judged by the track's owner, who need not be the playlist's owner. A refused track leaves
    // its item in the page with a null track, so the page keeps its length and the cursor still
    // works.
    return canSeeContentOf(lookupOf(area), call.user, track.ownerId);
  };
  Json items = Json::array();
  for (const auto& row : rows) items.push_back(area.views.item(row, call.origin, shown));

  auto json = area.views.withOwner(playlist, call.origin);
  json["items"] = items;
  // rows.back() is evaluated only when more rows follow, so an empty playlist never reaches it.
  json["pagination"] = Json{{"nextCursor", hasMore ? Json(cursors::itemCursor(rows.back())) : Json(nullptr)},
                            {"hasMore", hasMore}};
  return json;
}

Response playlistDetail(const PlaylistArea& area, Call& call) {
  const auto playlist = visiblePlaylist(area, call);
  return okReply(Json{{"playlist", detail(area, call, playlist)}});
}

Response updatePlaylist(const PlaylistArea& area, Call& call) {
  auto playlist = ownedPlaylist(area, call);
  const auto json = body::object(call.request);
  // Changes only the local copy. If a later field is refused, the exception leaves before the
  // update below and none of the earlier fields are stored.
  applyPlaylistFields(json, playlist, false);
  const bool cover = wantsCover(json);
  // Moves even when the body changes no field, for instance when it only asks for a cover ticket.
  playlist.updatedAt = area.clock();

  db::Transaction transaction(area.db);
  area.playlists.update(playlist);
  Json result{{"playlist", area.views.summary(playlist, call.origin)}};
  result["upload"] =
      cover ? area.tickets.cover(call.currentUser().id, playlist.id, call.origin) : Json(nullptr);
  transaction.commit();
  return okReply(result);
}

Response deletePlaylist(const PlaylistArea& area, Call& call) {
  const auto playlist = ownedPlaylist(area, call);
  area.playlists.remove(playlist.id);  // items go with it
  return okReply(Json{{"deleted", true}, {"playlistId", playlist.id}});
}

// The last step of a cover change. Create or update hands out the ticket, the client uploads the
// image, and this call then attaches it; until then the playlist keeps its previous image.
Response setCover(const PlaylistArea& area, Call& call) {
  auto playlist = ownedPlaylist(area, call);
  const auto json = body::object(call.request);
  const auto url = body::requiredString(json, "image_url");
  const auto key = mediaKeyOf(url);
  const auto upload = key ? area.uploads.find(*key) : std::nullopt;
  // The closing slash matters: without it, playlist pl_1 would also match keys under
  // playlists/pl_12/.
  const std::string expectedPrefix = "playlists/" + playlist.id + "/";
  // The upload must exist, belong to the caller, have been issued as a cover and lie under this
  // playlist's prefix. One shared error covers all four, as well as an address that yields no
  // media key.
  if (!upload || upload->userId != call.currentUser().id || upload->purpose != kCoverPurpose ||
      upload->objectKey.rfind(expectedPrefix, 0) != 0)
    body::invalidField("image_url", "'image_url' must be the address of a cover uploaded for this playlist.");
  // The address is right but the image has not arrived, so this is a conflict the client can clear
  // by uploading and calling again, not an invalid field.
  if (!upload->uploadedAt)
    throw ApiFailure(409, codes::uploadRejected, "Upload the image before confirming it.");
  // The object key is stored rather than the address sent; summary builds the address from the
  // origin of each request.
  playlist.imageKey = upload->objectKey;
  playlist.updatedAt = area.clock();
  area.playlists.update(playlist);
  return okReply(Json{{"playlist", area.views.summary(playlist, call.origin)}});
}

Response addItem(const PlaylistArea& area, Call& call) {
  const auto playlist = ownedPlaylist(area, call);
  const auto json = body::object(call.request);
  const auto trackId = body::requiredString(json, "velkoTrackId");
  // A track the caller may not see is answered like a missing one.
  const auto track = area.catalog.track(trackId);
  if (!track || !canSeeContentOf(lookupOf(area), call.user, track->ownerId))
    throw ApiFailure(404, codes::notFound, messages::trackNotFound);

  db::Transaction transaction(area.db);
  // Counted in the same transaction as the insert. At 9,999 items one more is accepted; at 10,000
  // the exception leaves before anything is added.
  if (area.playlists.itemCount(playlist.id) >= kMaxItems)
    throw ApiFailure(409, codes::conflict, "This playlist is full.");
  const auto item =
      area.playlists.addItem("pli_" + crypto::randomHex(12), playlist.id, trackId, area.clock());
  area.playlists.touch(playlist.id, area.clock());
  transaction.commit();
  const auto seen = [](const TrackRecord&) { return true; };  // checked above
  // The count is read after the commit, so it includes the new item.
  return okReply(Json{{"item", area.views.item(item, call.origin, seen)},
                      {"track_count", area.playlists.itemCount(playlist.id)}},
                 201);
}

Response deleteItem(const PlaylistArea& area, Call& call) {
  const auto playlist = ownedPlaylist(area, call);
  db::Transaction transaction(area.db);
  // The item is named together with the playlist whose ownership was just checked. A false result
  // gives 404 and skips both the touch and the commit.
  if (!area.playlists.removeItem(playlist.id, call.params.at("itemId")))
    throw ApiFailure(404, codes::notFound, messages::playlistItemNotFound);
  area.playlists.touch(playlist.id, area.clock());
  transaction.commit();
  return okReply(Json{{"deleted", true}, {"track_count", area.playlists.itemCount(playlist.id)}});
}

// Another listener's playlists: public ones only, all of them for the owner. A private account
// shows them to its followers only, and a block in either direction hides them.
Response userPlaylists(const PlaylistArea& area, Call& call) {
  auto user = area.users.byUsername(call.params.at("username"));
  if (!user) throw ApiFailure(404, codes::notFound, messages::userNotFound);
  const auto relation = relationFor(area.social, call.user, *user);
  // A closed account is reported as 403 here, whereas visiblePlaylist hides a single playlist of
  // such an account behind a 404.
  if (!social::canSeeContent(relation)) throw ApiFailure(403, codes::forbidden, messages::privateAccount);
  const bool own = relation.self;
  Json playlists = Json::array();
  // The last argument limits the rows to public playlists and is off for the owner. There is no
  // starting cursor, and the reply carries no pagination.
  for (const auto& row : area.playlists.byOwner(user->id, std::nullopt, kMaxLimit, !own))
    playlists.push_back(area.views.summary(row, call.origin));
  return okReply(Json{{"playlists", playlists}});
}
}  // namespace

// The two Public routes can run without a signed-in user, so their handlers work from call.user,
// which may be empty. The handlers that use currentUser() are all registered as Verified, and a
// new route should keep to that split.
void addPlaylistRoutes(Routes& routes, const PlaylistArea& area) {
  routes.add("GET", "/api/me/playlists", {Access::Verified, true, withDeps(area, myPlaylists)});
  routes.add("GET", "/api/me/playlists/track-membership",
             {Access::Verified, true, withDeps(area, trackMembership)});
  routes.add("POST", "/api/playlists/create", {Access::Verified, true, withDeps(area, createPlaylist)});
  routes.add("GET", "/api/playlists/{playlistId}", {Access::Public, true, withDeps(area, playlistDetail)});
  routes.add("POST", "/api/playlists/{playlistId}/update",
             {Access::Verified, true, withDeps(area, updatePlaylist)});
  routes.add("POST", "/api/playlists/{playlistId}/delete",
             {Access::Verified, true, withDeps(area, deletePlaylist)});
  routes.add("POST", "/api/playlists/{playlistId}/image", {Access::Verified, true, withDeps(area, setCover)});
  routes.add("POST", "/api/playlists/{playlistId}/items/add",
             {Access::Verified, true, withDeps(area, addItem)});
  routes.add("POST", "/api/playlists/{playlistId}/items/{itemId}/delete",
             {Access::Verified, true, withDeps(area, deleteItem)});
  routes.add("GET", "/api/users/{username}/playlists", {Access::Public, true, withDeps(area, userPlaylists)});
}

}  // namespace velko
