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
};

struct ExternalAlbum {
  std::string id;
  std::string source = kAppleMusic;
  std::string sourceId;
  std::optional<std::string> artistId;
  std::string name;
  std::optional<std::string> artworkKey;
  std::optional<std::string> releaseDate;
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

 private:
  db::Database& db_;
};

}  // namespace velko
