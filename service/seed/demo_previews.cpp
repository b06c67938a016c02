/*
 * Makes a short clip for a catalogue song by inventing a song plan, rendering it and cutting out a
 * piece. The plan's random choices are seeded from the song's source id and its key comes from
 * baseHz, so the same entry gives the same plan each time. previewPlan makes the form long enough
 * for the lead-in and the clip, and renderPreview relies on that when it cuts.
 */
#include "demo_previews.hpp"

#include <cmath>

#include "excerpt.hpp"
#include "random.hpp"
#include "render.hpp"

namespace velko {

namespace {
using synth::Chord;
using synth::SectionKind;

constexpr int kLeadInBars = 2;    // the clip starts this far into the song, with the band playing
constexpr double kFadeIn = 0.05;  // seconds
constexpr double kFadeOut = 1.5;

const std::vector<std::vector<Chord>>& progressions() {
  static const std::vector<std::vector<Chord>> banks = {
      {{0}, {5}, {3}, {4}}, {{0}, {3}, {4}, {3}}, {{5}, {3}, {0}, {4}}, {{0}, {4}, {5}, {3}},
      {{1}, {4}, {0}, {0}}, {{0}, {6}, {5}, {6}}, {{3}, {4}, {2}, {5}}, {{0}, {2}, {3}, {4}},
  };
  return banks;
}

// Works byte by byte, xor then multiply. Overflow wraps, as unsigned arithmetic guarantees, and
// reading unsigned char keeps bytes above 127 the same on every platform.
std::uint64_t hashOf(const std::string& text) {
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// Needs at least one choice, and returns a copy because the list does not outlive the call's
// expression.
template <typename T>
T pick(synth::Random& random, std::initializer_list<T> choices) {
  return choices.begin()[random.below(static_cast<int>(choices.size()))];
}
}  // namespace

synth::SongPlan previewPlan(const apple::SongEntry& song) {
  // All choices draw from this one sequence, so adding, removing or moving a draw changes every
  // later choice for every song.
  synth::Random random(hashOf("preview\n" + song.sourceId));
  synth::SongPlan plan;
  plan.bpm = 80 + random.below(53);
  // Nearest MIDI note, with 440 Hz as 69: 220 Hz gives 57 and 233.08 Hz gives 58.
  plan.tonicMidi = static_cast<int>(std::lround(69 + 12 * std::log2(song.baseHz / 440.0)));
  plan.mode = pick(random, {synth::Mode::Major, synth::Mode::Minor, synth::Mode::Dorian,
                            synth::Mode::Mixolydian, synth::Mode::Lydian});
  const auto& banks = progressions();
  plan.verse = banks[static_cast<std::size_t>(random.below(static_cast<int>(banks.size())))];
  plan.chorus = banks[static_cast<std::size_t>(random.below(static_cast<int>(banks.size())))];
  plan.bridge = banks[static_cast<std::size_t>(random.below(static_cast<int>(banks.size())))];
  plan.groove =
      pick(random, {synth::Groove::Backbeat, synth::Groove::FourOnTheFloor, synth::Groove::HalfTime});
  plan.bass = pick(random, {synth::BassLine::Pulse, synth::BassLine::Walk, synth::BassLine::Syncopated});
  plan.lead = pick(random, {synth::LeadVoice::Saw, synth::LeadVoice::Square, synth::LeadVoice::Bell,
                            synth::LeadVoice::Flute});
  plan.arpeggio = random.below(2) == 0;
  plan.swing = random.below(4) == 0 ? 0.2 : 0.0;
  // Measured only after the tempo is set, since the length of a bar depends on it.
  plan.seed = random.next();
  // Verse and chorus by turns until the clip fits; the tail covers the last fraction of a bar.
  const double barSeconds = synth::secondsAtBar(plan, 1);
  int needed = kLeadInBars + static_cast<int>(std::ceil(kPreviewSeconds / barSeconds));
  for (int i = 0; needed > 0; ++i) {
    // Sections are at most eight bars: 19 bars become a verse of 8, a chorus of 8 and a verse of
    // 3.
    const int bars = std::min(8, needed);
    plan.form.push_back({i % 2 == 0 ? SectionKind::Verse : SectionKind::Chorus, bars});
    needed -= bars;
  }
  return plan;
}

synth::StereoBuffer renderPreview(const apple::SongEntry& song) {
  const auto plan = previewPlan(song);
  const auto rate = static_cast<double>(synth::kSampleRate);
  // The cut starts at the end of the lead-in bars, with positions and fades converted from seconds
  // to samples.
  return synth::excerpt(synth::renderSong(plan),
                        static_cast<std::size_t>(std::llround(synth::secondsAtBar(plan, kLeadInBars) * rate)),
                        static_cast<std::size_t>(std::llround(kPreviewSeconds * rate)),
                        static_cast<std::size_t>(kFadeIn * rate), static_cast<std::size_t>(kFadeOut * rate));
}

}  // namespace velko
