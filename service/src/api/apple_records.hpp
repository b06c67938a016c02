#pragma once
// JSON forms of the stand-in Apple Music records, as the song, album, artist, search, library and
// trending replies carry them.
#include <optional>
#include <string>

#include "core/envelope.hpp"
#include "repo/external_catalog_repo.hpp"

namespace velko::records {

class AppleViews {
 public:
  explicit AppleViews(ExternalCatalogRepo& catalog) : catalog_(catalog) {}

  // Apple Music artwork is a template of the form {w}x{h}; none without a key.
  static Json artwork(const std::string& origin, const std::optional<std::string>& key);
  // {id, name, source, source_id, artwork_url, preview_url, artist_name, release_date, track_number, ...}
  Json song(const ExternalSong& song, const std::string& origin) const;
  // {id, name, source, source_id, artwork_url, release_date, track_count, artist_name}
  Json album(const ExternalAlbum& album, const std::string& origin) const;
  // {id, name, source, source_id, image_url, has_full_discography}
  static Json artist(const ExternalArtist& artist, const std::string& origin);
  // {id, name, source_id} of the artist, or null.
  static Json artistRef(const std::optional<ExternalArtist>& artist);

 private:
  std::optional<ExternalArtist> artistOf(const std::optional<std::string>& artistId) const;

  ExternalCatalogRepo& catalog_;
};

}  // namespace velko::records
