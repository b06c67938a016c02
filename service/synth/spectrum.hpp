#pragma once
// How loud each part of the spectrum is in a short window of samples.
#include <vector>

namespace velko::synth {

// The window is Hann-weighted and zero-padded to a power of two; the result has `bands` values,
// the mean magnitude in bands spaced evenly on a log scale from `lowHz` to `highHz`.
std::vector<float> bandLevels(const std::vector<float>& window, int sampleRate, int bands, double lowHz,
                              double highHz);

}  // namespace velko::synth
