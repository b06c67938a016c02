/*
 * Feeds the mono send through two independent filter chains and adds the results to audio already
 * in the buffer. Filter state lives for one addReverb call, so a song must be passed in whole.
 */
#include "reverb.hpp"

#include <array>

namespace velko::synth {

namespace {
class Comb {
 public:
  explicit Comb(std::size_t length) : buffer_(length, 0.0f) {}
  float process(float input) {
    const float output = buffer_[index_];
    // The low-pass sits inside the loop, so highs fade faster than lows. Steady signals keep 0.82
    // per trip, below 1, which makes the tail die away.
    filtered_ = output * (1.0f - kDamping) + filtered_ * kDamping;
    buffer_[index_] = input + filtered_ * kFeedback;
    index_ = (index_ + 1) % buffer_.size();
    return output;
  }

 private:
  static constexpr float kFeedback = 0.82f;
  static constexpr float kDamping = 0.3f;
  std::vector<float> buffer_;
  std::size_t index_ = 0;
  float filtered_ = 0.0f;
};

class AllPass {
 public:
  explicit AllPass(std::size_t length) : buffer_(length, 0.0f) {}
  float process(float input) {
    const float delayed = buffer_[index_];
    // A single 1 comes out as -1 at once, then 1, 0.5, 0.25 at successive buffer lengths.
    const float output = delayed - input;
    buffer_[index_] = input + delayed * 0.5f;
    index_ = (index_ + 1) % buffer_.size();
    return output;
  }

 private:
  std::vector<float> buffer_;
  std::size_t index_ = 0;
};

class Side {
 public:
  explicit Side(std::size_t spread)
      : combs_{Comb(1116 + spread), Comb(1188 + spread), Comb(1277 + spread), Comb(1356 + spread)},
        allPasses_{AllPass(556 + spread), AllPass(441 + spread)} {}
  float process(float input) {
    float sum = 0.0f;
    for (auto& comb : combs_) sum += comb.process(input);
    for (auto& pass : allPasses_) sum = pass.process(sum);
    return sum;
  }

 private:
  std::array<Comb, 4> combs_;
  std::array<AllPass, 2> allPasses_;
};
}  // namespace

void addReverb(const std::vector<float>& send, StereoBuffer& out, float wet) {
  Side left(0);
  Side right(23);
  for (std::size_t i = 0; i < send.size() && i < out.frames(); ++i) {
    // Scales down the input because four combs are summed.
    const float input = send[i] * 0.25f;
    out.left[i] += left.process(input) * wet;
    out.right[i] += right.process(input) * wet;
  }
}

}  // namespace velko::synth
