/*
 * Picks a voice recipe for a part and adds one note at a time to the shared mix. timbreFor
 * supplies layers, envelope times, pan and levels; playNote then sums the layers sample by sample
 * from tables cached in the bank, shapes the sum with envelopeAt, and adds it to the dry mix and
 * the reverb send. Because it adds rather than overwrites, overlapping notes stack in the same
 * MixBus.
 */
#include "instruments.hpp"

#include <algorithm>
#include <cmath>

#include "song_plan.hpp"
#include "theory.hpp"

namespace velko::synth {

namespace {
Timbre leadTimbre(LeadVoice voice) {
  switch (voice) {
    // The second layer is 0.4% sharp, so the pair beats slowly: at 440 Hz about 1.8 times a
    // second.
    case LeadVoice::Saw:
      return {{{Shape::Saw, 1.0, 0.7f, 0}, {Shape::Saw, 1.004, 0.4f, 0}},
              0.01,
              0.25,
              0.7,
              0.15,
              0.12,
              0.1f,
              0.35f,
              0.28f};
    case LeadVoice::Square:
      return {{{Shape::Square, 1.0, 0.8f, 0}, {Shape::Sine, 2.0, 0.2f, 3}},
              0.008,
              0.2,
              0.6,
              0.12,
              0.08,
              -0.1f,
              0.3f,
              0.26f};
    // With sustain at 0 a held bell is silent after 0.002 + 1.5 seconds, and the higher layers die
    // sooner through their own decay rates.
    case LeadVoice::Bell:
      return {{{Shape::Sine, 1.0, 0.8f, 1.2}, {Shape::Sine, 2.76, 0.35f, 6}, {Shape::Sine, 5.4, 0.12f, 12}},
              0.002,
              1.5,
              0.0,
              0.6,
              0.0,
              0.15f,
              0.45f,
              0.42f};
    case LeadVoice::Flute:
      return {{{Shape::Organ, 1.0, 0.9f, 0}}, 0.06, 0.2, 0.85, 0.18, 0.22, -0.05f, 0.4f, 0.36f};
  }
  return {};
}

double envelopeAt(const Timbre& t, double time, double held) {
  double level;
  if (time < t.attack) {
    level = time / t.attack;
  } else if (time < t.attack + t.decay) {
    level = 1.0 - (1.0 - t.sustain) * (time - t.attack) / t.decay;
  } else {
    level = t.sustain;
  }
  // Release starts from the level reached at key-up, which may still be part of the attack. A pad
  // held for 0.2 s leaves at 0.2 / 0.45 = 0.44 and is at 0.22 halfway through its 0.9 s release.
  // Passing held + 1.0 keeps the inner call out of this branch, so it recurses once.
  if (time >= held) {
    const double atRelease = envelopeAt(t, std::min(held, time) - 1e-9, held + 1.0);
    level = atRelease * std::max(0.0, 1.0 - (time - held) / t.release);
  }
  return level;
}
}  // namespace

Timbre timbreFor(Part part, LeadVoice lead) {
  switch (part) {
    case Part::Pad:
      return {{{Shape::Saw, 1.0, 0.45f, 0}, {Shape::Saw, 1.006, 0.45f, 0}, {Shape::Sine, 0.5, 0.3f, 0}},
              0.45,
              0.8,
              0.75,
              0.9,
              0.0,
              0.0f,
              0.5f,
              0.11f};
    case Part::Bass:
      return {{{Shape::Bass, 1.0, 1.0f, 0}}, 0.005, 0.3, 0.6, 0.06, 0.0, 0.0f, 0.05f, 0.5f};
    case Part::Lead:
      return leadTimbre(lead);
    case Part::Arpeggio:
      return {{{Shape::Triangle, 1.0, 1.0f, 0}, {Shape::Sine, 2.0, 0.25f, 8}},
              0.002,
              0.16,
              0.0,
              0.05,
              0.0,
              -0.35f,
              0.5f,
              0.3f};
  }
  return {};
}

void playNote(MixBus& bus, WavetableBank& bank, const Note& note, const Timbre& timbre) {
  const double hz = midiToHz(note.midi);
  const auto first = static_cast<std::int64_t>(std::llround(note.start * kSampleRate));
  // The release is rendered after the held length, so a note occupies more frames than its length
  // suggests.
  const auto count = static_cast<std::int64_t>(std::ceil((note.length + timbre.release) * kSampleRate));
  const Pan pan(timbre.pan);
  // A sine has one harmonic, so the pitch given here has no effect on the wave.
  const Wavetable& vibratoTable = bank.forPitch(Shape::Sine, 1.0);
  // These pointers are used after further forPitch calls, so the bank must keep its tables in
  // place as it grows.
  std::vector<const Wavetable*> tables;
  std::vector<double> phases(timbre.layers.size(), 0.0);
  std::vector<double> fades(timbre.layers.size(), 1.0);
  std::vector<double> fadeSteps;
  for (const auto& layer : timbre.layers) {
    tables.push_back(&bank.forPitch(layer.shape, hz * layer.ratio));
    fadeSteps.push_back(std::exp(-layer.decayPerSecond / kSampleRate));
  }
  const double vibratoRate = 5.2 / kSampleRate;
  // Small-angle form of 2^(semitones / 12) - 1: a depth of 0.12 semitones gives about 0.0069, a
  // swing of 0.69% in frequency.
  const double vibratoDepth = timbre.vibratoSemitones * std::log(2.0) / 12.0;
  for (std::int64_t i = 0; i < count; ++i) {
    const auto frame = first + i;
    if (frame < 0) continue;
    if (frame >= static_cast<std::int64_t>(bus.frames())) break;
    const double time = static_cast<double>(i) / kSampleRate;
    // The vibrato comes in after the note has started.
    const double wobble = vibratoDepth > 0 && time > 0.15
                              ? vibratoDepth * vibratoTable.at(std::fmod(i * vibratoRate, 1.0))
                              : 0.0;
    double value = 0.0;
    for (std::size_t l = 0; l < timbre.layers.size(); ++l) {
      const auto& layer = timbre.layers[l];
      value += tables[l]->at(phases[l]) * layer.gain * fades[l];
      // Vibrato changes the phase increment, not the phase itself, so the waveform stays
      // continuous when the wobble begins. Dropping the whole cycles keeps the phase in [0, 1).
      phases[l] += hz * layer.ratio * (1.0 + wobble) / kSampleRate;
      phases[l] -= std::floor(phases[l]);
      fades[l] *= fadeSteps[l];
    }
    const float sample =
        static_cast<float>(value * envelopeAt(timbre, time, note.length)) * note.velocity * timbre.level;
    bus.dry.left[frame] += sample * pan.left;
    bus.dry.right[frame] += sample * pan.right;
    // The send is taken before panning, so a note's position does not change how much reverb it
    // gets.
    bus.send[frame] += sample * timbre.send;
  }
}

}  // namespace velko::synth
