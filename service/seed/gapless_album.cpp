/*
 * Renders one sustained piece, cuts it at the track boundaries and encodes each part as its own
 * Ogg Vorbis file, with a cover for the album. The release and track tables also supply the keys
 * and durations, so stored records and generated files agree without either reading the other.
 */
#include "gapless_album.hpp"

#include <cmath>

#include "artwork.hpp"
#include "song_plan.hpp"
#include "sustained_piece.hpp"
#include "vorbis_encoder.hpp"

namespace velko {

namespace {
// Also the end of the last track in the table below, so a longer piece lengthens that track.
constexpr double kPieceSeconds = 80.0;
// Above the other demo tracks: the piece is a pure chord, where coding noise would be heard.
constexpr float kGaplessAudioQuality = 0.3f;
// Added to the track's index, which gives the four streams the serials 101 to 104.
constexpr int kFirstSerial = 101;

std::int64_t frameAt(double seconds) { return std::llround(seconds * synth::kSampleRate); }
}  // namespace

const DemoRelease& gaplessAlbumRelease() {
  static const DemoRelease release{"rel_long_light", "usr_artist_kepler", "Long Light",
                                   "album",          "2026-04-10",        "art_kepler"};
  return release;
}

// Each track starts at the second where the one before it ends. Move both values together: a
// difference would drop or repeat a stretch of the piece at that boundary.
const std::vector<GaplessAlbumTrack>& gaplessAlbumTracks() {
  static const std::vector<GaplessAlbumTrack> tracks = {
      {"trk_first_light", "first-light", "First Light", 1, 0.0, 21.0},
      {"trk_long_light", "long-light", "Long Light", 2, 21.0, 40.0},
      {"trk_low_sun", "low-sun", "Low Sun", 3, 40.0, 62.0},
      {"trk_last_light", "last-light", "Last Light", 4, 62.0, kPieceSeconds},
  };
  return tracks;
}

std::string gaplessTrackAudioKey(const GaplessAlbumTrack& track) {
  return std::string("demo/gapless/") + track.slug + ".ogg";
}

std::string gaplessAlbumCoverKey() {
  return std::string("demo/releases/") + gaplessAlbumRelease().id + ".svg";
}

// Uses the nominal times, so it needs no rendered audio: First Light is 21,000 ms and Long Light,
// from 21 to 40, is 19,000 ms.
std::int64_t gaplessTrackDurationMs(const GaplessAlbumTrack& track) {
  return std::llround((track.endSeconds - track.startSeconds) * 1000.0);
}

std::vector<GaplessAlbumFile> renderGaplessAlbumFiles() {
  synth::SustainedPiece piece;
  piece.seconds = kPieceSeconds;
  const auto audio = synth::renderSustainedPiece(piece);
  const auto last = static_cast<std::int64_t>(audio.frames());
  const auto* artist = findDemoArtist(gaplessAlbumRelease().artistId);
  const std::string artistName = artist ? artist->displayName : "";

  std::vector<GaplessAlbumFile> files;
  const auto& tracks = gaplessAlbumTracks();
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    // Inner cuts land on loud samples; the piece's own ends stay where they are.
    const auto cut = [&](double seconds) {
      // The end of one track and the start of the next pass the same second, hence the same frame,
      // through this function and so share one cut. Times at or beyond the piece's ends are
      // clamped to 0 and last, which keeps a rounded end from reaching past the audio.
      const auto frame = frameAt(seconds);
      return frame <= 0 || frame >= last ? std::min(std::max<std::int64_t>(frame, 0), last)
                                         : synth::loudFrameNear(audio, frame);
    };
    synth::VorbisSettings settings;
    settings.sampleRate = synth::kSampleRate;
    settings.quality = kGaplessAudioQuality;
    settings.serial = kFirstSerial + static_cast<int>(i);
    settings.comments = {
        {"TITLE", tracks[i].title}, {"ARTIST", artistName}, {"ALBUM", gaplessAlbumRelease().name}};
    // The cut is made in the unencoded audio, at single-frame precision, and each part is then
    // encoded separately.
    const auto part = synth::cutFrames(audio, cut(tracks[i].startSeconds), cut(tracks[i].endSeconds));
    files.push_back({gaplessTrackAudioKey(tracks[i]), synth::encodeOggVorbis(part, settings)});
  }
  // One cover serves the whole album, so it is added once after the tracks and the result holds
  // five files.
  files.push_back({gaplessAlbumCoverKey(), synth::coverArtSvg(gaplessAlbumRelease().name, artistName)});
  return files;
}

}  // namespace velko
