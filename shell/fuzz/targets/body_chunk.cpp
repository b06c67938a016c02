// The body chunk format and the body channel's paths: a data chunk is the data and one "more"
// flag, the end chunk is the end flag alone, and a channel path names a handle only in its one
// canonical spelling.
#include "core/body_chunk.hpp"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/body_channel.hpp"
#include "fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using velko::fuzz::require;
  std::span<const std::uint8_t> bytes(data, size);
  auto chunk = velko::make_data_chunk(bytes);
  require(chunk.size() == size + 1, "a data chunk is its data and one flag");
  require(std::equal(bytes.begin(), bytes.end(), chunk.begin()), "a data chunk keeps its data in order");
  require(chunk.back() == velko::kChunkMoreFlag, "a data chunk ends with the more flag");
  auto end = velko::make_end_chunk();
  require(end.size() == 1 && end.front() == velko::kChunkEndFlag, "the end chunk is the end flag alone");

  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (std::string path : {std::string(text), std::string(velko::kBodyChannelPrefix) + std::string(text)}) {
    auto handle = velko::body_channel_handle(path);
    if (!handle) continue;
    require(*handle > 0, "a handle is positive");
    require(path == std::string(velko::kBodyChannelPrefix) + std::to_string(*handle),
            "only the canonical spelling names a handle");
  }
  if (size >= 2) {
    int status = data[0] * 256 + data[1];
    bool no_body = status == 101 || status == 103 || status == 204 || status == 205 || status == 304;
    require(velko::status_has_no_body(status) == no_body, "exactly the five no-body statuses have no body");
  }
  return 0;
}
