/*
 * Measures a window of samples as a row of band levels. The samples are weighted, padded with
 * zeros and transformed in place, and the magnitudes of the resulting bins are averaged over each
 * band. Nothing is kept between calls, and the levels are raw means, so scaling them is left to
 * the caller.
 */
#include "spectrum.hpp"

#include <algorithm>
#include <cmath>
#include <complex>

namespace velko::synth {

namespace {
// In-place iterative radix-2 FFT; the size is a power of two.
void fft(std::vector<std::complex<double>>& data) {
  const std::size_t n = data.size();
  // Puts the input in bit-reversed order, which the in-place passes below need. j counts with its
  // carry running from the top bit down: for n = 8, i = 1, 2, 3 gives j = 4, 2, 6. Testing i < j
  // swaps each pair once, not back again.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  const double pi = std::acos(-1.0);
  // Each pass joins neighbouring transforms of half the length into one, until a single transform
  // spans all the data.
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2 * pi / static_cast<double>(length));
    for (std::size_t start = 0; start < n; start += length) {
      std::complex<double> w = 1;
      for (std::size_t k = 0; k < length / 2; ++k) {
        const auto even = data[start + k], odd = data[start + k + length / 2] * w;
        data[start + k] = even + odd;
        data[start + k + length / 2] = even - odd;
        w *= step;
      }
    }
  }
}
}  // namespace

std::vector<float> bandLevels(const std::vector<float>& window, int sampleRate, int bands, double lowHz,
                              double highHz) {
  // 2048 samples stay at 2048, 2049 would grow to 4096; an empty window gives size 1.
  std::size_t size = 1;
  while (size < window.size()) size <<= 1;
  std::vector<std::complex<double>> data(size);
  const double pi = std::acos(-1.0);
  for (std::size_t i = 0; i < window.size(); ++i) {
    const double hann =
        0.5 - 0.5 * std::cos(2 * pi * static_cast<double>(i) / static_cast<double>(window.size()));
    data[i] = window[i] * hann;
  }
  fft(data);
  std::vector<float> levels(static_cast<std::size_t>(bands), 0.0f);
  const double binHz = static_cast<double>(sampleRate) / static_cast<double>(size);
  for (int b = 0; b < bands; ++b) {
    // Band edges grow by a constant ratio: 24 bands from 40 to 12000 Hz make each edge about 1.27
    // times the one before.
    const double from = lowHz * std::pow(highHz / lowHz, static_cast<double>(b) / bands);
    const double to = lowHz * std::pow(highHz / lowHz, static_cast<double>(b + 1) / bands);
    const auto first = static_cast<std::size_t>(std::floor(from / binHz));
    // Rounding outwards lets neighbouring bands share a bin, and at least one bin is kept so the
    // mean never divides by zero. With 21.5 Hz bins, a band from 40 to 50.7 Hz takes bins 1 and 2.
    const auto last = std::max(first + 1, static_cast<std::size_t>(std::ceil(to / binHz)));
    double sum = 0;
    // For real samples the upper half of the bins mirrors the lower, so the sum stops at size / 2.
    for (std::size_t k = first; k < last && k < size / 2; ++k) sum += std::abs(data[k]);
    levels[static_cast<std::size_t>(b)] = static_cast<float>(sum / static_cast<double>(last - first));
  }
  return levels;
}

}  // namespace velko::synth
