/*
 * Checks the score that synth::arrange produces from a song plan: which parts play in which
 * section, the beat, the harmony, the repeated tune and the swing. The tests share one method:
 * find a section's first bar, convert bar numbers to seconds, and look at the notes or drum hits
 * that start in that window. Nothing is rendered to sound here. Start times are floating-point
 * sums, so windows and comparisons carry small tolerances.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "score.hpp"
#include "synth_support.hpp"
#include "theory.hpp"

namespace velko::test {
namespace {

using synth::Drum;
using synth::Part;
using synth::SectionKind;

// The window includes its start and excludes its end, and both edges are moved 1e-9 s earlier. A
// note on a bar line that rounding has put a hair too early therefore still counts for the bar it
// opens, and not for the one before.
std::vector<synth::Note> notesOf(const synth::Score& score, Part part, double from, double to) {
  std::vector<synth::Note> notes;
  for (const auto& note : score.notes)
    if (note.part == part && note.start >= from - 1e-9 && note.start < to - 1e-9) notes.push_back(note);
  return notes;
}

// Uses the same shifted window as notesOf, so that notes and drums on a bar line fall in the same
// bar.
int hitsOf(const synth::Score& score, Drum drum, double from, double to) {
  return static_cast<int>(std::count_if(score.hits.begin(), score.hits.end(), [&](const synth::Hit& hit) {
    return hit.drum == drum && hit.start >= from - 1e-9 && hit.start < to - 1e-9;
  }));
}

TEST(Arrangement, EverySectionPlaysItsPartsAndTheLeadRestsInIntroAndOutro) {
  const auto plan = shortSong();
  const auto score = synth::arrange(plan);
  struct Case {
    SectionKind kind;
    bool lead;
    bool snare;
    bool arpeggio;
  };
  const Case cases[] = {{SectionKind::Intro, false, false, false},
                        {SectionKind::Verse, true, true, false},
                        {SectionKind::Chorus, true, true, true},
                        {SectionKind::Bridge, true, true, true},
                        {SectionKind::Outro, false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const int bar = synth::firstBarOf(plan, c.kind);
    // Only one bar of each section is examined, so a part marked true must already play in the
    // section's opening bar.
    const double from = synth::secondsAtBar(plan, bar), to = synth::secondsAtBar(plan, bar + 1);
    EXPECT_FALSE(notesOf(score, Part::Pad, from, to).empty());
    EXPECT_FALSE(notesOf(score, Part::Bass, from, to).empty());
    EXPECT_EQ(!notesOf(score, Part::Lead, from, to).empty(), c.lead);
    EXPECT_EQ(hitsOf(score, Drum::Snare, from, to) > 0, c.snare);
    EXPECT_EQ(!notesOf(score, Part::Arpeggio, from, to).empty(), c.arpeggio);
  }
  // Nothing starts after the last bar.
  const double end = synth::secondsAtBar(plan, synth::totalBars(plan));
  for (const auto& note : score.notes) EXPECT_LT(note.start, end);
  for (const auto& hit : score.hits) EXPECT_LT(hit.start, end);
}

TEST(Arrangement, TheKickKeepsTheTempoOnEveryBeatOfAFourOnTheFloorVerse) {
  // The last tempo has a beat that is no round number, 60 / 127.6 or about 0.4702 s, which would
  // show up any rounding of times to a coarse grid. At 120 the gap is exactly 0.5 s.
  for (double bpm : {76.0, 120.0, 127.6}) {
    SCOPED_TRACE(bpm);
    const auto plan = shortSong(bpm);
    const auto score = synth::arrange(plan);
    const int bar = synth::firstBarOf(plan, SectionKind::Verse);
    std::vector<double> kicks;
    for (const auto& hit : score.hits)
      if (hit.drum == Drum::Kick && hit.start >= synth::secondsAtBar(plan, bar) - 1e-9 &&
          hit.start < synth::secondsAtBar(plan, bar + 1) - 1e-9)
        kicks.push_back(hit.start);
    // The count comes first because the gap check below passes on an empty list. Four kicks give
    // three gaps.
    ASSERT_EQ(kicks.size(), 4u);
    for (std::size_t i = 1; i < kicks.size(); ++i) EXPECT_NEAR(kicks[i] - kicks[i - 1], 60.0 / bpm, 1e-9);
  }
}

TEST(Arrangement, PadAndBassPlayTheChordOfTheirBar) {
  const auto plan = shortSong();
  const auto score = synth::arrange(plan);
  // The intro takes bar 0, so bars 1 and 2 use the verse's chords 0 and 1.
  for (int bar = 1; bar < 3; ++bar) {  // the verse: i then VI
    SCOPED_TRACE(bar);
    const auto& chord = plan.verse[static_cast<std::size_t>(bar - 1)];
    const auto classes = synth::chordPitchClasses(plan, chord);
    const double from = synth::secondsAtBar(plan, bar), to = synth::secondsAtBar(plan, bar + 1);
    std::set<int> padClasses;
    // The remainder of a negative number is negative in C++, so 12 is added and the remainder
    // taken again. A note 5 semitones below the tonic gives -5, then 7, the same class as the note
    // an octave higher.
    for (const auto& note : notesOf(score, Part::Pad, from, to))
      padClasses.insert(((note.midi - plan.tonicMidi) % 12 + 12) % 12);
    // Equal sets mean that the pad plays every class of the chord and none outside it, in whatever
    // octave.
    EXPECT_EQ(padClasses, std::set<int>(classes.begin(), classes.end()));
    const auto bass = notesOf(score, Part::Bass, from, to);
    ASSERT_FALSE(bass.empty());
    // The bass opens the bar on the first class of the chord.
    EXPECT_EQ(((bass.front().midi - plan.tonicMidi) % 12 + 12) % 12, classes.front());
  }
}

TEST(Arrangement, ARepeatedChorusSingsTheSameTuneAndAnotherSeedAnotherOne) {
  const auto plan = shortSong();
  const auto score = synth::arrange(plan);
  // Times are measured from the start of the chorus and rounded to milliseconds. Without that, two
  // choruses at different places in the song could not compare equal, and tiny floating-point
  // differences would count as a different tune.
  auto tune = [&](const synth::Score& s, int occurrence) {
    const int bar = synth::firstBarOf(plan, SectionKind::Chorus, occurrence);
    const double from = synth::secondsAtBar(plan, bar);
    std::vector<std::pair<long, int>> notes;  // (ms from the chorus start, pitch)
    for (const auto& note : notesOf(s, Part::Lead, from, synth::secondsAtBar(plan, bar + 2)))
      notes.emplace_back(std::lround((note.start - from) * 1000), note.midi);
    return notes;
  };
  // Two empty tunes would be equal, so the comparison below means something only if there are
  // notes.
  ASSERT_GE(tune(score, 0).size(), 3u);
  EXPECT_EQ(tune(score, 0), tune(score, 1));
  EXPECT_NE(tune(score, 0), tune(synth::arrange(shortSong(120.0, 6)), 0));
  // The same plan always gives the same score.
  EXPECT_EQ(tune(synth::arrange(plan), 1), tune(score, 1));
}

TEST(Arrangement, SwingPushesOffBeatEighthsLate) {
  auto plan = shortSong();
  plan.swing = 0.3;
  const auto swung = synth::arrange(plan);
  const int bar = synth::firstBarOf(plan, SectionKind::Verse);
  const double beat = 60.0 / plan.bpm;
  const double offBeat = synth::secondsAtBar(plan, bar) + 0.5 * beat;
  // A four-on-the-floor verse has hats only on the off-beats.
  EXPECT_EQ(hitsOf(swung, Drum::ClosedHat, offBeat - 0.01, offBeat + 0.01), 0);
  // An off-beat eighth is delayed by half the swing value times a beat, here 0.15 of a beat. At
  // 120 bpm that is 0.075 s, well outside the 0.01 s tolerance, so the old and the new position
  // cannot be confused.
  EXPECT_EQ(hitsOf(swung, Drum::ClosedHat, offBeat + 0.15 * beat - 0.01, offBeat + 0.15 * beat + 0.01), 1);
}

}  // namespace
}  // namespace velko::test
