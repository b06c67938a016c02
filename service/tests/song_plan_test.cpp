/*
 * Checks how a song plan's bars turn into seconds, milliseconds and audio frames, and where its
 * sections begin.
 */
#include "song_plan.hpp"

#include <gtest/gtest.h>

#include "synth_support.hpp"

namespace velko::test {
namespace {

using synth::SectionKind;

TEST(SongPlan, BarsBecomeSecondsAtTheTempoAndTheTailRingsOn) {
  const auto plan = shortSong(96.0);
  EXPECT_EQ(synth::totalBars(plan), 9);
  EXPECT_DOUBLE_EQ(synth::secondsAtBar(plan, 1), 2.5);  // four beats of 0.625 s
  // Fractions of a bar count: 2.5 bars of 2.5 s are 6.25 s.
  EXPECT_EQ(synth::msAtBar(plan, 2.5), 6250);
  EXPECT_EQ(synth::totalFrames(plan), 1080450);  // (9 bars of 2.5 s + 2 s of tail) at 44.1 kHz
  EXPECT_EQ(synth::durationMs(plan), 24500);
}

TEST(SongPlan, FindsTheFirstBarOfTheNthSectionOfAKind) {
  const auto plan = shortSong();
  struct Case {
    SectionKind kind;
    int occurrence;
    int bar;
  };
  // Bars and occurrences both count from 0. The second chorus is occurrence 1 at bar 6, and asking
  // for one occurrence too many gives -1.
  const Case cases[] = {{SectionKind::Intro, 0, 0},   {SectionKind::Verse, 0, 1},
                        {SectionKind::Chorus, 0, 3},  {SectionKind::Bridge, 0, 5},
                        {SectionKind::Chorus, 1, 6},  {SectionKind::Outro, 0, 8},
                        {SectionKind::Chorus, 2, -1}, {SectionKind::Verse, 1, -1}};
  for (const auto& c : cases) {
    // Packs kind and occurrence into one number, with the occurrence as its last digit.
    SCOPED_TRACE(static_cast<int>(c.kind) * 10 + c.occurrence);
    EXPECT_EQ(synth::firstBarOf(plan, c.kind, c.occurrence), c.bar);
  }
}

}  // namespace
}  // namespace velko::test
