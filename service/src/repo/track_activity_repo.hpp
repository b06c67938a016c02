#pragma once
// What listeners do with tracks: likes, saves (both one mark per listener and track) and plays.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/sqlite.hpp"

namespace velko {

enum class TrackMark { Like, Save };

struct PlayRecord {
  std::string trackId;
  std::optional<std::string> userId;
  std::int64_t listenMs = 0;
  std::string source;
  bool completed = false;
  std::string appVersion;
  std::int64_t createdAt = 0;
};

struct MarkedTrack {
  std::string trackId;
  std::int64_t markedAt = 0;
};

class TrackActivityRepo {
 public:
  explicit TrackActivityRepo(db::Database& db) : db_(db) {}

  // Both are idempotent; true when something changed. A listener's marks of one kind get
  // distinct times (a new mark is placed after the listener's newest one), so that the time
  // alone orders and pages them.
  bool mark(TrackMark kind, const std::string& userId, const std::string& trackId, std::int64_t now);
  bool unmark(TrackMark kind, const std::string& userId, const std::string& trackId);
  bool isMarked(TrackMark kind, const std::string& userId, const std::string& trackId);
  int markCount(TrackMark kind, const std::string& trackId);
  // The listener's marked tracks, newest first, strictly older than `before` when given.
  std::vector<MarkedTrack> marked(TrackMark kind, const std::string& userId,
                                  std::optional<std::int64_t> before, int limit);

  void recordPlay(const PlayRecord& play);
  int playCount(const std::string& trackId);
  std::vector<PlayRecord> plays(const std::string& trackId);

 private:
  db::Database& db_;
};

}  // namespace velko
