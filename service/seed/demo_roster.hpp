#pragma once
// Who and what the demo holds: listeners, artists, releases and tracks with the plan of each
// track's music. The seed stores these records; the build-time media generator draws their
// artwork and synthesises their audio from the same tables.
#include <vector>

#include "song_plan.hpp"

namespace velko {

struct DemoAccount {
  const char* id;
  const char* email;
  const char* username;
  const char* displayName;
  bool verified;
};

struct DemoArtist {
  const char* artistId;
  const char* userId;  // null for a credited artist without an account
  const char* username;
  const char* displayName;
};

struct DemoRelease {
  const char* id;
  const char* ownerId;
  const char* name;
  const char* type;
  const char* date;
  const char* artistId;  // the artist named on the cover
};

struct DemoTrack {
  const char* id;
  const char* slug;  // names the track's media files
  const char* title;
  const char* ownerId;
  const char* releaseId;  // may be null
  int position;
  const char* primaryArtist;
  const char* featuredArtist;  // may be null
  bool bpmPublished;           // false: the catalogue leaves the tempo unknown
  bool isExplicit;
  const char* releaseDate;
  synth::SongPlan plan;
};

// The listeners every demo and end-to-end test relies on.
const std::vector<DemoAccount>& demoListeners();
const std::vector<DemoArtist>& demoArtists();
const std::vector<DemoRelease>& demoReleases();
const std::vector<DemoTrack>& demoTracks();

const DemoArtist* findDemoArtist(const char* artistId);
const DemoTrack* findDemoTrack(const char* trackId);

}  // namespace velko
