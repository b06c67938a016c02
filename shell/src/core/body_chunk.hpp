#pragma once
// The body chunk format of the bridge: data bytes followed by one flag byte
// (1 = the body has ended and the rest of the chunk is dropped, 0 = data).
#include <cstdint>
#include <span>
#include <vector>

namespace velko {

inline constexpr std::uint8_t kChunkMoreFlag = 0;
inline constexpr std::uint8_t kChunkEndFlag = 1;

// Data chunks are filled up to this size (or the end of the body) before they are answered:
// every chunk costs the page one round trip through the web view's message bridge.
inline constexpr std::size_t kChunkTargetBytes = 1024 * 1024;

std::vector<std::uint8_t> make_data_chunk(std::span<const std::uint8_t> data);
std::vector<std::uint8_t> make_end_chunk();

// Statuses whose responses carry no body: 101, 103, 204, 205, 304.
bool status_has_no_body(int status);

}  // namespace velko
