#pragma once
// JSON forms of posts, as the feed, the post detail and the profile post lists carry them, and the
// cursors of post lists.
#include <optional>
#include <string>

#include "core/envelope.hpp"
#include "core/http_types.hpp"
#include "repo/post_repo.hpp"

namespace velko {

struct Call;

namespace records {

// The post record (snake case fields): id, owner_id, owner, kind, counters, content{caption, media,
// template, track, velko_track}, track, velko_track, created_at.
Json post(Call& call, const PostRecord& post);
// {isLiked, isReposted} for the caller (both false when signed out).
Json postViewer(Call& call, const std::string& postId);
// {type: "post", post, viewer}
Json feedItem(Call& call, const PostRecord& post);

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
