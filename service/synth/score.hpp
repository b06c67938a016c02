#pragma once
// The notes and drum hits of a song, in seconds, before any sound is made.
#include <vector>

#include "song_plan.hpp"

namespace velko::synth {

enum class Part { Pad, Bass, Lead, Arpeggio };
enum class Drum { Kick, Snare, ClosedHat, OpenHat, Crash };

struct Note {
  Part part;
  double start;   // seconds
  double length;  // seconds the key is held; the release follows
  int midi;
  float velocity;  // 0..1
};

struct Hit {
  Drum drum;
  double start;
  float velocity;
};

struct Score {
  std::vector<Note> notes;
  std::vector<Hit> hits;
};

// Writes every section of the form: chords on the pad, the bass line, the groove with fills and
// crashes, the lead's phrases (repeated sections sing the same tune) and, where the plan asks
// for it, an arpeggio in the choruses.
Score arrange(const SongPlan& plan);

}  // namespace velko::synth
