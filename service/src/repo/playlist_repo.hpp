#pragma once
// Playlists and their items. Items keep their own id (one track may sit in a playlist
// several times) and a position that only grows, so that pages by position stay stable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/sqlite.hpp"

namespace velko {

struct PlaylistRecord {
  std::string id;
  std::string ownerId;
  std::string name;
  std::string description;
  std::string visibility;  // "public", "unlisted" or "private"
  std::optional<std::string> imageKey;
  std::int64_t createdAt = 0;
  std::int64_t updatedAt = 0;
};

struct PlaylistItemRecord {
  std::string id;
  std::string playlistId;
  std::optional<std::string> trackId;  // none when the track is gone
  std::int64_t position = 0;
  std::int64_t addedAt = 0;
};

struct PlaylistMembership {
  std::string playlistId;
  std::string itemId;
};

// Where a page of playlists starts: after the playlist with this creation time and id.
struct PlaylistCursor {
  std::int64_t createdAt = 0;
  std::string id;
};

class PlaylistRepo {
 public:
  explicit PlaylistRepo(db::Database& db) : db_(db) {}

  void insert(const PlaylistRecord& playlist);
  void update(const PlaylistRecord& playlist);
  bool remove(const std::string& id);
  std::optional<PlaylistRecord> find(const std::string& id);

  // The owner's playlists, newest first; only public ones when `publicOnly`.
  std::vector<PlaylistRecord> byOwner(const std::string& ownerId, const std::optional<PlaylistCursor>& after,
                                      int limit, bool publicOnly = false);
  int itemCount(const std::string& playlistId);

  // Appends a track at the end; returns the new item.
  PlaylistItemRecord addItem(const std::string& itemId, const std::string& playlistId,
                             const std::string& trackId, std::int64_t now);
  // Appends many items at once with the positions they carry (one statement, reused).
  void insertItems(const std::vector<PlaylistItemRecord>& items);
  bool removeItem(const std::string& playlistId, const std::string& itemId);
  // Items in order, strictly after `afterPosition` when given.
  std::vector<PlaylistItemRecord> items(const std::string& playlistId,
                                        std::optional<std::int64_t> afterPosition, int limit);
  // Where the track sits in the owner's playlists.
  std::vector<PlaylistMembership> memberships(const std::string& ownerId, const std::string& trackId);
  void touch(const std::string& playlistId, std::int64_t now);

  // Public playlists whose name starts with the text or has a word starting with it, of owners
  // whose content the viewer (none when signed out) may see.
  std::vector<PlaylistRecord> searchPublic(const std::string& text,
                                           const std::optional<std::string>& viewerId, int limit);
  // Public playlists with items that the viewer may see, the longest first, then the most recently
  // changed.
  std::vector<PlaylistRecord> featured(const std::optional<std::string>& viewerId, int limit);

 private:
  db::Database& db_;
};

}  // namespace velko
