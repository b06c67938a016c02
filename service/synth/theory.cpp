/*
 * Maps scale steps to MIDI notes and chords to pitch classes, all relative to the plan's tonic and
 * mode. Chord and melody lookups go through scaleNote, so they share one treatment of negative
 * steps.
 */
#include "theory.hpp"

#include <array>
#include <cmath>
#include <cstdlib>

namespace velko::synth {

namespace {
const std::array<int, 7>& intervals(Mode mode) {
  static const std::array<int, 7> major{0, 2, 4, 5, 7, 9, 11};
  static const std::array<int, 7> minor{0, 2, 3, 5, 7, 8, 10};
  static const std::array<int, 7> dorian{0, 2, 3, 5, 7, 9, 10};
  static const std::array<int, 7> mixolydian{0, 2, 4, 5, 7, 9, 10};
  static const std::array<int, 7> lydian{0, 2, 4, 6, 7, 9, 11};
  switch (mode) {
    case Mode::Major:
      return major;
    case Mode::Minor:
      return minor;
    case Mode::Dorian:
      return dorian;
    case Mode::Mixolydian:
      return mixolydian;
    case Mode::Lydian:
      return lydian;
  }
  return major;
}

// Rounds towards minus infinity, where plain division rounds towards zero: -1 / 7 becomes -1.
// scaleNote relies on this to keep its index in 0..6, so step -1 in C major from 60 is 60 - 12 +
// 11 = 59.
int floorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
}  // namespace

double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

int scaleNote(const SongPlan& plan, int step) {
  const int octave = floorDiv(step, 7);
  const int index = step - octave * 7;
  return plan.tonicMidi + octave * 12 + intervals(plan.mode)[index];
}

std::vector<int> chordSteps(const Chord& chord) {
  std::vector<int> steps{chord.degree, chord.degree + 2, chord.degree + 4};
  if (chord.seventh) steps.push_back(chord.degree + 6);
  return steps;
}

std::vector<int> chordPitchClasses(const SongPlan& plan, const Chord& chord) {
  std::vector<int> classes;
  const int root = scaleNote(plan, chord.degree);
  for (std::size_t i = 0; i < chordSteps(chord).size(); ++i) {
    int note = scaleNote(plan, chordSteps(chord)[i]);
    // Index 1 is the third. On degree 4 in minor it moves from class 10 to 11.
    if (i == 1 && chord.raiseThird) note = root + 4;
    classes.push_back(((note - plan.tonicMidi) % 12 + 12) % 12);
  }
  return classes;
}

// Both arguments count from the same zero, unlike chordPitchClasses, which counts from the tonic.
// Class 0 with low 40 gives 48.
int placeInOctave(int pitchClass, int low) {
  const int offset = ((pitchClass - low) % 12 + 12) % 12;
  return low + offset;
}

int nearestChordStep(const SongPlan& plan, const Chord& chord, int step) {
  const auto classes = chordPitchClasses(plan, chord);
  for (int distance = 0; distance < 7; ++distance) {
    // The lower candidate is tried first, so it wins a tie.
    for (int candidate : {step - distance, step + distance}) {
      const int pc = ((scaleNote(plan, candidate) - plan.tonicMidi) % 12 + 12) % 12;
      for (int c : classes)
        if (c == pc) return candidate;
    }
  }
  return step;
}

}  // namespace velko::synth
