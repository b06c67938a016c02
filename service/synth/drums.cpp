// The drum part: a groove per section kind, a crash where a chorus starts and a snare fill at the
// end of each verse and chorus that leads somewhere.
#include "arrangement_parts.hpp"
#include "random.hpp"

namespace velko::synth {

namespace {
// One strike in a bar; beats count from 0, so the backbeat snares sit on 1 and 3.
struct Step {
  Drum drum;
  double beat;
  float velocity;
};

// Even steps fall on the beat and take the first velocity; odd ones fall between beats and take
// the second.
std::vector<Step> eighthHats(float on, float off) {
  std::vector<Step> hats;
  for (int i = 0; i < 8; ++i) hats.push_back({Drum::ClosedHat, i * 0.5, i % 2 == 0 ? on : off});
  return hats;
}

std::vector<Step> mainGroove(Groove groove, bool chorus) {
  std::vector<Step> steps;
  switch (groove) {
    case Groove::Backbeat:
      steps = {
          {Drum::Kick, 0, 1.0f}, {Drum::Kick, 2.5, 0.7f}, {Drum::Snare, 1, 0.9f}, {Drum::Snare, 3, 0.9f}};
      for (const auto& hat : eighthHats(0.45f, 0.3f)) steps.push_back(hat);
      break;
    case Groove::FourOnTheFloor:
      steps = {{Drum::Kick, 0, 1.0f},  {Drum::Kick, 1, 0.95f},  {Drum::Kick, 2, 1.0f},
               {Drum::Kick, 3, 0.95f}, {Drum::Snare, 1, 0.75f}, {Drum::Snare, 3, 0.75f}};
      for (double beat : {0.5, 1.5, 2.5, 3.5}) steps.push_back({Drum::ClosedHat, beat, 0.5f});
      break;
    case Groove::HalfTime:
      steps = {{Drum::Kick, 0, 1.0f}, {Drum::Kick, 1.75, 0.6f}, {Drum::Snare, 2, 0.85f}};
      for (const auto& hat : eighthHats(0.35f, 0.22f)) steps.push_back(hat);
      break;
  }
  // Opens the hats halfway through the second and fourth beats. Comparing doubles with == works
  // here because multiples of a half are exact. The closed hat is replaced, so the two never sound
  // together on those steps.
  if (chorus)
    for (auto& step : steps)
      if (step.drum == Drum::ClosedHat && (step.beat == 1.5 || step.beat == 3.5)) step.drum = Drum::OpenHat;
  return steps;
}

// Intro, bridge and outro have fixed light patterns; only verse and chorus follow the plan's
// groove.
std::vector<Step> grooveFor(const SectionContext& s) {
  switch (s.kind) {
    case SectionKind::Intro:
      return {{Drum::ClosedHat, 0, 0.3f},
              {Drum::ClosedHat, 1, 0.25f},
              {Drum::ClosedHat, 2, 0.3f},
              {Drum::ClosedHat, 3, 0.25f}};
    case SectionKind::Bridge:
      return {{Drum::Kick, 0, 0.8f},       {Drum::Snare, 2, 0.5f},     {Drum::ClosedHat, 0, 0.3f},
              {Drum::ClosedHat, 1, 0.25f}, {Drum::ClosedHat, 2, 0.3f}, {Drum::ClosedHat, 3, 0.25f}};
    case SectionKind::Outro:
      return {{Drum::Kick, 0, 0.7f},
              {Drum::ClosedHat, 1, 0.25f},
              {Drum::ClosedHat, 2, 0.3f},
              {Drum::ClosedHat, 3, 0.25f}};
    case SectionKind::Verse:
      return mainGroove(s.plan.groove, false);
    case SectionKind::Chorus:
      return mainGroove(s.plan.groove, true);
  }
  return {};
}

// Sixteenth snares over the last two beats, growing louder.
std::vector<Step> fill() {
  std::vector<Step> steps{{Drum::Kick, 0, 1.0f}, {Drum::Snare, 1, 0.9f}};
  // Runs from beat 2 to 3.75, with velocity climbing from 0.45 to 0.94.
  for (int i = 0; i < 8; ++i) steps.push_back({Drum::Snare, 2 + i * 0.25, 0.45f + 0.07f * i});
  return steps;
}
}  // namespace

void addDrums(const SectionContext& s, Score& score) {
  // Adding the first bar gives each section its own variation, while the same plan still yields
  // the same hits.
  Random random(s.plan.seed * 31 + static_cast<std::uint64_t>(s.firstBar));
  // The final section gets no fill, as nothing follows it. In a one-bar verse or chorus before
  // that, the fill replaces the groove altogether.
  const bool fills = !s.last && (s.kind == SectionKind::Verse || s.kind == SectionKind::Chorus);
  for (int bar = 0; bar < s.bars; ++bar) {
    const auto steps = fills && bar == s.bars - 1 ? fill() : grooveFor(s);
    for (const auto& step : steps) {
      // Scales by 0.9 to 1.0, so a hit can only become softer than its pattern says.
      const float humanised = step.velocity * static_cast<float>(0.9 + 0.1 * random.unit());
      score.hits.push_back({step.drum, beatTime(s, bar, step.beat), humanised});
    }
  }
  // Hits are appended in pattern order, not by time: this crash on the chorus's first beat comes
  // after all of its other hits.
  if (s.kind == SectionKind::Chorus) score.hits.push_back({Drum::Crash, beatTime(s, 0, 0), 0.8f});
}

}  // namespace velko::synth
