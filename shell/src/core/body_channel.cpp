/*
 * Reads the decimal handle from a body-channel path.
 */
#include "core/body_channel.hpp"

namespace velko {

std::optional<std::uint64_t> body_channel_handle(std::string_view path) {
  if (!is_body_channel_path(path)) return std::nullopt;
  std::string_view digits = path.substr(kBodyChannelPrefix.size());
  // Nineteen digits reach at most 9999999999999999999, below the 64-bit limit of
  // 18446744073709551615, so the loop cannot overflow. Refusing a leading zero also rules out 0.
  if (digits.empty() || digits.size() > 19 || digits.front() == '0') return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

}  // namespace velko
