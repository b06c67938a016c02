#pragma once
// The demo's album for listening without gaps: one sustained piece cut into four tracks where its
// waveform is loud, released by a demo artist like any other album. Its audio is made at build
// time by make_gapless_album into the demo media folder; the seed stores the records and copies
// the files.
#include <cstdint>
#include <string>
#include <vector>

#include "demo_roster.hpp"

namespace velko {

struct GaplessAlbumTrack {
  const char* id;
  const char* slug;
  const char* title;
  int position;
  double startSeconds;  // nominal start within the piece; the cut moves to a loud sample near it
  double endSeconds;
};

const DemoRelease& gaplessAlbumRelease();
const std::vector<GaplessAlbumTrack>& gaplessAlbumTracks();

std::string gaplessTrackAudioKey(const GaplessAlbumTrack& track);
std::string gaplessAlbumCoverKey();
std::int64_t gaplessTrackDurationMs(const GaplessAlbumTrack& track);

struct GaplessAlbumFile {
  std::string key;
  std::string bytes;
};

// Renders the piece once and returns each track's Ogg Vorbis file and the cover.
std::vector<GaplessAlbumFile> renderGaplessAlbumFiles();

// The list make_gapless_album writes last into the media folder.
inline constexpr const char* kGaplessAlbumManifest = "gapless-album.txt";

}  // namespace velko
