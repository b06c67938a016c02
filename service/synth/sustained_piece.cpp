#include "sustained_piece.hpp"

#include <algorithm>
#include <cmath>

#include "random.hpp"
#include "song_plan.hpp"

namespace velko::synth {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Partials of the chord over the root: root, fifth, octave, major tenth, twelfth.
struct Partial {
  double ratio;
  float left;
  float right;
};
constexpr Partial kChord[] = {
    {1.0, 0.42f, 0.36f}, {1.5, 0.22f, 0.30f}, {2.0, 0.18f, 0.16f}, {2.5, 0.10f, 0.13f}, {3.0, 0.08f, 0.06f},
};
// The chord's partials add up to 1; this leaves room for the air and the encoder's ripple.
constexpr double kHeadroom = 0.7;
// How far a cut may move from its nominal frame to land on a loud sample.
constexpr std::int64_t kCutSearchFrames = 220;
}  // namespace

StereoBuffer renderSustainedPiece(const SustainedPiece& piece) {
  const auto frames = static_cast<std::int64_t>(std::llround(piece.seconds * kSampleRate));
  StereoBuffer out(static_cast<std::size_t>(frames));
  const double growth = std::log(piece.toHz / piece.fromHz);
  Random random(piece.seed);
  // One-pole low-pass over white noise, one filter per channel so the air is wide.
  const double pole = std::exp(-2 * kPi * piece.airCornerHz / kSampleRate);
  double airLeft = 0;
  double airRight = 0;
  for (std::int64_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The phase of the root is the integral of its exponential glide, so the pitch moves smoothly.
    const double rootPhase =
        2 * kPi * piece.fromHz * piece.seconds / growth * (std::exp(growth * t / piece.seconds) - 1.0);
    const double fadeIn = std::min(1.0, t / piece.fadeInSeconds);
    const double fadeOut = std::min(1.0, (piece.seconds - t) / piece.fadeOutSeconds);
    const double level = kHeadroom * std::max(0.0, std::min(fadeIn, fadeOut));
    double left = 0;
    double right = 0;
    for (const auto& partial : kChord) {
      const double v = std::sin(rootPhase * partial.ratio);
      left += partial.left * v;
      right += partial.right * v;
    }
    airLeft = pole * airLeft + (1 - pole) * (2 * random.unit() - 1);
    airRight = pole * airRight + (1 - pole) * (2 * random.unit() - 1);
    // The filter leaves about a fifth of the noise's level; the gain brings it back to airLevel.
    const double air = piece.airLevel * 5.0;
    out.left[static_cast<std::size_t>(i)] = static_cast<float>((left + air * airLeft) * level);
    out.right[static_cast<std::size_t>(i)] = static_cast<float>((right + air * airRight) * level);
  }
  return out;
}

std::int64_t loudFrameNear(const StereoBuffer& audio, std::int64_t nominal) {
  const auto last = static_cast<std::int64_t>(audio.frames()) - 1;
  const auto from = std::clamp<std::int64_t>(nominal - kCutSearchFrames, 0, last);
  const auto to = std::clamp<std::int64_t>(nominal + kCutSearchFrames, 0, last);
  std::int64_t best = from;
  for (auto i = from; i <= to; ++i)
    if (std::fabs(audio.left[static_cast<std::size_t>(i)]) >
        std::fabs(audio.left[static_cast<std::size_t>(best)]))
      best = i;
  return best;
}

StereoBuffer cutFrames(const StereoBuffer& audio, std::int64_t from, std::int64_t to) {
  StereoBuffer part(static_cast<std::size_t>(to - from));
  std::copy(audio.left.begin() + from, audio.left.begin() + to, part.left.begin());
  std::copy(audio.right.begin() + from, audio.right.begin() + to, part.right.begin());
  return part;
}

}  // namespace velko::synth
