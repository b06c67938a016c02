// Likes and saves of external-catalogue songs and albums, follows of their artists, addressed by
// the service's own id of the record. Every change is idempotent and answers the new state and count.
#include "api/catalog_mark_handlers.hpp"

namespace velko {

namespace {
// One row of the route table: the path, what is marked and how, and whether the request sets the
// mark (on) or clears it.
struct MarkRoute {
  const char* path;
  CatalogTarget target;
  CatalogMark kind;
  bool on;
};

// Each row becomes one POST route through the same handler, so a further mark on an existing
// target needs just a row here. Path, target and kind must agree, since nothing checks them
// against each other: songs and albums take Like and Save, artists take Follow.
const MarkRoute kMarkRoutes[] = {
    {"/api/music/songs/{id}/like", CatalogTarget::Song, CatalogMark::Like, true},
    {"/api/music/songs/{id}/unlike", CatalogTarget::Song, CatalogMark::Like, false},
    {"/api/music/songs/{id}/save", CatalogTarget::Song, CatalogMark::Save, true},
    {"/api/music/songs/{id}/unsave", CatalogTarget::Song, CatalogMark::Save, false},
    {"/api/music/albums/{id}/like", CatalogTarget::Album, CatalogMark::Like, true},
    {"/api/music/albums/{id}/unlike", CatalogTarget::Album, CatalogMark::Like, false},
    {"/api/music/albums/{id}/save", CatalogTarget::Album, CatalogMark::Save, true},
    {"/api/music/albums/{id}/unsave", CatalogTarget::Album, CatalogMark::Save, false},
    {"/api/music/artists/{id}/follow", CatalogTarget::Artist, CatalogMark::Follow, true},
    {"/api/music/artists/{id}/unfollow", CatalogTarget::Artist, CatalogMark::Follow, false},
};

// Answers 404 when the id names no record of the route's target type. A song's id sent to an album
// route is therefore looked up among albums only.
void requireRecord(const CatalogMarkArea& area, CatalogTarget target, const std::string& id) {
  auto& catalog = area.catalog;
  switch (target) {
    case CatalogTarget::Song:
      if (!catalog.songById(id)) throw ApiFailure(404, codes::notFound, messages::trackNotFound);
      return;
    case CatalogTarget::Album:
      if (!catalog.albumById(id)) throw ApiFailure(404, codes::notFound, messages::albumNotFound);
      return;
    case CatalogTarget::Artist:
      if (!catalog.artistById(id)) throw ApiFailure(404, codes::notFound, messages::artistNotFound);
      return;
  }
}

// Field names of the reply per kind: {isLiked, like_count}, {isSaved, save_count}, {isFan, follower_count}.
std::pair<const char*, const char*> replyFields(CatalogMark kind) {
  switch (kind) {
    case CatalogMark::Like:
      return {"isLiked", "like_count"};
    case CatalogMark::Save:
      return {"isSaved", "save_count"};
    case CatalogMark::Follow:
      return {"isFan", "follower_count"};
  }
  // Reached only by a value outside the three enumerators; without it such a value would run off
  // the end of the function, which is undefined behaviour.
  return {"isLiked", "like_count"};
}

// The closure holds copies of area and route, so it doesn't depend on the arguments after this
// call. The repositories behind the area's references must outlive it.
Handler markHandler(const CatalogMarkArea& area, const MarkRoute& route) {
  return [area, route](Call& call) -> Outcome {
    const auto& id = call.params.at("id");
    // Must come before the write, so that no mark is stored or removed for an id without a record.
    requireRecord(area, route.target, id);
    auto& marks = area.marks;
    const auto& userId = call.currentUser().id;
    if (route.on)
      marks.mark(route.kind, route.target, userId, id, area.clock());
    else
      marks.unmark(route.kind, route.target, userId, id);
    // The flag and the count are read back from the repository after the change instead of being
    // worked out from route.on. A follow, for example, answers id, isFan and follower_count.
    const auto [flag, count] = replyFields(route.kind);
    return okReply(Json{{"id", id},
                        {flag, marks.isMarked(route.kind, route.target, userId, id)},
                        {count, marks.count(route.kind, route.target, id)}});
  };
}
}  // namespace

// All of these routes need a verified account, which is what lets the handler rely on currentUser.
void addCatalogMarkRoutes(Routes& routes, const CatalogMarkArea& area) {
  for (const auto& route : kMarkRoutes)
    routes.add("POST", route.path, {Access::Verified, true, markHandler(area, route)});
}

}  // namespace velko
