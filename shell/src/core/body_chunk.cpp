/*
 * Builds the flagged chunks that carry a body over the bridge and knows which statuses have none.
 */
#include "core/body_chunk.hpp"

namespace velko {

std::vector<std::uint8_t> make_data_chunk(std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> chunk;
  // The extra byte is for the flag: data 7, 8 becomes 7, 8, 0.
  chunk.reserve(data.size() + 1);
  chunk.insert(chunk.end(), data.begin(), data.end());
  chunk.push_back(kChunkMoreFlag);
  return chunk;
}

std::vector<std::uint8_t> make_end_chunk() { return {kChunkEndFlag}; }

bool status_has_no_body(int status) {
  switch (status) {
    case 101:
    case 103:
    case 204:
    case 205:
    case 304:
      return true;
    default:
      return false;
  }
}

}  // namespace velko
