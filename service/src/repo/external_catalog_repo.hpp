#pragma once
// Records of an external catalogue (Apple Music) held by the service under its own ids,
// addressed from outside by the catalogue's id (source_id).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/sqlite.hpp"

namespace velko {

inline constexpr const char* kAppleMusic = "apple_music";

struct ExternalArtist {
  std::string id;
  std::string source = kAppleMusic;
  std::string sourceId;
  std::string name;
  std::optional<std::string> imageKey;
  bool hasFullDiscography = true;
  std::int64_t createdAt = 0;
};

struct ExternalAlbum {
  std::string id;
  std::string source = kAppleMusic;
  std::string sourceId;
  std::optional<std::string> artistId;
  std::string name;
  std::optional<std::string> artworkKey;
  std::optional<std::string> releaseDate;
  std::int64_t createdAt = 0;
};

struct ExternalSong {
  std::string id;
  std::string source = kAppleMusic;
  std::string sourceId;
  std::optional<std::string> artistId;
  std::optional<std::string> albumId;
  int trackNumber = 0;
  std::string name;
  std::optional<std::string> artworkKey;
  std::optional<std::string> previewKey;
  std::optional<std::string> releaseDate;
  std::int64_t createdAt = 0;
};

class ExternalCatalogRepo {
 public:
  explicit ExternalCatalogRepo(db::Database& db) : db_(db) {}

  void upsertArtist(const ExternalArtist& artist);
  void upsertAlbum(const ExternalAlbum& album);
  void upsertSong(const ExternalSong& song);

  std::optional<ExternalArtist> artistById(const std::string& id);
  std::optional<ExternalArtist> artistBySource(const std::string& source, const std::string& sourceId);
  std::optional<ExternalAlbum> albumById(const std::string& id);
  std::optional<ExternalAlbum> albumBySource(const std::string& source, const std::string& sourceId);
  std::optional<ExternalSong> songBySource(const std::string& source, const std::string& sourceId);
  std::vector<ExternalSong> albumSongs(const std::string& albumId);
  std::vector<ExternalSong> artistSongs(const std::string& artistId);
  std::vector<ExternalAlbum> artistAlbums(const std::string& artistId);
  int songCount();
  int albumCount();
  void setFullDiscography(const std::string& artistId, bool full);
  std::optional<ExternalSong> songById(const std::string& id);

  // Records whose name starts with the text or has a word starting with it, ignoring case;
  // name prefixes first. Songs and albums also match by their artist's name.
  std::vector<ExternalSong> searchSongs(const std::string& text, int limit);
  std::vector<ExternalAlbum> searchAlbums(const std::string& text, int limit);
  std::vector<ExternalArtist> searchArtists(const std::string& text, int limit);

 private:
  db::Database& db_;
};

}  // namespace velko
