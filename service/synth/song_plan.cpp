/*
 * Derives bar, frame and millisecond positions from the plan's tempo and form. At 120 bpm, 16 bars
 * last 32 s, and with the tail that makes 34 s or 1,499,400 frames.
 */
#include "song_plan.hpp"

#include <cmath>

namespace velko::synth {

double secondsPerBeat(const SongPlan& plan) { return 60.0 / plan.bpm; }

int totalBars(const SongPlan& plan) {
  int bars = 0;
  for (const auto& section : plan.form) bars += section.bars;
  return bars;
}

double secondsAtBar(const SongPlan& plan, double bar) { return bar * kBeatsPerBar * secondsPerBeat(plan); }

std::int64_t totalFrames(const SongPlan& plan) {
  return std::llround((secondsAtBar(plan, totalBars(plan)) + kTailSeconds) * kSampleRate);
}

std::int64_t durationMs(const SongPlan& plan) { return totalFrames(plan) * 1000 / kSampleRate; }

std::int64_t msAtBar(const SongPlan& plan, double bar) {
  return std::llround(secondsAtBar(plan, bar) * 1000.0);
}

int firstBarOf(const SongPlan& plan, SectionKind kind, int n) {
  int bar = 0;
  for (const auto& section : plan.form) {
    // n counts down on matching sections alone, because && skips the decrement for other kinds.
    if (section.kind == kind && n-- == 0) return bar;
    bar += section.bars;
  }
  return -1;
}

}  // namespace velko::synth
