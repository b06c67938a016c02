#pragma once
// JSON forms of the stand-in Apple Music records, as the song, album, artist, search, library and
// trending replies carry them.
#include <optional>
#include <string>

#include "core/envelope.hpp"
#include "repo/external_catalog_repo.hpp"

namespace velko {

struct Call;

namespace records {

// Apple Music artwork is a template of the form {w}x{h}; none without a key.
Json appleArtwork(Call& call, const std::optional<std::string>& key);
// {id, name, source, source_id, artwork_url, preview_url, artist_name, release_date, track_number, ...}
Json appleSong(Call& call, const ExternalSong& song);
// {id, name, source, source_id, artwork_url, release_date, track_count, artist_name}
Json appleAlbum(Call& call, const ExternalAlbum& album);
// {id, name, source, source_id, image_url, has_full_discography}
Json appleArtist(Call& call, const ExternalArtist& artist);
// {id, name, source_id} of the artist, or null.
Json appleArtistRef(const std::optional<ExternalArtist>& artist);

}  // namespace records
}  // namespace velko
