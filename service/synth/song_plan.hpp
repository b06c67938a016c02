#pragma once
// What a synthesised song is made of: tempo, key, chord progressions, the order of its sections
// and the instruments' style. The timing functions here are the one place that turns bars into
// seconds, so the audio, the stated duration and the lyric timings agree.
#include <cstdint>
#include <vector>

namespace velko::synth {

inline constexpr int kSampleRate = 44100;
inline constexpr int kBeatsPerBar = 4;
// Reverb and the last release ring on after the final bar.
inline constexpr double kTailSeconds = 2.0;

enum class Mode { Major, Minor, Dorian, Mixolydian, Lydian };
enum class SectionKind { Intro, Verse, Chorus, Bridge, Outro };
enum class Groove { Backbeat, FourOnTheFloor, HalfTime };
enum class BassLine { Pulse, Walk, Syncopated };
enum class LeadVoice { Saw, Square, Bell, Flute };

struct Chord {
  int degree = 0;           // 0-based step of the scale the chord is built on
  bool raiseThird = false;  // a major chord where the mode has a minor one (harmonic minor's V)
  bool seventh = false;
};

struct Section {
  SectionKind kind = SectionKind::Verse;
  int bars = 8;
};

struct SongPlan {
  double bpm = 120.0;
  int tonicMidi = 60;  // the key's root, in the octave the lead sings around
  Mode mode = Mode::Major;
  std::vector<Chord> verse;  // one chord a bar, repeated; intro and outro use it too
  std::vector<Chord> chorus;
  std::vector<Chord> bridge;
  std::vector<Section> form;
  Groove groove = Groove::Backbeat;
  BassLine bass = BassLine::Pulse;
  LeadVoice lead = LeadVoice::Saw;
  bool arpeggio = false;
  double swing = 0.0;  // 0: straight eighths; 0.33: a triplet feel
  std::uint64_t seed = 1;
};

double secondsPerBeat(const SongPlan& plan);
int totalBars(const SongPlan& plan);
double secondsAtBar(const SongPlan& plan, double bar);
// Frames of audio at kSampleRate: every bar plus the tail.
std::int64_t totalFrames(const SongPlan& plan);
std::int64_t durationMs(const SongPlan& plan);
// Milliseconds from the start to the bar (fractions allowed), for synced lyrics.
std::int64_t msAtBar(const SongPlan& plan, double bar);
// The first bar of the n-th section of that kind (n from 0); -1 when there is none.
int firstBarOf(const SongPlan& plan, SectionKind kind, int n = 0);

}  // namespace velko::synth
