/*
 * Decodes an Ogg Vorbis stream held in memory into float samples for a left and a right side.
 * libvorbisfile pulls its bytes through callbacks that share one Source, a cursor over the
 * caller's string. File ties the library's state to the scope, so a throw halfway through still
 * releases it.
 */
#include "vorbis_decoder.hpp"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace velko::synth {

namespace {
// Refers to the caller's string without copying it, so the string must outlive the decoding.
struct Source {
  const std::string& bytes;
  std::size_t at = 0;
};

size_t readFrom(void* into, size_t size, size_t count, void* source) {
  auto* s = static_cast<Source*>(source);
  const auto n = std::min(size * count, s->bytes.size() - s->at);
  std::memcpy(into, s->bytes.data() + s->at, n);
  s->at += n;
  return size ? n / size : 0;
}

int seekIn(void* source, ogg_int64_t offset, int whence) {
  auto* s = static_cast<Source*>(source);
  const auto base = whence == SEEK_SET   ? 0
                    : whence == SEEK_CUR ? static_cast<ogg_int64_t>(s->at)
                                         : static_cast<ogg_int64_t>(s->bytes.size());
  // The target is checked before the cursor moves, so `at` stays within 0..size and the
  // subtraction in readFrom cannot wrap.
  const auto to = base + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(s->bytes.size())) return -1;
  s->at = static_cast<std::size_t>(to);
  return 0;
}

long tellIn(void* source) { return static_cast<long>(static_cast<Source*>(source)->at); }

struct File {
  OggVorbis_File value{};
  // Set only after a successful open; ov_clear must not run on a stream that failed to open.
  bool open = false;
  ~File() {
    if (open) ov_clear(&value);
  }
};
}  // namespace

DecodedAudio decodeOggVorbis(const std::string& bytes) {
  Source source{bytes};
  File file;
  const ov_callbacks callbacks{&readFrom, &seekIn, nullptr, &tellIn};
  if (ov_open_callbacks(&source, &file.value, nullptr, 0, callbacks) != 0)
    throw EncodeError("not an Ogg Vorbis stream");
  file.open = true;
  const vorbis_info* info = ov_info(&file.value, -1);
  DecodedAudio decoded;
  decoded.sampleRate = static_cast<int>(info->rate);
  const bool stereo = info->channels > 1;
  // Only a hint for reserving: the library answers a negative number when it cannot tell the
  // length.
  const auto total = ov_pcm_total(&file.value, -1);
  if (total > 0) {
    decoded.audio.left.reserve(static_cast<std::size_t>(total));
    decoded.audio.right.reserve(static_cast<std::size_t>(total));
  }
  for (;;) {
    float** planes = nullptr;
    int section = 0;
    const long got = ov_read_float(&file.value, &planes, 4096, &section);
    if (got < 0) throw EncodeError("a damaged Vorbis packet");
    if (got == 0) break;
    decoded.audio.left.insert(decoded.audio.left.end(), planes[0], planes[0] + got);
    const float* right = stereo ? planes[1] : planes[0];
    decoded.audio.right.insert(decoded.audio.right.end(), right, right + got);
  }
  return decoded;
}

}  // namespace velko::synth
