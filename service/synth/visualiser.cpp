/*
 * Analyses a clip once, then draws its pictures on demand. The constructor measures each video
 * frame's bands, loudness and waveform, scales them by the clip's peaks and records where the low
 * end jumps. Drawing a frame gathers those stored features and the beats so far into a scene,
 * which the background, the specks and the chosen look paint onto a canvas in that order. Drawing
 * changes no stored state, so frames can be asked for in any sequence.
 */
#include "visualiser.hpp"

#include <algorithm>
#include <cmath>

#include "canvas.hpp"
#include "random.hpp"
#include "spectrum.hpp"

namespace velko::synth {

namespace {
// A power of two, so the spectrum needs no padding; at 44100 Hz it spans about 46 ms.
constexpr int kWindow = 2048;
constexpr int kWaveformPoints = 96;
constexpr double kLowHz = 40, kHighHz = 12000;
constexpr int kLowBands = 4;        // the bands that carry the kick and the bass
// After five frames a band that was at 1 still shows at least 0.47.
constexpr float kBandFall = 0.86f;  // a band's value keeps this much of itself from frame to frame
constexpr float kBeatFall = 0.8f;
constexpr float kBeatJump = 0.12f;  // a rise of the low end that counts as a beat
constexpr int kParticles = 70;
constexpr double kPi = 3.14159265358979323846;

// Positions outside the audio read as silence, so windows that hang over either end need no
// special case.
float mono(const StereoBuffer& audio, std::int64_t i) {
  if (i < 0 || i >= static_cast<std::int64_t>(audio.frames())) return 0.0f;
  const auto at = static_cast<std::size_t>(i);
  return 0.5f * (audio.left[at] + audio.right[at]);
}

// Everything the drawing functions need for one picture. It holds references to the format, the
// features and the beat list, so those must outlive it.
struct Scene {
  const VideoFormat& format;
  const SoundFeatures& sound;
  double seconds;
  int hue;
  std::uint64_t seed;
  const std::vector<int>& beatsBefore;  // beat frames up to this one, newest last
  int frame;
  double w() const { return format.width; }
  double h() const { return format.height; }
};

// Steps the hue 7 degrees a band, so 24 bands span 161 degrees. The band is only multiplied here,
// never used as an index, so values past the last band are fine.
Rgb bandColour(const Scene& s, int band, double lightness) {
  return hslColour(s.hue + 150 + band * 7.0, 0.85, lightness);
}

void background(Canvas& canvas, const Scene& s) {
  const double drift = 18 * std::sin(s.seconds / 3.0);
  const double lift = 0.1 * s.sound.level + 0.06 * s.sound.beat;
  canvas.fillGradient(hslColour(s.hue + drift, 0.6, 0.3 + lift),
                      hslColour(s.hue + 45 + drift, 0.65, 0.11 + lift / 3));
}

// Specks of light rising through the picture, faster when the music is loud.
void particles(Canvas& canvas, const Scene& s) {
  // Reseeding for each picture gives every speck the same draws each time, so its path depends on
  // time and loudness with no stored positions. Changing the number or order of draws in the loop
  // moves all the specks.
  Random random(s.seed);
  for (int i = 0; i < kParticles; ++i) {
    const double x = random.unit() * s.w(), phase = random.unit(), speed = 0.05 + random.unit() * 0.12;
    const double size = 1.2 + random.unit() * 2.8;
    const double rise = std::fmod(phase + s.seconds * speed * (0.7 + s.sound.level), 1.0);
    // Runs from 10 below the picture to 10 above it. The radius stays under 4, so a speck is out
    // of sight when its rise wraps from 1 to 0.
    const double y = s.h() + 10 - rise * (s.h() + 20);
    canvas.disc(x + 14 * std::sin(s.seconds * 0.9 + i), y, size, hslColour(s.hue + 170, 0.6, 0.85),
                0.25 + 0.45 * s.sound.level);
  }
}

void waveformLine(Canvas& canvas, const Scene& s, double y, double amplitude) {
  const auto& wave = s.sound.waveform;
  // Starts at 1 because each segment joins a point to the one before it; 96 points make 95
  // segments.
  for (int i = 1; i < kWaveformPoints; ++i) {
    const double x0 = s.w() * (i - 1) / (kWaveformPoints - 1), x1 = s.w() * i / (kWaveformPoints - 1);
    canvas.line(x0, y - wave[i - 1] * amplitude, x1, y - wave[i] * amplitude, 3, {1, 1, 1}, 0.75);
  }
}

void sun(Canvas& canvas, const Scene& s) {
  const double cx = s.w() / 2, cy = s.h() * 0.4;
  const double core = s.w() * 0.17 * (1 + 0.14 * s.sound.beat);
  canvas.glow(cx, cy, s.w() * 0.5, hslColour(s.hue + 150, 0.9, 0.6), 0.35 + 0.45 * s.sound.beat);
  const int rays = 2 * kBands;
  for (int k = 0; k < rays; ++k) {
    // The second half of the circle runs the bands backwards: rays 23 and 24 both show band 23,
    // rays 47 and 0 both show band 0. The circle therefore has no step from the highest band to
    // the lowest.
    const int band = k < kBands ? k : rays - 1 - k;
    const double angle = s.seconds * 0.15 + 2 * kPi * k / rays;
    const double length = 10 + s.w() * 0.24 * s.sound.bands[static_cast<std::size_t>(band)];
    const double from = core + 8, to = from + length;
    canvas.line(cx + std::cos(angle) * from, cy + std::sin(angle) * from, cx + std::cos(angle) * to,
                cy + std::sin(angle) * to, 5, bandColour(s, band, 0.62), 0.9);
  }
  canvas.disc(cx, cy, core, hslColour(s.hue + 150, 0.85, 0.66 + 0.12 * s.sound.beat), 1.0);
  waveformLine(canvas, s, s.h() * 0.8, s.h() * 0.07);
}

void skyline(Canvas& canvas, const Scene& s) {
  const double cx = s.w() / 2, cy = s.h() * 0.34;
  canvas.glow(cx, cy, s.w() * 0.42, hslColour(s.hue + 200, 0.8, 0.7), 0.25 + 0.35 * s.sound.level);
  canvas.disc(cx, cy, s.w() * 0.13, hslColour(s.hue + 200, 0.55, 0.86), 0.95);
  // Each beat sends a ring out from the moon; a ring lives for a second.
  for (int beat : s.beatsBefore) {
    const double age = static_cast<double>(s.frame - beat) / s.format.fps;
    // At 24 frames a second a beat 12 frames old has age 0.5: radius 0.4 of the width, thickness
    // 3, opacity 0.4. Past one second the opacity would turn negative.
    if (age > 1.0) continue;
    canvas.ring(cx, cy, s.w() * (0.15 + 0.5 * age), 4 * (1 - age) + 1, hslColour(s.hue + 200, 0.7, 0.8),
                0.8 * (1 - age));
  }
  // A gap stands on both sides of every bar, hence kBands + 1 of them; a width of 360 leaves bars
  // of 11.875.
  const double gap = 3, barWidth = (s.w() - gap * (kBands + 1)) / kBands, floor = s.h() * 0.86;
  for (int b = 0; b < kBands; ++b) {
    const double height = s.h() * (0.05 + 0.42 * s.sound.bands[static_cast<std::size_t>(b)]);
    const double x = gap + b * (barWidth + gap) + barWidth / 2;
    canvas.line(x, floor, x, floor - height, barWidth, bandColour(s, b, 0.6), 0.95);
    // A faint reflection below the floor, a quarter of the bar's height.
    canvas.line(x, floor + 6, x, floor + 6 + height * 0.25, barWidth, bandColour(s, b, 0.45), 0.35);
  }
  waveformLine(canvas, s, s.h() * 0.6, s.h() * 0.04);
}

void tunnel(Canvas& canvas, const Scene& s) {
  const double cx = s.w() / 2, cy = s.h() * 0.45, reach = std::hypot(s.w(), s.h()) * 0.6;
  const int rings = 12;
  const double travel = std::fmod(s.seconds * (0.35 + 0.5 * s.sound.level), 1.0);
  // Outermost ring first, so the inner ones are painted over it.
  for (int k = rings - 1; k >= 0; --k) {
    // As travel nears 1, ring k reaches the place ring k + 1 had at 0, so the wrap leaves the
    // spacing unbroken. Depth stays below 1, which keeps the band index within range.
    const double depth = (k + travel) / rings;
    const int band = static_cast<int>(depth * (kBands - 1));
    const double thickness = 2 + 16 * s.sound.bands[static_cast<std::size_t>(band)] * depth;
    // Squaring the depth crowds the rings at the centre and spreads them towards the edge, which
    // gives the sense of distance.
    canvas.ring(cx, cy, reach * depth * depth + 6, thickness,
                bandColour(s, band + (k % 2) * 6, 0.55 + 0.2 * depth), 0.85);
  }
  const auto& wave = s.sound.waveform;
  const double radius = s.w() * 0.16 * (1 + 0.15 * s.sound.beat);
  for (int i = 0; i < kWaveformPoints; ++i) {
    // The last point joins back to the first and closes the circle.
    const int j = (i + 1) % kWaveformPoints;
    const double a0 = 2 * kPi * i / kWaveformPoints, a1 = 2 * kPi * j / kWaveformPoints;
    const double r0 = radius + wave[i] * 28, r1 = radius + wave[j] * 28;
    canvas.line(cx + std::cos(a0) * r0, cy + std::sin(a0) * r0, cx + std::cos(a1) * r1,
                cy + std::sin(a1) * r1, 3, {1, 1, 1}, 0.85);
  }
  canvas.glow(cx, cy, radius, hslColour(s.hue + 150, 0.9, 0.7), 0.5 * s.sound.beat + 0.2);
}
}  // namespace

// Does all the sound analysis up front in three passes: measure, find peaks, scale. The audio is
// only read here and no reference to it is kept.
Visualiser::Visualiser(const StereoBuffer& audio, int sampleRate, double startSeconds, int frameCount,
                       VideoFormat format, int hue, VideoLook look, std::uint64_t seed)
    : format_(format), hue_(hue), look_(look), seed_(seed) {
  // First the raw measures of every frame, then each brought to 0..1 against the loudest in the clip.
  std::vector<std::vector<float>> bands;
  std::vector<float> levels;
  std::vector<std::vector<float>> waves;
  for (int f = 0; f < frameCount; ++f) {
    // Worked out from the frame number each time, so rounding does not build up. At 44100 Hz and
    // 24 frames a second the centres lie 1837.5 samples apart, less than a window, so no sample
    // between them is skipped.
    const auto centre = static_cast<std::int64_t>(
        std::llround((startSeconds + static_cast<double>(f) / format.fps) * sampleRate));
    std::vector<float> window(kWindow);
    double energy = 0;
    for (int i = 0; i < kWindow; ++i) {
      window[i] = mono(audio, centre - kWindow / 2 + i);
      energy += window[i] * window[i];
    }
    bands.push_back(bandLevels(window, sampleRate, kBands, kLowHz, kHighHz));
    levels.push_back(static_cast<float>(std::sqrt(energy / kWindow)));
    std::vector<float> wave(kWaveformPoints);
    // Takes 96 points from the middle half of the window, from index 512 to 1525, so the line
    // stays close to the frame's own moment.
    for (int i = 0; i < kWaveformPoints; ++i)
      wave[i] = window[kWindow / 4 + i * (kWindow / 2) / kWaveformPoints];
    waves.push_back(std::move(wave));
  }
  // Each band has its own peak, so a weak treble band still reaches 1 at its loudest. The tiny
  // starting values keep a silent clip from dividing by zero.
  std::vector<float> bandPeak(kBands, 1e-6f);
  float levelPeak = 1e-6f, wavePeak = 1e-6f;
  for (int f = 0; f < frameCount; ++f) {
    for (int b = 0; b < kBands; ++b) bandPeak[b] = std::max(bandPeak[b], bands[f][b]);
    levelPeak = std::max(levelPeak, levels[f]);
    for (float v : waves[f]) wavePeak = std::max(wavePeak, std::fabs(v));
  }
  SoundFeatures previous;
  previous.bands.assign(kBands, 0.0f);
  float previousLow = 0;
  // Must run in frame order, since the falling bands and the beat build on the frame before.
  for (int f = 0; f < frameCount; ++f) {
    SoundFeatures now;
    now.bands.resize(kBands);
    float low = 0;
    for (int b = 0; b < kBands; ++b) {
      // A square root lifts the quiet bands, so the spectrum moves everywhere and not only in the bass.
      const float value = std::sqrt(bands[f][b] / bandPeak[b]);
      now.bands[b] = std::max(value, previous.bands[b] * kBandFall);
      // Averages the fresh values, not the held ones, whose slow fall would hide the next rise.
      if (b < kLowBands) low += value / kLowBands;
    }
    now.level = levels[f] / levelPeak;
    // The first frame is compared with 0, so a clip that opens on a strong low end starts with a
    // beat.
    const bool jumped = low - previousLow > kBeatJump;
    now.beat = jumped ? 1.0f : previous.beat * kBeatFall;
    if (jumped) beatFrames_.push_back(f);
    previousLow = low;
    now.waveform = waves[f];
    for (float& v : now.waveform) v /= wavePeak;
    // Stored as a copy, because the same values are then moved into previous for the next round.
    features_.push_back(now);
    previous = std::move(now);
  }
}

// Draws one picture from the stored features; an index outside the clip throws from features().
// Later beats are left out because their rings would have a negative age.
std::vector<std::uint8_t> Visualiser::frame(int index) const {
  std::vector<int> beatsBefore;
  for (int beat : beatFrames_)
    if (beat <= index) beatsBefore.push_back(beat);
  const Scene scene{
      format_, features(index), static_cast<double>(index) / format_.fps, hue_, seed_, beatsBefore, index};
  Canvas canvas(format_.width, format_.height);
  background(canvas, scene);
  particles(canvas, scene);
  switch (look_) {
    case VideoLook::Sun:
      sun(canvas, scene);
      break;
    case VideoLook::Skyline:
      skyline(canvas, scene);
      break;
    case VideoLook::Tunnel:
      tunnel(canvas, scene);
      break;
  }
  return canvas.toI420();
}

}  // namespace velko::synth
