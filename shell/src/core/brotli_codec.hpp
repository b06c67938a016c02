#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace velko {

// Decompresses a complete Brotli stream; none when the data is not valid Brotli.
std::optional<std::vector<std::uint8_t>> brotli_decompress(std::span<const unsigned char> compressed);

}  // namespace velko
