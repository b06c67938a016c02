#pragma once
// The pitched instruments: pad, bass, lead and arpeggio, each a few wavetable layers under an
// envelope, placed in the stereo field with some of it sent to the reverb.
#include "mix_bus.hpp"
#include "score.hpp"
#include "wavetable.hpp"

namespace velko::synth {

struct Layer {
  Shape shape;
  double ratio;  // of the note's frequency
  float gain;
  double decayPerSecond;  // 0: holds
};

struct Timbre {
  std::vector<Layer> layers;
  double attack;
  double decay;
  double sustain;  // level held after the decay, 0..1
  double release;
  double vibratoSemitones;
  float pan;
  float send;
  float level;
};

Timbre timbreFor(Part part, LeadVoice lead);
void playNote(MixBus& bus, WavetableBank& bank, const Note& note, const Timbre& timbre);

}  // namespace velko::synth
