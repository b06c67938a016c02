#pragma once
// Moving pictures made from music, the way a music video's graphics follow a song: the spectrum
// drives the shapes, the low end makes them jump on the beat, the waveform runs through the picture
// and the colours come from the song's cover. Frames come out as I420 (a Y plane, then U and V at
// half the width and height), the form a video encoder takes.
#include <cstdint>
#include <vector>

#include "audio_buffer.hpp"

namespace velko::synth {

struct VideoFormat {
  int width = 360;  // both even
  int height = 640;
  int fps = 24;
};

enum class VideoLook {
  Sun,      // a disc with the spectrum as rays around it, the waveform across the foot
  Skyline,  // the spectrum as bars along the foot, rings spreading from each beat
  Tunnel,   // rings rushing outwards, each as thick as its band is loud, the waveform as a circle
};

// What the picture follows at one frame, each from 0 (silent) to 1 (the loudest in the clip).
struct SoundFeatures {
  std::vector<float> bands;     // the spectrum in kBands steps from low to high
  float level = 0;              // overall loudness
  float beat = 0;               // jumps on a rise of the low end, then dies away
  std::vector<float> waveform;  // the samples around the frame, -1..1
};

inline constexpr int kBands = 24;

class Visualiser {
 public:
  // The clip of `frameCount` frames from `startSeconds` of the audio (mono or stereo at `sampleRate`).
  Visualiser(const StereoBuffer& audio, int sampleRate, double startSeconds, int frameCount,
             VideoFormat format, int hue, VideoLook look, std::uint64_t seed);

  int frameCount() const { return static_cast<int>(features_.size()); }
  const SoundFeatures& features(int frame) const { return features_.at(static_cast<std::size_t>(frame)); }
  std::vector<std::uint8_t> frame(int index) const;

 private:
  VideoFormat format_;
  int hue_;
  VideoLook look_;
  std::uint64_t seed_;
  std::vector<SoundFeatures> features_;
  std::vector<int> beatFrames_;  // the frames at which the beat jumped
};

}  // namespace velko::synth
