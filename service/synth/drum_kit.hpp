#pragma once
// Synthesised drums: a pitch-swept kick, a snare of tone and noise, hats and a crash of
// high-passed noise. Noise is seeded by the hit's position, so every hit is reproducible.
#include "mix_bus.hpp"
#include "score.hpp"

namespace velko::synth {

void playHit(MixBus& bus, const Hit& hit);

}  // namespace velko::synth
