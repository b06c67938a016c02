/*
 * Runs the streaming Brotli decoder over an input that is already whole in memory, collecting
 * output through a fixed 64 KiB stack buffer.
 */
#include "core/brotli_codec.hpp"

#include <brotli/decode.h>

#include <memory>

namespace velko {

std::optional<std::vector<std::uint8_t>> brotli_decompress(std::span<const unsigned char> compressed) {
  std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> state(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!state) return std::nullopt;

  std::vector<std::uint8_t> out;
  const std::uint8_t* next_in = compressed.data();
  std::size_t avail_in = compressed.size();
  std::uint8_t buffer[64 * 1024];
  for (;;) {
    std::uint8_t* next_out = buffer;
    std::size_t avail_out = sizeof buffer;
    BrotliDecoderResult r =
        BrotliDecoderDecompressStream(state.get(), &avail_in, &next_in, &avail_out, &next_out, nullptr);
    // next_out now points just past the last byte written, so a partly filled final buffer adds
    // only its used part.
    out.insert(out.end(), buffer, next_out);
    if (r == BROTLI_DECODER_RESULT_SUCCESS) {
      if (avail_in != 0) return std::nullopt;  // trailing garbage
      return out;
    }
    // The decoder has moved next_in and avail_in forward itself, so the next pass only needs an
    // emptied buffer.
    if (r == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) continue;
    return std::nullopt;  // error or truncated input
  }
}

}  // namespace velko
