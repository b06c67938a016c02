// The lead: two-bar phrases built from rhythm cells and a walk over the scale that lands on chord
// tones on strong beats. A section sings phrase A, phrase B, A again and B with a resolving end;
// every section of one kind sings the same tune, so a chorus is recognisable when it returns.
#include <algorithm>

#include "arrangement_parts.hpp"
#include "random.hpp"
#include "theory.hpp"

namespace velko::synth {

namespace {
struct Cell {
  double beat;
  double length;  // beats
};
using Rhythm = std::vector<Cell>;

const std::vector<Rhythm>& verseRhythms() {
  static const std::vector<Rhythm> rhythms = {
      {{0, 1}, {1, 1}, {2, 1.5}, {3.5, 0.5}},
      {{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 2}},
      {{0, 1.5}, {1.5, 0.5}, {2, 1}, {3, 1}},
      {{0.5, 0.5}, {1, 0.5}, {1.5, 1.5}, {3, 1}},
      {{0, 0.5}, {0.5, 0.5}, {1, 0.5}, {1.5, 0.5}, {2, 1}, {3, 0.5}, {3.5, 0.5}},
  };
  return rhythms;
}

const std::vector<Rhythm>& chorusRhythms() {
  static const std::vector<Rhythm> rhythms = {
      {{0, 2}, {2, 1}, {3, 1}},
      {{0, 1.5}, {1.5, 1.5}, {3, 1}},
      {{0, 1}, {1, 1}, {2, 2}},
      {{0, 0.5}, {0.5, 1.5}, {2, 1}, {3, 1}},
  };
  return rhythms;
}

const Rhythm& closingRhythm() {
  static const Rhythm rhythm = {{0, 1}, {1, 1}, {2, 2}};
  return rhythm;
}

int centreStep(SectionKind kind) {
  switch (kind) {
    case SectionKind::Chorus:
      return 5;
    case SectionKind::Bridge:
      return 4;
    default:
      return 2;
  }
}

float leadLevel(SectionKind kind) { return kind == SectionKind::Chorus ? 0.65f : 0.55f; }

std::uint64_t tuneSeed(const SongPlan& plan, SectionKind kind, int phrase) {
  return plan.seed * 1000003u + static_cast<std::uint64_t>(kind) * 101u + static_cast<std::uint64_t>(phrase);
}

int nextStep(Random& random, int step, int centre) {
  static const int moves[] = {-2, -1, -1, 1, 1, 2};
  int move = moves[random.below(6)];
  if (step > centre + 3) move = -std::abs(move);
  if (step < centre - 3) move = std::abs(move);
  return std::clamp(step + move, centre - 5, centre + 6);
}

// The nearest step whose note is the tonic, for a phrase that closes the section.
int nearestTonic(int step) {
  const int below = step - ((step % 7) + 7) % 7;
  return step - below <= 3 ? below : below + 7;
}

void singPhrase(const SectionContext& s, int firstBar, int phrase, bool closing, Score& score) {
  Random random(tuneSeed(s.plan, s.kind, phrase));
  const auto& rhythms = s.kind == SectionKind::Chorus ? chorusRhythms() : verseRhythms();
  const double spb = secondsPerBeat(s.plan);
  const int centre = centreStep(s.kind);
  int step = centre;
  for (int bar = firstBar; bar < firstBar + 2 && bar < s.bars; ++bar) {
    const bool lastBar = closing && bar == firstBar + 1;
    const Rhythm& rhythm =
        lastBar ? closingRhythm() : rhythms[random.below(static_cast<int>(rhythms.size()))];
    for (std::size_t i = 0; i < rhythm.size(); ++i) {
      const auto& cell = rhythm[i];
      step = nextStep(random, step, centre);
      const bool strong = cell.beat == 0 || cell.beat == 2;
      if (strong) step = nearestChordStep(s.plan, s.chordAt(bar), step);
      if (lastBar && i + 1 == rhythm.size()) step = nearestTonic(step);
      // A rest now and then on a weak beat lets the phrase breathe.
      if (!strong && s.kind != SectionKind::Chorus && random.below(8) == 0) continue;
      score.notes.push_back({Part::Lead, beatTime(s, bar, cell.beat), cell.length * spb * 0.92,
                             scaleNote(s.plan, step), leadLevel(s.kind)});
    }
  }
}
}  // namespace

void addLead(const SectionContext& s, Score& score) {
  if (s.kind == SectionKind::Intro || s.kind == SectionKind::Outro) return;
  const int phrases = (s.bars + 1) / 2;
  for (int p = 0; p < phrases; ++p) singPhrase(s, p * 2, p % 2, p + 1 == phrases, score);
}

}  // namespace velko::synth
