/*
 * Lists every demo media file and renders any one of them on request. Listing is cheap: an entry
 * holds only a key, a kind and a position in the source list for that kind. renderDemoMediaFile
 * uses the kind to choose that same source list again and the position to find the item, so the
 * lists must keep the same order between the two calls. Audio for tracks and previews ends in one
 * shared encoding step, while covers and portraits come straight from the SVG makers.
 */
#include "demo_media_files.hpp"

#include "artwork.hpp"
#include "demo_apple_catalogue.hpp"
#include "demo_lyric_sheets.hpp"
#include "demo_previews.hpp"
#include "render.hpp"
#include "vorbis_encoder.hpp"

namespace velko {

namespace {
// An unknown artist gives an empty name, so a cover or tag is still made.
std::string artistNameOf(const char* artistId) {
  const auto* artist = findDemoArtist(artistId);
  return artist ? artist->displayName : "";
}

std::string encode(const synth::StereoBuffer& audio, int serial, const std::string& title,
                   const std::string& artist) {
  synth::VorbisSettings settings;
  settings.sampleRate = synth::kSampleRate;
  settings.quality = kDemoAudioQuality;
  settings.serial = serial;
  settings.comments = {{"TITLE", title}, {"ARTIST", artist}};
  return synth::encodeOggVorbis(audio, settings);
}

std::string renderAudio(const DemoTrack& track, std::size_t index, const Speaker& speak) {
  // Track serials start at 1 and preview serials at 1000, so the two ranges stay apart for up to
  // 999 tracks.
  return encode(synth::renderSong(track.plan, spokenLines(track, speak)), static_cast<int>(index) + 1,
                track.title, artistNameOf(track.primaryArtist));
}

// The song is found by its id; the index only feeds the serial. A missing album or artist leaves
// the artist tag empty, and an unknown song gives empty bytes.
std::string renderApplePreview(const std::string& sourceId, std::size_t index) {
  for (const auto& song : apple::standInCatalogue().songs) {
    if (song.sourceId != sourceId) continue;
    const auto* album = apple::findAlbum(song.albumSourceId);
    const auto* artist = album ? apple::findArtist(album->artistSourceId) : nullptr;
    return encode(renderPreview(song), 1000 + static_cast<int>(index), song.name, artist ? artist->name : "");
  }
  return {};
}

// Words per minute espeak-ng speaks at, and the fastest it is pushed to.
constexpr int kPace = 150;
constexpr int kFastestPace = 260;
}  // namespace

std::string trackAudioKey(const DemoTrack& track) { return std::string("demo/audio/") + track.slug + ".ogg"; }
std::string trackArtworkKey(const DemoTrack& track) {
  return std::string("demo/artwork/") + track.slug + ".svg";
}
std::string releaseArtworkKey(const DemoRelease& release) {
  return std::string("demo/releases/") + release.id + ".svg";
}
std::string avatarKey(const std::string& username) { return "demo/avatars/" + username + ".svg"; }

// Listeners come first, then the artists that have a user id. Portrait entries store a position in
// this list, so its order must be the same on each call.
std::vector<DemoPerson> demoPeople() {
  std::vector<DemoPerson> people;
  for (const auto& listener : demoListeners()) people.push_back({listener.username, listener.displayName});
  for (const auto& artist : demoArtists())
    if (artist.userId) people.push_back({artist.username, artist.displayName});
  return people;
}

// Songs without a preview are left out, so a position here is not a position in the catalogue's
// songs.
const std::vector<std::string>& applePreviewSongs() {
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> list;
    for (const auto& song : apple::standInCatalogue().songs)
      if (song.hasPreview) list.push_back(song.sourceId);
    return list;
  }();
  return ids;
}

std::vector<synth::SpokenLine> spokenLines(const DemoTrack& track, const Speaker& speak) {
  std::vector<synth::SpokenLine> spoken;
  const auto* sheet = demoLyricSheet(track.id);
  if (!sheet) return spoken;
  const auto& lines = sheet->lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto words = spokenWords(lines[i]);
    if (words.empty()) continue;
    const double start = static_cast<double>(lines[i].ms) / 1000.0;
    // Room is the time until the next sheet line, even one without words; the last line has until
    // the end of the track.
    const double room = i + 1 < lines.size() ? static_cast<double>(lines[i + 1].ms - lines[i].ms) / 1000.0
                                             : synth::durationMs(track.plan) / 1000.0 - start;
    auto samples = speak(words, sheet->voice, kPace);
    const double seconds = static_cast<double>(samples.size()) / synth::kSampleRate;
    // The line is tried at normal pace first and asked for again if it fills more than 95% of its
    // room. The new pace aims at 90%: with 2 s of room and 2.5 s of speech, 150 * 2.5 / 1.8 is
    // 208.3, so 209 words per minute. Speech of 4 s would need 334 and is held to 260. The second
    // take is used at whatever length it has.
    if (seconds > room * 0.95) {
      const int pace = std::min(kFastestPace, static_cast<int>(kPace * seconds / (room * 0.9)) + 1);
      samples = speak(words, sheet->voice, pace);
    }
    spoken.push_back({start, std::move(samples)});
  }
  return spoken;
}

const std::vector<DemoMediaFile>& demoMediaFiles() {
  static const std::vector<DemoMediaFile> files = [] {
    std::vector<DemoMediaFile> list;
    const auto& tracks = demoTracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
      // The position i is stored with both entries, so one track is reached from its audio and
      // from its cover.
      list.push_back({trackAudioKey(tracks[i]), DemoMediaKind::TrackAudio, i});
      list.push_back({trackArtworkKey(tracks[i]), DemoMediaKind::TrackCover, i});
    }
    const auto& previews = applePreviewSongs();
    for (std::size_t i = 0; i < previews.size(); ++i)
      list.push_back({apple::previewKey(previews[i]), DemoMediaKind::ApplePreview, i});
    const auto& releases = demoReleases();
    for (std::size_t i = 0; i < releases.size(); ++i)
      list.push_back({releaseArtworkKey(releases[i]), DemoMediaKind::ReleaseCover, i});
    const auto people = demoPeople();
    for (std::size_t i = 0; i < people.size(); ++i)
      list.push_back({avatarKey(people[i].username), DemoMediaKind::Portrait, i});
    return list;
  }();
  return files;
}

std::string renderDemoMediaFile(const DemoMediaFile& file, const Speaker& speak) {
  // Each case reads the list its entries were numbered from, and at() throws if the position is
  // out of range.
  switch (file.kind) {
    case DemoMediaKind::TrackAudio:
      return renderAudio(demoTracks().at(file.index), file.index, speak);
    case DemoMediaKind::TrackCover: {
      const auto& track = demoTracks().at(file.index);
      return synth::coverArtSvg(track.title, artistNameOf(track.primaryArtist));
    }
    case DemoMediaKind::ReleaseCover: {
      const auto& release = demoReleases().at(file.index);
      return synth::coverArtSvg(release.name, artistNameOf(release.artistId));
    }
    case DemoMediaKind::Portrait:
      return synth::portraitSvg(demoPeople().at(file.index).displayName);
    case DemoMediaKind::ApplePreview:
      return renderApplePreview(applePreviewSongs().at(file.index), file.index);
  }
  return {};
}

}  // namespace velko
