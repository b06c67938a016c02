#pragma once
// The service's own catalogue: artists, releases, tracks with their credits and lyrics.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/sqlite.hpp"
#include "repo/text_match.hpp"

namespace velko {

struct ArtistRecord {
  std::string id;
  std::optional<std::string> userId;
  std::string username;
  std::string displayName;
};

struct ReleaseRecord {
  std::string id;
  std::string ownerId;
  std::string name;
  std::string releaseType;  // "album", "ep", "single", ...
  std::optional<std::string> releaseDate;
  std::optional<std::string> artworkKey;
  std::int64_t createdAt = 0;
};

struct TrackCredit {
  ArtistRecord artist;
  bool isPrimary = false;
};

struct TrackRecord {
  std::string id;
  std::string ownerId;
  std::optional<std::string> releaseId;
  int position = 0;
  std::string name;
  std::optional<std::string> audioKey;
  std::optional<std::string> artworkKey;
  std::optional<std::string> momentKey;
  std::optional<std::int64_t> durationMs;
  std::optional<double> bpm;
  bool isExplicit = false;
  std::optional<std::string> releaseDate;
  std::int64_t createdAt = 0;
  std::int64_t updatedAt = 0;
};

struct LyricsRecord {
  std::string trackId;
  std::string originalLanguage = "en";
  bool isSynced = false;
  bool hasTranslation = false;
  std::string plainText;
  std::string linesJson = "[]";  // [{t, e, o}]
};

class CatalogRepo {
 public:
  explicit CatalogRepo(db::Database& db) : db_(db) {}

  void upsertArtist(const ArtistRecord& artist);
  void upsertRelease(const ReleaseRecord& release);
  void upsertTrack(const TrackRecord& track);
  // Replaces the track's credits with the given artists, in order.
  void setCredits(const std::string& trackId, const std::vector<std::pair<std::string, bool>>& artistIds);
  void upsertLyrics(const LyricsRecord& lyrics);

  std::optional<TrackRecord> track(const std::string& id);
  std::optional<ReleaseRecord> release(const std::string& id);
  std::vector<TrackRecord> releaseTracks(const std::string& releaseId);
  std::vector<TrackCredit> credits(const std::string& trackId);
  std::optional<LyricsRecord> lyrics(const std::string& trackId);
  bool hasLyrics(const std::string& trackId);
  int trackCount();
  // Every track id, oldest first (ties by id).
  std::vector<std::string> trackIds();

  // The lists below hold only tracks whose owner's music the viewer (none when signed out) may see.

  // Tracks whose name, or an artist's name, starts with the text or has a word starting
  // with it, ignoring case; best matches (name prefix) first.
  std::vector<TrackRecord> search(const std::string& text, const std::optional<std::string>& viewerId,
                                  int limit);

  // Tracks by likes, saves and plays since `since`, then newest (ties by id).
  std::vector<TrackRecord> trending(std::int64_t since, const std::optional<std::string>& viewerId,
                                    int limit);
  // Tracks by release date, newest first.
  std::vector<TrackRecord> newest(const std::optional<std::string>& viewerId, int limit);
  // Tracks the listener has not liked yet, the most played first; every track they may see without
  // a listener.
  std::vector<TrackRecord> forListener(const std::optional<std::string>& userId, int limit);
  // The credited artist with an account whose tracks are liked most (ties by id), among accounts
  // whose music the viewer may see.
  std::optional<ArtistRecord> spotlightArtist(const std::optional<std::string>& viewerId);
  int primaryTrackCount(const std::string& artistId);
  // The newest release owned by the user.
  std::optional<ReleaseRecord> latestRelease(const std::string& ownerId);
  // Every release owned by the user, newest first (ties by id).
  std::vector<ReleaseRecord> releasesOf(const std::string& ownerId);
  // The user's tracks that belong to no release, newest first.
  std::vector<TrackRecord> looseTracksOf(const std::string& ownerId);

 private:
  db::Database& db_;
};

}  // namespace velko
