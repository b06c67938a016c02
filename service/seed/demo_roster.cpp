/*
 * Holds the demo's fixed tables and the musical plan of each track. The tables refer to one
 * another by string id, and the find functions resolve artist and track ids by a linear scan. Each
 * table is a static inside its function, so it is built on first use and the references and
 * pointers handed out stay valid for the rest of the program's normal run. Other seed code relies
 * on these ids, on the sections in each plan and on the order of the rows.
 */
#include "demo_roster.hpp"

#include <cstring>

namespace velko {

namespace {
using synth::BassLine;
using synth::Chord;
using synth::Groove;
using synth::LeadVoice;
using synth::Mode;
using synth::Section;
using synth::SectionKind;
using synth::SongPlan;

// Short names keep a song's whole form readable on one line, as in {I, 4}, {V, 8}, {C, 8}.
constexpr auto I = SectionKind::Intro;
constexpr auto V = SectionKind::Verse;
constexpr auto C = SectionKind::Chorus;
constexpr auto B = SectionKind::Bridge;
constexpr auto O = SectionKind::Outro;

// These two helpers differ in which flag of Chord they set: seventh() the last one, raised() the
// middle one. A plain {5} in a plan gives the degree alone and leaves both flags at their
// defaults. Degrees in these plans run from 0 to 6.
Chord seventh(int degree) { return Chord{degree, false, true}; }
Chord raised(int degree) { return Chord{degree, true, false}; }

// The values are positional and must follow the member order of synth::SongPlan. The form adds up
// to 56 bars: 4 + 6 × 8 + 4. The timed lyrics need its intro, two verses, three choruses, bridge
// and outro; removing one silently drops its lines.
SongPlan lowTide() {
  return {92.4,
          57,
          Mode::Minor,
          {{0}, {5}, {2}, {6}},
          {{3}, {5}, {0}, {6}},
          {{3}, {4}, {5}, {6}},
          {{I, 4}, {V, 8}, {C, 8}, {V, 8}, {C, 8}, {B, 8}, {C, 8}, {O, 4}},
          Groove::Backbeat,
          BassLine::Walk,
          LeadVoice::Square,
          true,
          0.0,
          11};
}

// Nine sections of 8 bars make 72. The two choruses after the bridge are separate sections, not
// one of 16 bars, because the lyrics address them as occurrences 2 and 3.
SongPlan nightBus() {
  return {127.6,
          60,
          Mode::Dorian,
          {{0}, {3}, {6}, {0}},
          {{2}, {6}, {3}, {0}},
          {{4}, {3}, {2}, {6}},
          {{I, 8}, {V, 8}, {C, 8}, {V, 8}, {C, 8}, {B, 8}, {C, 8}, {C, 8}, {O, 8}},
          Groove::FourOnTheFloor,
          BassLine::Pulse,
          LeadVoice::Saw,
          true,
          0.0,
          23};
}

// The same 56-bar form as lowTide(), with other chords, mode and lead voice.
SongPlan glassGarden() {
  return {100.0,
          62,
          Mode::Major,
          {{0}, {5}, {3}, {4}},
          {{3}, {4}, {5}, {0}},
          {{1}, {4}, {0}, {5}},
          {{I, 4}, {V, 8}, {C, 8}, {V, 8}, {C, 8}, {B, 8}, {C, 8}, {O, 4}},
          Groove::Backbeat,
          BassLine::Walk,
          LeadVoice::Bell,
          true,
          0.0,
          37};
}

// The three chord loops each end on raised(4). The bridge is 4 bars long, half the usual length,
// so its lyrics hold a single entry at its first bar; the whole form is 52 bars.
SongPlan saltAir() {
  return {84.0,
          59,
          Mode::Minor,
          {{0}, {6}, {5}, raised(4)},
          {{5}, {2}, {6}, raised(4)},
          {{3}, {0}, {3}, raised(4)},
          {{I, 4}, {V, 8}, {C, 8}, {V, 8}, {C, 8}, {B, 4}, {C, 8}, {O, 4}},
          Groove::HalfTime,
          BassLine::Syncopated,
          LeadVoice::Flute,
          false,
          0.0,
          41};
}

// Ends with a double chorus like nightBus(), but with a 4-bar intro and outro: 4 + 7 × 8 + 4 = 64
// bars.
SongPlan paperMoons() {
  return {110.0,
          64,
          Mode::Major,
          {{0}, {3}, {5}, {4}},
          {{3}, {0}, {4}, {5}},
          {{1}, {4}, {3}, {4}},
          {{I, 4}, {V, 8}, {C, 8}, {V, 8}, {C, 8}, {B, 8}, {C, 8}, {C, 8}, {O, 4}},
          Groove::Backbeat,
          BassLine::Walk,
          LeadVoice::Square,
          false,
          0.15,
          53};
}

// The third chord loop names degree 3 twice and raised(4) twice, so that the harmony changes once
// in four chords.
SongPlan neonRain() {
  return {118.0,
          55,
          Mode::Minor,
          {{0}, {5}, {6}, {0}},
          {{5}, {2}, {6}, {0}},
          {{3}, {3}, raised(4), raised(4)},
          {{I, 8}, {V, 8}, {C, 8}, {V, 8}, {C, 8}, {B, 8}, {C, 8}, {O, 8}},
          Groove::FourOnTheFloor,
          BassLine::Pulse,
          LeadVoice::Saw,
          true,
          0.0,
          67};
}

// Built entirely from seventh() chords. No chorus follows the bridge, which makes this the
// shortest form at 44 bars, with two choruses instead of three or more.
SongPlan quietEngines() {
  return {76.0,
          65,
          Mode::Major,
          {seventh(1), seventh(4), seventh(0), seventh(3)},
          {seventh(3), seventh(2), seventh(1), seventh(4)},
          {seventh(5), seventh(1), seventh(4), seventh(0)},
          {{I, 4}, {V, 8}, {C, 8}, {V, 8}, {C, 8}, {B, 4}, {O, 4}},
          Groove::HalfTime,
          BassLine::Syncopated,
          LeadVoice::Bell,
          false,
          0.3,
          79};
}

// The first chord loop alternates between degrees 0 and 1. Eight sections of 8 bars give 64.
SongPlan openWater() {
  return {120.0,
          65,
          Mode::Lydian,
          {{0}, {1}, {0}, {1}},
          {{5}, {1}, {0}, {4}},
          {{2}, {5}, {1}, {1}},
          {{I, 8}, {V, 8}, {C, 8}, {V, 8}, {C, 8}, {B, 8}, {C, 8}, {O, 8}},
          Groove::Backbeat,
          BassLine::Pulse,
          LeadVoice::Flute,
          true,
          0.0,
          83};
}
}  // namespace

// The conversation seed looks up usr_demo and usr_second by id and adds nothing if either is
// absent from the users, so these ids must stay as they are.
const std::vector<DemoAccount>& demoListeners() {
  static const std::vector<DemoAccount> accounts = {
      {"usr_demo", "demo@velko.local", "demo", "Demo Listener", true},
      {"usr_second", "second@velko.local", "second", "Second Listener", true},
      {"usr_unverified", "unverified@velko.local", "unverified", "Unverified Listener", false},
  };
  return accounts;
}

// A null userId means that there is no account, as for Ana Rui, who is credited as a featured
// artist. Code that reads userId must test it first.
const std::vector<DemoArtist>& demoArtists() {
  static const std::vector<DemoArtist> artists = {
      {"art_marisol", "usr_artist_marisol", "marisol", "Marisol Vega"},
      {"art_northline", "usr_artist_northline", "northline", "Northline"},
      {"art_kepler", "usr_artist_kepler", "keplerbay", "Kepler Bay"},
      {"art_ana_rui", nullptr, "anarui", "Ana Rui"},
  };
  return artists;
}

// The owner is the user account and the last value is the artist, so both must point to the same
// row of demoArtists(): usr_artist_kepler goes with art_kepler.
const std::vector<DemoRelease>& demoReleases() {
  static const std::vector<DemoRelease> releases = {
      {"rel_tidal_lines", "usr_artist_marisol", "Tidal Lines", "album", "2025-06-13", "art_marisol"},
      {"rel_after_hours", "usr_artist_northline", "After Hours", "ep", "2024-11-02", "art_northline"},
      {"rel_glass_garden", "usr_artist_kepler", "Glass Garden", "single", "2026-03-20", "art_kepler"},
  };
  return releases;
}

// Tracks on a release are numbered from 1 without gaps and share its date: Low Tide, Salt Air and
// Paper Moons are 1, 2 and 3 of Tidal Lines. Open Water has no release, hence null and position 0.
// Row order matters too, because a row's index sets the serial of its audio stream; new rows at
// the end leave the others unchanged.
const std::vector<DemoTrack>& demoTracks() {
  static const std::vector<DemoTrack> tracks = {
      {"trk_low_tide", "low-tide", "Low Tide", "usr_artist_marisol", "rel_tidal_lines", 1, "art_marisol",
       nullptr, true, false, "2025-06-13", lowTide()},
      {"trk_night_bus", "night-bus", "Night Bus", "usr_artist_northline", "rel_after_hours", 1,
       "art_northline", nullptr, true, true, "2024-11-02", nightBus()},
      {"trk_glass_garden", "glass-garden", "Glass Garden", "usr_artist_kepler", "rel_glass_garden", 1,
       "art_kepler", nullptr, true, false, "2026-03-20", glassGarden()},
      {"trk_salt_air", "salt-air", "Salt Air", "usr_artist_marisol", "rel_tidal_lines", 2, "art_marisol",
       "art_ana_rui", true, false, "2025-06-13", saltAir()},
      {"trk_paper_moons", "paper-moons", "Paper Moons", "usr_artist_marisol", "rel_tidal_lines", 3,
       "art_marisol", nullptr, true, false, "2025-06-13", paperMoons()},
      {"trk_neon_rain", "neon-rain", "Neon Rain", "usr_artist_northline", "rel_after_hours", 2,
       "art_northline", nullptr, false, false, "2024-11-02", neonRain()},
      {"trk_quiet_engines", "quiet-engines", "Quiet Engines", "usr_artist_northline", "rel_after_hours", 3,
       "art_northline", nullptr, true, false, "2024-11-02", quietEngines()},
      {"trk_open_water", "open-water", "Open Water", "usr_artist_kepler", nullptr, 0, "art_kepler",
       "art_marisol", true, false, "2026-05-01", openWater()},
  };
  return tracks;
}

// Compares the characters, since equal string literals need not share an address. The id must not
// be null, so test an optional one such as featuredArtist before calling. An unknown id returns
// null.
const DemoArtist* findDemoArtist(const char* artistId) {
  for (const auto& artist : demoArtists())
    if (std::strcmp(artist.artistId, artistId) == 0) return &artist;
  return nullptr;
}

const DemoTrack* findDemoTrack(const char* trackId) {
  for (const auto& track : demoTracks())
    if (std::strcmp(track.id, trackId) == 0) return &track;
  return nullptr;
}

}  // namespace velko
