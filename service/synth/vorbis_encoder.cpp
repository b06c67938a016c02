/*
 * Encodes a stereo buffer into an in-memory Ogg Vorbis file. Encoder sets up the library states in
 * its constructor, then must write headers before audio; samples pass through analysis into
 * packets, and packets into pages appended to the output string. An encoder serves one stream,
 * since writeAudio ends it.
 */
#include "vorbis_encoder.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <optional>

namespace velko::synth {

namespace {
constexpr int kChunkFrames = 4096;

// One owner per libvorbis/libogg state, cleared in reverse order of set-up.
struct Info {
  vorbis_info value;
  Info() { vorbis_info_init(&value); }
  ~Info() { vorbis_info_clear(&value); }
  Info(const Info&) = delete;
  Info& operator=(const Info&) = delete;
};

struct Comment {
  vorbis_comment value;
  Comment() { vorbis_comment_init(&value); }
  ~Comment() { vorbis_comment_clear(&value); }
  Comment(const Comment&) = delete;
  Comment& operator=(const Comment&) = delete;
};

struct Analysis {
  vorbis_dsp_state value;
  explicit Analysis(vorbis_info& info) {
    if (vorbis_analysis_init(&value, &info) != 0) throw EncodeError("vorbis analysis could not start");
  }
  ~Analysis() { vorbis_dsp_clear(&value); }
  Analysis(const Analysis&) = delete;
  Analysis& operator=(const Analysis&) = delete;
};

struct Block {
  vorbis_block value;
  explicit Block(vorbis_dsp_state& dsp) { vorbis_block_init(&dsp, &value); }
  ~Block() { vorbis_block_clear(&value); }
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
};

struct Stream {
  ogg_stream_state value;
  explicit Stream(int serial) { ogg_stream_init(&value, serial); }
  ~Stream() { ogg_stream_clear(&value); }
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
};

// Copies the page bytes out, since the page points into memory owned by the stream that later
// calls may reuse.
void appendPage(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
  out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

class Encoder {
 public:
  explicit Encoder(const VorbisSettings& settings) : stream_(settings.serial) {
    if (vorbis_encode_init_vbr(&info_.value, 2, settings.sampleRate, settings.quality) != 0)
      throw EncodeError("libvorbis refused the sample rate or quality");
    // Analysis needs an info that the VBR set-up has already filled in, and the block needs the
    // analysis, hence the optionals and this order.
    analysis_.emplace(info_.value);
    block_.emplace(analysis_->value);
    for (const auto& [tag, text] : settings.comments)
      vorbis_comment_add_tag(&comment_.value, tag.c_str(), text.c_str());
  }

  // The three header packets, flushed so that audio starts on a page of its own.
  void writeHeaders(std::string& out) {
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&analysis_->value, &comment_.value, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream_.value, &identification);
    ogg_stream_packetin(&stream_.value, &comments);
    ogg_stream_packetin(&stream_.value, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&stream_.value, &page) != 0) appendPage(out, page);
  }

  void writeAudio(const StereoBuffer& audio, std::string& out) {
    // Audio goes in by chunks, so 10,000 frames are written as 4096, 4096 and 1808. Draining after
    // each chunk keeps libvorbis from buffering the whole song.
    for (std::size_t at = 0; at < audio.frames(); at += kChunkFrames) {
      const auto frames = std::min<std::size_t>(kChunkFrames, audio.frames() - at);
      float** planes = vorbis_analysis_buffer(&analysis_->value, static_cast<int>(frames));
      std::copy_n(audio.left.begin() + static_cast<std::ptrdiff_t>(at), frames, planes[0]);
      std::copy_n(audio.right.begin() + static_cast<std::ptrdiff_t>(at), frames, planes[1]);
      vorbis_analysis_wrote(&analysis_->value, static_cast<int>(frames));
      drain(out);
    }
    // Writing zero frames marks the end and lets libvorbis release its last blocks. With empty
    // audio this is the one write made.
    vorbis_analysis_wrote(&analysis_->value, 0);  // end of stream
    drain(out);
    // drain takes out pages as they fill, so the last, partly filled one has to be forced out
    // here.
    ogg_page page;
    while (ogg_stream_flush(&stream_.value, &page) != 0) appendPage(out, page);
  }

 private:
  void drain(std::string& out) {
    while (vorbis_analysis_blockout(&analysis_->value, &block_->value) == 1) {
      // No packet is requested directly: the block goes through the bitrate manager, which hands
      // packets over in the inner loop.
      vorbis_analysis(&block_->value, nullptr);
      vorbis_bitrate_addblock(&block_->value);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&analysis_->value, &packet) == 1) {
        ogg_stream_packetin(&stream_.value, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&stream_.value, &page) != 0) appendPage(out, page);
      }
    }
  }

  // Members are destroyed from the bottom up, so the block goes before the analysis it refers to,
  // and the analysis before the info. Reordering these fields would break that.
  Info info_;
  Comment comment_;
  std::optional<Analysis> analysis_;
  std::optional<Block> block_;
  Stream stream_;
};
}  // namespace

std::string encodeOggVorbis(const StereoBuffer& audio, const VorbisSettings& settings) {
  Encoder encoder(settings);
  std::string out;
  encoder.writeHeaders(out);
  encoder.writeAudio(audio, out);
  return out;
}

}  // namespace velko::synth
