#pragma once
#include "api/call.hpp"
#include "api/comment_records.hpp"
#include "core/time_format.hpp"
#include "repo/catalog_repo.hpp"
#include "repo/comment_repo.hpp"
#include "repo/post_repo.hpp"

namespace velko {

struct CommentArea {
  CommentRepo& comments;
  CatalogRepo& catalog;  // the tracks comments hang under, and their owners
  PostRepo& posts;       // the posts comments hang under
  const records::CommentViews& commentViews;
  Clock clock;
};

// Comments on the service's own tracks: lists, replies, posting, likes and the owner's moderation.
void addCommentRoutes(Routes& routes, const CommentArea& area);
// Comments on posts: lists, replies, posting, likes and deletion by the author.
void addPostCommentRoutes(Routes& routes, const CommentArea& area);

}  // namespace velko
