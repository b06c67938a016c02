/*
 * Builds one fixed in-memory catalogue on first use and answers lookups against it. Hand-written
 * rows go in first and generated ones after them, the latter by arithmetic on counters, so every
 * run gives the same ids, names and order. Rows link upward by source id: a song names its album
 * and an album names its artist. Callers share the single const instance, so pointers from the
 * find functions stay valid while the program runs. The key functions work from a source id alone
 * and do not consult the catalogue.
 */
#include "demo_apple_catalogue.hpp"

#include <array>

namespace velko::apple {

namespace {
constexpr std::int64_t kCreatedAt = 1767225600000;  // 2026-01-01T00:00:00Z
constexpr std::int64_t kHour = 3600 * 1000;

// The first two artists, written out: pages and journeys name them.
void addHandWritten(Catalogue& c) {
  // The heldInFull flag has to agree with the albums below: Copperline is false because two of its
  // albums are not held at start, the choir is true because both of its albums are.
  c.artists.push_back({"900001", "The Harbour Choir", true, kCreatedAt});
  c.artists.push_back({"900002", "Copperline", false, kCreatedAt + kHour});
  c.albums.push_back({"1440000001", "900001", "Harbour Lights", "2023-04-21", true, kCreatedAt});
  c.albums.push_back({"1440000002", "900001", "Small Hours", "2025-09-05", true, kCreatedAt + 1});
  c.albums.push_back({"1440000003", "900002", "Copper Field", "2024-02-16", true, kCreatedAt + 2});
  c.albums.push_back({"1440000004", "900002", "Rust and Rain", "2021-10-08", false, kCreatedAt + 3});
  c.albums.push_back({"1440000005", "900002", "Iron Bloom", "2019-05-24", false, kCreatedAt + 4});
  c.songs.push_back({"1440000101", "1440000001", 1, "Harbour Lights", 233.08, true});
  c.songs.push_back({"1440000102", "1440000001", 2, "Lantern Song", 277.18, true});
  c.songs.push_back({"1440000103", "1440000001", 3, "Tidewater", 311.13, false});
  c.songs.push_back({"1440000201", "1440000002", 1, "Small Hours", 207.65, true});
  c.songs.push_back({"1440000202", "1440000002", 2, "Four in the Morning", 369.99, true});
  c.songs.push_back({"1440000301", "1440000003", 1, "Copper Field", 185.0, true});
  c.songs.push_back({"1440000302", "1440000003", 2, "Wheat and Wire", 415.3, true});
  c.songs.push_back({"1440000401", "1440000004", 1, "Rust and Rain", 196.0, true});
  c.songs.push_back({"1440000402", "1440000004", 2, "Weathervane", 246.94, true});
  c.songs.push_back({"1440000501", "1440000005", 1, "Iron Bloom", 220.0, true});
  c.songs.push_back({"1440000502", "1440000005", 2, "Foundry Light", 293.66, false});
}

const std::array<const char*, 20> kArtistNames = {
    "Mira Sol",        "Static Orchard",     "Juniper Lane",       "The Velvet Hours", "Lumen Drift",
    "Paloma Reyes",    "Glass Orchard Club", "Odd Weather",        "Saffron Coast",    "Kit Marlowe",
    "The Low Country", "Neon Tetra",         "Ada Brightwater",    "Cinder and Sage",  "Holloway Street",
    "Blue Meridian",   "Tomas Lindqvist",    "The Paper Lanterns", "Wren 100%",        "Harbor_Lights Trio",
};
const std::array<const char*, 12> kAdjectives = {"Amber",   "Blue",     "Silver",   "Hollow",
                                                 "Golden",  "Quiet",    "Paper",    "Velvet",
                                                 "Distant", "Electric", "Midnight", "Slow"};
const std::array<const char*, 12> kNouns = {"Rivers", "Signal", "Garden",  "Morning", "Highway",   "Echo",
                                            "Harbor", "Static", "Letters", "Summer",  "Satellite", "Horizon"};

// The 12 is the length of both word lists, so lists and modulus must change together. Names can
// repeat: generated artists 0 and 12 both get a first album called "Amber Signal", so only source
// ids identify a row.
std::string phrase(int a, int b) { return std::string(kAdjectives[a % 12]) + " " + kNouns[b % 12]; }

// Twenty more artists with one or two albums of two or three songs each. Every third artist
// has one more album that is fetched only on request; every seventh song has no preview.
void addGenerated(Catalogue& c) {
  int songNumber = 0;
  for (int k = 0; k < static_cast<int>(kArtistNames.size()); ++k) {
    // Ids continue after the two hand-written artists, and k also drives dates, names and flags. A
    // name added at the end of the list leaves earlier rows alone; one inserted in the middle
    // shifts all that follow.
    const auto artistSource = std::to_string(900003 + k);
    const bool partial = k % 3 == 1;
    const std::int64_t artistAt = kCreatedAt + (k + 2) * kHour;
    c.artists.push_back({artistSource, kArtistNames[k], !partial, artistAt});
    // For k = 1 this gives 1 + 1 + 1 = 3 albums, for k = 4 it gives 2, for k = 0 just 1. A partial
    // artist thus has at least one album held from the start.
    const int albums = 1 + (k % 2) + (partial ? 1 : 0);
    for (int a = 0; a < albums; ++a) {
      // Ten ids are set aside per artist and at most three are used, so albums of neighbouring
      // artists cannot collide.
      const auto albumSource = std::to_string(1441000000 + k * 10 + a);
      const int year = 2026 - ((k + a * 3) % 7);
      // The month stays within 1 to 9 and the day within 10 to 12, which is why the fixed "-0" and
      // "-1" give valid two-digit fields. Album 2 of k = 1 is dated 2026-04-12.
      const std::string date =
          std::to_string(year) + "-0" + std::to_string(1 + (k + a) % 9) + "-1" + std::to_string(a % 10);
      const bool held = !(partial && a == albums - 1);
      c.albums.push_back(
          {albumSource, artistSource, phrase(k + a, k * 2 + a + 1), date, held, artistAt + (a + 1) * 60000});
      const int songs = 2 + (k + a) % 2;
      for (int t = 1; t <= songs; ++t) {
        // Counts on across albums and artists, so the gaps in previews fall anywhere: the seventh
        // song is track 2 of album 1441000011.
        ++songNumber;
        c.songs.push_back({albumSource + std::to_string(t), albumSource, t,
                           phrase(k * 3 + t, k + a * 5 + t * 2), 174.61 + 12.5 * (songNumber % 17),
                           songNumber % 7 != 0});
      }
    }
  }
}

}  // namespace

const Catalogue& standInCatalogue() {
  static const Catalogue catalogue = [] {
    Catalogue c;
    // This order fixes the catalogue order, which the list of preview songs follows and indexes
    // into.
    addHandWritten(c);
    addGenerated(c);
    return c;
  }();
  return catalogue;
}

std::string artistImageKey(const std::string& sourceId) { return "demo/apple/" + sourceId + "-artist.svg"; }
std::string albumArtworkKey(const std::string& sourceId) { return "demo/apple/" + sourceId + "-album.svg"; }
// Gives a key for any id, even for a song whose hasPreview is false and which therefore has no
// clip behind it.
std::string previewKey(const std::string& sourceId) { return "demo/apple/" + sourceId + "-preview.ogg"; }

const ArtistEntry* findArtist(const std::string& sourceId) {
  for (const auto& artist : standInCatalogue().artists)
    if (artist.sourceId == sourceId) return &artist;
  return nullptr;
}

const AlbumEntry* findAlbum(const std::string& sourceId) {
  for (const auto& album : standInCatalogue().albums)
    if (album.sourceId == sourceId) return &album;
  return nullptr;
}

}  // namespace velko::apple
