#pragma once
// Posts and what listeners do with them: likes, reposts, shares and impressions. A post keeps its
// attachments as stored references (media object keys, a track of the service's own catalogue, a
// song of the external catalogue, or a snapshot of a track from another service); the reply forms
// live in api/post_records.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/sqlite.hpp"

namespace velko {

struct PostRecord {
  std::string id;
  std::string ownerId;
  std::string kind;  // pmo, track, image or video
  std::string caption;
  std::optional<std::string> templateName;         // "pmo" marks a music post made from the template
  std::string mediaJson = "[]";                    // [{kind: "image"|"video", key}]
  std::optional<std::string> velkoTrackId;         // a track of the service's own catalogue
  bool velkoTrackInContent = false;                // placed inside the content instead of beside it
  std::optional<std::string> catalogSongId;        // a song of the external catalogue
  std::optional<std::string> trackSnapshotJson;    // a track from another service, as it was shared
  std::optional<std::string> contentTrackJson;     // a track described inside the content
  int commentCount = 0;
  int shareCount = 0;
  std::int64_t createdAt = 0;
};

enum class PostMark { Like, Repost };

// A page position: the last row's time and id (ids break ties between equal times).
struct PostCursor {
  std::int64_t at = 0;
  std::string id;
};

struct PostMarker {
  std::string userId;
  std::int64_t markedAt = 0;
};

struct RepostedPost {
  PostRecord post;
  std::int64_t repostedAt = 0;
};

class PostRepo {
 public:
  explicit PostRepo(db::Database& db) : db_(db) {}

  void insert(const PostRecord& post);
  // True when a post was removed.
  bool remove(const std::string& id);
  std::optional<PostRecord> find(const std::string& id);
  // The post when the viewer (none: signed out) may see it.
  std::optional<PostRecord> findVisible(const std::string& id, const std::optional<std::string>& viewerId);

  // Whether the viewer (none: signed out) may see the author's posts.
  bool canSeePostsOf(const std::optional<std::string>& viewerId, const std::string& ownerId);

  // Every post the viewer may see, newest first, strictly after the cursor.
  std::vector<PostRecord> feedPage(const std::string& viewerId, const std::optional<PostCursor>& after,
                                   int limit);
  // One author's posts, newest first.
  std::vector<PostRecord> byOwner(const std::string& ownerId, const std::optional<PostCursor>& after, int limit);
  // The posts a listener reposted and the viewer may see, newest repost first; the cursor's id is the post id.
  std::vector<RepostedPost> repostedBy(const std::string& userId, const std::string& viewerId,
                                       const std::optional<PostCursor>& after, int limit);

  // Idempotent; true when something changed.
  bool mark(PostMark kind, const std::string& userId, const std::string& postId, std::int64_t now);
  bool unmark(PostMark kind, const std::string& userId, const std::string& postId);
  bool isMarked(PostMark kind, const std::string& userId, const std::string& postId);
  int markCount(PostMark kind, const std::string& postId);
  // Who marked the post, newest first; the cursor's id is the user id.
  std::vector<PostMarker> markers(PostMark kind, const std::string& postId, const std::optional<PostCursor>& after,
                                  int limit);

  int addShare(const std::string& postId);
  void recordImpression(const std::string& userId, const std::string& postId, std::int64_t now);
  // How many times the listener was shown the post (0 when never).
  int impressionCount(const std::string& userId, const std::string& postId);

 private:
  db::Database& db_;
};

}  // namespace velko
