/*
 * Lets tests inspect encoded audio without touching the disk. The constructor opens the stream,
 * and from then on libvorbisfile pulls bytes through the static read, seek and tell callbacks,
 * which share one byte cursor, at_. The other accessors use the decoder state directly, so callers
 * check opened() first. Only a reference to the bytes is kept, so the string must outlive the
 * reader and stay unchanged.
 */
#pragma once
// Reads Ogg Vorbis bytes held in memory through libvorbisfile, the way a player would: the
// stream's length, its format, and decoded samples from any position.
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace velko::test {

class OggReader {
 public:
  explicit OggReader(const std::string& bytes) : bytes_(bytes) {
    // The close callback is null because the reader does not own the bytes. Passing this as the
    // data source is what lets the static callbacks find their reader.
    const ov_callbacks callbacks{&OggReader::read, &OggReader::seek, nullptr, &OggReader::tell};
    opened_ = ov_open_callbacks(this, &file_, nullptr, 0, callbacks) == 0;
  }
  ~OggReader() {
    if (opened_) ov_clear(&file_);
  }
  // A copy would clear the same decoder state twice, and its callbacks would still point at the
  // original reader.
  OggReader(const OggReader&) = delete;
  OggReader& operator=(const OggReader&) = delete;

  bool opened() const { return opened_; }
  bool seekable() { return ov_seekable(&file_) != 0; }
  int channels() { return ov_info(&file_, -1)->channels; }
  long rate() { return ov_info(&file_, -1)->rate; }
  std::int64_t frames() { return ov_pcm_total(&file_, -1); }
  std::string comment(const char* tag) {
    // The query gives null for an absent tag, which becomes an empty string here, so absent and
    // empty tags look the same. Index 0 takes the first value of a repeated tag.
    const char* value = vorbis_comment_query(ov_comment(&file_, -1), tag, 0);
    return value ? value : "";
  }
  bool seekTo(std::int64_t frame) { return ov_pcm_seek(&file_, frame) == 0; }
  std::int64_t position() { return ov_pcm_tell(&file_); }
  // Up to `count` frames of the left channel from the current position.
  std::vector<float> readLeft(std::int64_t count) {
    std::vector<float> left;
    // One call may return fewer frames than asked, so the loop asks for the rest: with 1000 wanted
    // and 600 received, the next call asks for 400.
    while (static_cast<std::int64_t>(left.size()) < count) {
      float** planes = nullptr;
      int section = 0;
      const long got = ov_read_float(&file_, &planes, static_cast<int>(count - left.size()), &section);
      // Zero is the end of the stream and a negative value an error; either way the frames
      // gathered so far are returned.
      if (got <= 0) break;
      left.insert(left.end(), planes[0], planes[0] + got);
    }
    return left;
  }

 private:
  // Follows fread: it returns whole items and copies no more than what is left. With size 1, count
  // 4096 and 10 bytes left, it copies 10 and returns 10. The check on size avoids dividing by
  // zero.
  static size_t read(void* into, size_t size, size_t count, void* self) {
    auto* reader = static_cast<OggReader*>(self);
    const auto wanted = size * count;
    const auto left = reader->bytes_.size() - reader->at_;
    const auto n = wanted < left ? wanted : left;
    std::memcpy(into, reader->bytes_.data() + reader->at_, n);
    reader->at_ += n;
    return size ? n / size : 0;
  }
  // Seeking exactly to the end is allowed, which together with tell reveals the length. In 100
  // bytes, -10 from the end lands on 90; another 20 from there would be 110, so it returns -1 and
  // the cursor stays at 90.
  static int seek(void* self, ogg_int64_t offset, int whence) {
    auto* reader = static_cast<OggReader*>(self);
    const auto base = whence == SEEK_SET   ? 0
                      : whence == SEEK_CUR ? static_cast<ogg_int64_t>(reader->at_)
                                           : static_cast<ogg_int64_t>(reader->bytes_.size());
    const auto target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(reader->bytes_.size())) return -1;
    reader->at_ = static_cast<std::size_t>(target);
    return 0;
  }
  static long tell(void* self) { return static_cast<long>(static_cast<OggReader*>(self)->at_); }

  const std::string& bytes_;
  std::size_t at_ = 0;
  OggVorbis_File file_{};
  bool opened_ = false;
};

}  // namespace velko::test
