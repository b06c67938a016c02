/*
 * Renders one drum hit at a time into the mix bus. The drum selects a Voice with its length, pan,
 * reverb-style send and level, and a DrumSound then produces the samples one after another. Those
 * samples are added to what the bus already holds, so hits may overlap.
 */
#include "drum_kit.hpp"

#include <cmath>

#include "random.hpp"
#include "song_plan.hpp"

namespace velko::synth {

namespace {
const double kPi = std::acos(-1.0);

struct Voice {
  double seconds;
  float pan;
  float send;
  float level;
};

Voice voiceOf(Drum drum) {
  switch (drum) {
    case Drum::Kick:
      return {0.5, 0.0f, 0.05f, 0.95f};
    case Drum::Snare:
      return {0.35, 0.05f, 0.25f, 0.5f};
    case Drum::ClosedHat:
      return {0.09, 0.3f, 0.05f, 0.22f};
    case Drum::OpenHat:
      return {0.45, 0.3f, 0.1f, 0.2f};
    case Drum::Crash:
      return {2.2, -0.3f, 0.3f, 0.22f};
  }
  return {0.1, 0.0f, 0.0f, 0.0f};
}

// Noise with its low end taken off: the difference of successive white samples, twice.
class BrightNoise {
 public:
  // The two remembered values start at zero and change with each call, so every sound needs its
  // own generator.
  explicit BrightNoise(std::uint64_t seed) : random_(seed) {}
  double next() {
    const double white = random_.unit() * 2.0 - 1.0;
    const double once = white - previous_;
    previous_ = white;
    const double twice = once - previousOnce_;
    previousOnce_ = once;
    return twice * 0.5;
  }

 private:
  Random random_;
  double previous_ = 0;
  double previousOnce_ = 0;
};

class DrumSound {
 public:
  DrumSound(Drum drum, std::uint64_t seed) : drum_(drum), noise_(seed) {}

  // Must be called once per frame with t rising, because phase and noise advance on each call.
  // Phase is summed step by step since the kick's pitch moves, from 158 Hz at the start towards 48
  // Hz; sin(2πft) with a changing f would bend the pitch wrongly.
  double at(double t) {
    switch (drum_) {
      case Drum::Kick: {
        const double hz = 48.0 + 110.0 * std::exp(-t * 32.0);
        phase_ += hz / kSampleRate;
        const double click = t < 0.004 ? noise_.next() * (1.0 - t / 0.004) * 0.4 : 0.0;
        return std::sin(2 * kPi * phase_) * std::exp(-t * 6.5) + click;
      }
      case Drum::Snare: {
        phase_ += 190.0 / kSampleRate;
        return 0.45 * std::sin(2 * kPi * phase_) * std::exp(-t * 22.0) + noise_.next() * std::exp(-t * 15.0);
      }
      case Drum::ClosedHat:
        return noise_.next() * std::exp(-t * 55.0);
      case Drum::OpenHat:
        return noise_.next() * std::exp(-t * 8.0);
      case Drum::Crash:
        return noise_.next() * std::exp(-t * 2.2);
    }
    return 0.0;
  }

 private:
  Drum drum_;
  BrightNoise noise_;
  double phase_ = 0.0;
};
}  // namespace

void playHit(MixBus& bus, const Hit& hit) {
  const Voice voice = voiceOf(hit.drum);
  const auto first = std::llround(hit.start * kSampleRate);
  const auto count = std::llround(voice.seconds * kSampleRate);
  const Pan pan(voice.pan);
  // Multiplying the frame by 8 leaves room for the drum's number, so different drums struck on the
  // same frame get different noise.
  DrumSound sound(hit.drum, static_cast<std::uint64_t>(first) * 8 + static_cast<std::uint64_t>(hit.drum));
  // The crash's right side has its own noise, so it spreads across the field.
  DrumSound spread(hit.drum, static_cast<std::uint64_t>(first) * 8 + 7);
  const bool wide = hit.drum == Drum::Crash;
  for (long long i = 0; i < count; ++i) {
    const auto frame = first + i;
    // A hit may begin before the buffer or run past its end; only the frames inside it are
    // written.
    if (frame < 0) continue;
    if (frame >= static_cast<long long>(bus.frames())) break;
    const double t = static_cast<double>(i) / kSampleRate;
    const float gain = hit.velocity * voice.level;
    const float left = static_cast<float>(sound.at(t)) * gain;
    // Other drums reuse the left sample. A second call to sound.at would advance its phase and
    // noise twice in one frame.
    const float right = wide ? static_cast<float>(spread.at(t)) * gain : left;
    bus.dry.left[frame] += left * pan.left;
    bus.dry.right[frame] += right * pan.right;
    // The send is mono and taken before panning.
    bus.send[frame] += (left + right) * 0.5f * voice.send;
  }
}

}  // namespace velko::synth
