#pragma once
// JSON forms of posts, as the feed, the post detail and the profile post lists carry them, and the
// cursors of post lists.
#include <optional>
#include <string>

#include "api/apple_records.hpp"
#include "api/catalog_records.hpp"
#include "core/envelope.hpp"
#include "core/http_types.hpp"
#include "repo/external_catalog_repo.hpp"
#include "repo/post_repo.hpp"
#include "repo/user_repo.hpp"

namespace velko {
namespace records {

// Posts as the feed, the post detail and the profile post lists carry them.
class PostViews {
 public:
  PostViews(PostRepo& posts, UserRepo& users, CatalogRepo& catalog, ExternalCatalogRepo& externalCatalog,
            const TrackViews& trackViews, const AppleViews& appleViews)
      : posts_(posts),
        users_(users),
        catalog_(catalog),
        externalCatalog_(externalCatalog),
        trackViews_(trackViews),
        appleViews_(appleViews) {}

  // The post record (snake case fields): id, owner_id, owner, kind, counters, content{caption, media,
  // template, track, velko_track}, track, velko_track, created_at.
  Json post(const PostRecord& post, const std::string& origin) const;
  // {isLiked, isReposted} for the viewer (both false when signed out).
  Json viewer(const std::optional<UserRecord>& viewer, const std::string& postId) const;
  // {type: "post", post, viewer}
  Json feedItem(const PostRecord& post, const std::optional<UserRecord>& viewer,
                const std::string& origin) const;

 private:
  Json catalogTrack(const std::string& songId, const std::string& origin) const;
  Json attachedVelkoTrack(const std::string& trackId, const std::string& origin) const;

  PostRepo& posts_;
  UserRepo& users_;
  CatalogRepo& catalog_;
  ExternalCatalogRepo& externalCatalog_;
  const TrackViews& trackViews_;
  const AppleViews& appleViews_;
};

}  // namespace records

namespace cursors {

// Opaque page position of a post list: the last row's time and id.
std::string postCursor(std::int64_t at, const std::string& id);
// The request's `cursor`, none when absent or empty; a cursor not made here is refused (400).
std::optional<PostCursor> readPostCursor(const Request& request);
// The pair `cursorCreatedAt` (ISO time) and `cursorUserId` of the likers and reposters lists.
std::optional<PostCursor> readMarkerCursor(const Request& request);

}  // namespace cursors
}  // namespace velko
