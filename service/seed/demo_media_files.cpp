/*
 * Lists the demo's media files and renders the bytes of any one of them. An entry holds a key, a
 * kind and a position in the table for that kind, so listing is cheap and the costly synthesis
 * waits until renderDemoMediaFile() is called. Both steps must see the tables in the same order,
 * since the position is the sole link back to the source record.
 */
#include "demo_media_files.hpp"

#include "artwork.hpp"
#include "render.hpp"
#include "vorbis_encoder.hpp"

namespace velko {

namespace {
// An unknown id gives an empty name instead of a failure.
std::string artistNameOf(const char* artistId) {
  const auto* artist = findDemoArtist(artistId);
  return artist ? artist->displayName : "";
}

std::string renderAudio(const DemoTrack& track, std::size_t index) {
  synth::VorbisSettings settings;
  settings.sampleRate = synth::kSampleRate;
  settings.quality = kDemoAudioQuality;
  // Numbers the Ogg streams from 1, so each track's file has its own serial: index 0 gets 1, index
  // 7 gets 8.
  settings.serial = static_cast<int>(index) + 1;
  settings.comments = {{"TITLE", track.title}, {"ARTIST", artistNameOf(track.primaryArtist)}};
  return synth::encodeOggVorbis(synth::renderSong(track.plan), settings);
}
}  // namespace

// The slug alone decides the key: "low-tide" becomes demo/audio/low-tide.ogg. Changing a slug
// therefore moves the file.
std::string trackAudioKey(const DemoTrack& track) { return std::string("demo/audio/") + track.slug + ".ogg"; }
std::string trackArtworkKey(const DemoTrack& track) {
  return std::string("demo/artwork/") + track.slug + ".svg";
}
std::string releaseArtworkKey(const DemoRelease& release) {
  return std::string("demo/releases/") + release.id + ".svg";
}
std::string avatarKey(const std::string& username) { return "demo/avatars/" + username + ".svg"; }

// Listeners come first, then artists, and portrait entries index into this order. With three
// listeners, Kepler Bay is at index 5; Ana Rui has no account and is left out.
std::vector<DemoPerson> demoPeople() {
  std::vector<DemoPerson> people;
  for (const auto& listener : demoListeners()) people.push_back({listener.username, listener.displayName});
  for (const auto& artist : demoArtists())
    if (artist.userId) people.push_back({artist.username, artist.displayName});
  return people;
}

const std::vector<DemoMediaFile>& demoMediaFiles() {
  // Built once, on the first call. The present tables give 25 entries: two for each of 8 tracks, 3
  // releases and 6 people.
  static const std::vector<DemoMediaFile> files = [] {
    std::vector<DemoMediaFile> list;
    const auto& tracks = demoTracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
      list.push_back({trackAudioKey(tracks[i]), DemoMediaKind::TrackAudio, i});
      list.push_back({trackArtworkKey(tracks[i]), DemoMediaKind::TrackCover, i});
    }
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

// An index outside its table throws std::out_of_range through at(). A kind outside the enumerators
// falls past the switch and gives empty bytes.
std::string renderDemoMediaFile(const DemoMediaFile& file) {
  switch (file.kind) {
    case DemoMediaKind::TrackAudio:
      return renderAudio(demoTracks().at(file.index), file.index);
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
  }
  return {};
}

}  // namespace velko
