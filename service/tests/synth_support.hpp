#pragma once
// A short song that has every kind of section, for tests that render or encode audio.
#include "song_plan.hpp"

namespace velko::test {

inline synth::SongPlan shortSong(double bpm = 120.0, std::uint64_t seed = 5) {
  using synth::SectionKind;
  synth::SongPlan plan;
  plan.bpm = bpm;
  plan.tonicMidi = 60;
  plan.mode = synth::Mode::Minor;
  plan.verse = {{0}, {5}, {2}, {6}};
  plan.chorus = {{3}, {4}, {0}, {0}};
  plan.bridge = {{5}, {6}};
  plan.form = {{SectionKind::Intro, 1},  {SectionKind::Verse, 2},  {SectionKind::Chorus, 2},
               {SectionKind::Bridge, 1}, {SectionKind::Chorus, 2}, {SectionKind::Outro, 1}};
  plan.groove = synth::Groove::FourOnTheFloor;
  plan.arpeggio = true;
  plan.seed = seed;
  return plan;
}

}  // namespace velko::test
