/*
 * Turns a song plan into a score of timed notes and drum hits. The form is walked section by
 * section with a running bar count, and each section is wrapped in a SectionContext that the part
 * writers read while they append to one shared Score. The writers here take their start times from
 * beatTime, so swing is applied in one place.
 */
#include <cmath>

#include "arrangement_parts.hpp"
#include "theory.hpp"

namespace velko::synth {

namespace {
constexpr int kPadLow = 55;   // pad voices sit in G3..F#4
constexpr int kBassLow = 33;  // bass roots in A1..G#2
constexpr int kArpLow = 69;

struct BassStep {
  double beat;
  double length;  // beats
  int interval;   // semitones above the chord's root
};

// Intro, outro and bridge have fixed patterns that override the plan's bass line. The lengths stop
// a little short of the next step, so repeated notes are heard as separate strikes.
const std::vector<BassStep>& bassSteps(const SectionContext& s) {
  static const std::vector<BassStep> held{{0, 3.8, 0}};
  static const std::vector<BassStep> halves{{0, 1.9, 0}, {2, 1.9, 7}};
  static const std::vector<BassStep> pulse{{0, .45, 0}, {.5, .4, 0},  {1, .45, 0}, {1.5, .4, 0},
                                           {2, .45, 0}, {2.5, .4, 0}, {3, .45, 0}, {3.5, .4, 12}};
  static const std::vector<BassStep> walk{{0, .9, 0}, {1, .9, 7}, {2, .9, 12}, {3, .9, 7}};
  static const std::vector<BassStep> syncopated{{0, 1.4, 0}, {1.5, .4, 0}, {2.5, .9, 7}, {3.5, .4, 12}};
  if (s.kind == SectionKind::Intro || s.kind == SectionKind::Outro) return held;
  if (s.kind == SectionKind::Bridge) return halves;
  switch (s.plan.bass) {
    case BassLine::Pulse:
      return pulse;
    case BassLine::Walk:
      return walk;
    case BassLine::Syncopated:
      return syncopated;
  }
  return pulse;
}

float sectionLevel(SectionKind kind) {
  switch (kind) {
    case SectionKind::Intro:
      return 0.5f;
    case SectionKind::Verse:
      return 0.45f;
    case SectionKind::Chorus:
      return 0.6f;
    case SectionKind::Bridge:
      return 0.55f;
    case SectionKind::Outro:
      return 0.5f;
  }
  return 0.5f;
}

bool sameChord(const Chord& a, const Chord& b) {
  return a.degree == b.degree && a.raiseThird == b.raiseThird && a.seventh == b.seventh;
}

// Held chords: a chord that repeats in the next bar is held on rather than struck again.
void addPad(const SectionContext& s, Score& score) {
  const double spb = secondsPerBeat(s.plan);
  int bar = 0;
  while (bar < s.bars) {
    // Finds the end of a run of equal chords. For chords A A B the first pass gives until = 2, so
    // A sounds for two bars, shortened by 2% to leave a gap before B. Runs end with the section,
    // so a chord shared with the next section is struck again.
    int until = bar + 1;
    while (until < s.bars && sameChord(s.chordAt(until), s.chordAt(bar))) ++until;
    const double start = beatTime(s, bar, 0);
    const double length = (until - bar) * kBeatsPerBar * spb * 0.98;
    for (int pc : chordPitchClasses(s.plan, s.chordAt(bar)))
      score.notes.push_back({Part::Pad, start, length, placeInOctave((s.plan.tonicMidi + pc) % 12, kPadLow),
                             sectionLevel(s.kind)});
    bar = until;
  }
}

void addBass(const SectionContext& s, Score& score) {
  const double spb = secondsPerBeat(s.plan);
  for (int bar = 0; bar < s.bars; ++bar) {
    // Only the root is folded into the bass octave. The step's interval is added afterwards, so a
    // fifth or an octave may rise above that range.
    const int root = placeInOctave(scaleNote(s.plan, s.chordAt(bar).degree) % 12, kBassLow);
    for (const auto& step : bassSteps(s)) {
      // Steps on a whole beat get velocity 0.8 and those between beats 0.64.
      const float accent = std::fmod(step.beat, 1.0) == 0.0 ? 1.0f : 0.8f;
      score.notes.push_back(
          {Part::Bass, beatTime(s, bar, step.beat), step.length * spb, root + step.interval, 0.8f * accent});
    }
  }
}

// Chord tones up and down over two octaves: sixteenths at slow tempos, eighths at fast ones.
void addArpeggio(const SectionContext& s, Score& score) {
  const double spb = secondsPerBeat(s.plan);
  const double stepBeats = s.plan.bpm < 115 ? 0.25 : 0.5;
  for (int bar = 0; bar < s.bars; ++bar) {
    std::vector<int> ladder;
    for (int octave : {0, 12})
      for (int pc : chordPitchClasses(s.plan, s.chordAt(bar)))
        ladder.push_back(placeInOctave((s.plan.tonicMidi + pc) % 12, kArpLow) + octave);
    const int span = static_cast<int>(ladder.size());
    const int steps = static_cast<int>(kBeatsPerBar / stepBeats);
    for (int i = 0; i < steps; ++i) {
      // Climbs the ladder and comes back without repeating either end. With three pitch classes
      // the span is 6 and the cycle 10: indexes run 0 to 5, then 4 down to 1, then start again at
      // 0. The cycle restarts in each bar.
      const int turn = i % (2 * span - 2);
      const int index = turn < span ? turn : 2 * span - 2 - turn;
      const float accent = i % 4 == 0 ? 0.32f : 0.24f;
      score.notes.push_back(
          {Part::Arpeggio, beatTime(s, bar, i * stepBeats), stepBeats * spb * 0.8, ladder[index], accent});
    }
  }
}

// A chorus or bridge without chords of its own borrows the verse's. The result refers into the
// plan, so the plan must outlive the context that holds it.
const std::vector<Chord>& progressionFor(const SongPlan& plan, SectionKind kind) {
  if (kind == SectionKind::Chorus && !plan.chorus.empty()) return plan.chorus;
  if (kind == SectionKind::Bridge && !plan.bridge.empty()) return plan.bridge;
  return plan.verse;
}
}  // namespace

double beatTime(const SectionContext& s, int bar, double beat) {
  double whole = 0;
  const double fraction = std::modf(beat, &whole);
  // Only positions halfway through a beat are moved: with a swing of 0.2, beat 1.5 becomes 1.6.
  // Sixteenths at .25 and .75 stay put. The tolerance absorbs rounding in computed beats.
  if (std::fabs(fraction - 0.5) < 1e-9) beat += s.plan.swing * 0.5;
  return secondsAtBar(s.plan, s.firstBar + bar) + beat * secondsPerBeat(s.plan);
}

Score arrange(const SongPlan& plan) {
  Score score;
  int bar = 0;
  // Indexed by the numeric value of SectionKind, so a further kind needs a longer array.
  int occurrences[5] = {0, 0, 0, 0, 0};
  for (std::size_t i = 0; i < plan.form.size(); ++i) {
    const auto& section = plan.form[i];
    const int kindIndex = static_cast<int>(section.kind);
    const SectionContext context{plan,
                                 section.kind,
                                 bar,
                                 section.bars,
                                 occurrences[kindIndex]++,
                                 i + 1 == plan.form.size(),
                                 progressionFor(plan, section.kind)};
    // chordAt takes the bar modulo the progression's size, so an empty progression must not reach
    // the writers. Such a section stays silent, but its bars still count and later sections keep
    // their place.
    if (!context.progression.empty()) {
      addPad(context, score);
      addBass(context, score);
      addDrums(context, score);
      addLead(context, score);
      if (plan.arpeggio && (section.kind == SectionKind::Chorus || section.kind == SectionKind::Bridge))
        addArpeggio(context, score);
    }
    bar += section.bars;
  }
  return score;
}

}  // namespace velko::synth
