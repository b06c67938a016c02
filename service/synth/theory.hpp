#pragma once
// Scales and chords as MIDI note numbers.
#include <vector>

#include "song_plan.hpp"

namespace velko::synth {

double midiToHz(double midi);
// The note `step` scale steps above the tonic (negative steps go below it).
int scaleNote(const SongPlan& plan, int step);
// Scale step of the chord's root, third, fifth (and seventh): stacked thirds on its degree.
std::vector<int> chordSteps(const Chord& chord);
// The chord's notes as pitch classes above the tonic (0..11), with a raised third applied.
std::vector<int> chordPitchClasses(const SongPlan& plan, const Chord& chord);
// The pitch class placed in the octave that starts at `low`.
int placeInOctave(int pitchClass, int low);
// The scale step nearest to `step` whose note belongs to the chord.
int nearestChordStep(const SongPlan& plan, const Chord& chord, int step);

}  // namespace velko::synth
