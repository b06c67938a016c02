/*
 * Arranges the plan into notes and drum hits, plays them into one bus, and returns the bus's mono
 * send to the dry mix as reverb. Spoken lines, the closing fade and the final level are then
 * applied in place to that mix. The order matters, since each step scales or adds to what the
 * earlier ones left there.
 */
#include "render.hpp"

#include <algorithm>
#include <cmath>

#include "drum_kit.hpp"
#include "instruments.hpp"
#include "reverb.hpp"
#include "score.hpp"

namespace velko::synth {

namespace {
constexpr float kReverbWet = 0.9f;

// The last section, when it is an outro, fades out together with the tail.
void fadeOut(const SongPlan& plan, StereoBuffer& audio) {
  if (plan.form.empty() || plan.form.back().kind != SectionKind::Outro) return;
  const auto from = static_cast<std::size_t>(
      std::llround(secondsAtBar(plan, totalBars(plan) - plan.form.back().bars) * kSampleRate));
  const std::size_t end = audio.frames();
  for (std::size_t i = from; i < end; ++i) {
    // Runs from 1 at the outro's first frame down to the end of the tail; squared, the gain
    // halfway is 0.25.
    const double remaining = static_cast<double>(end - i) / static_cast<double>(end - from);
    const auto gain = static_cast<float>(remaining * remaining);
    audio.left[i] *= gain;
    audio.right[i] *= gain;
  }
}

void normalise(StereoBuffer& audio) {
  float peak = 0.0f;
  for (std::size_t i = 0; i < audio.frames(); ++i)
    peak = std::max({peak, std::fabs(audio.left[i]), std::fabs(audio.right[i])});
  // Silence has no peak to divide by and stays as it is.
  if (peak <= 0.0f) return;
  const float gain = kPeakLevel / peak;
  for (std::size_t i = 0; i < audio.frames(); ++i) {
    audio.left[i] *= gain;
    audio.right[i] *= gain;
  }
}
}  // namespace

StereoBuffer renderSong(const SongPlan& plan, const std::vector<SpokenLine>& voice) {
  MixBus bus(static_cast<std::size_t>(totalFrames(plan)));
  WavetableBank bank;
  const Score score = arrange(plan);
  for (const auto& note : score.notes) playNote(bus, bank, note, timbreFor(note.part, plan.lead));
  for (const auto& hit : score.hits) playHit(bus, hit);
  addReverb(bus.send, bus.dry, kReverbWet);
  if (!voice.empty()) {
    // The overlay works with fixed levels, so the music needs a known peak before the voice joins
    // it.
    normalise(bus.dry);
    overlayVoice(bus.dry, voice);
  }
  fadeOut(plan, bus.dry);
  // Adding the voice or fading the loudest passage changes the peak, so the level is set last.
  normalise(bus.dry);
  // A member of a local object is not moved implicitly on return, hence the explicit move.
  return std::move(bus.dry);
}

}  // namespace velko::synth
