/*
 * Turns the query of a presigned upload address into a grant and its signature. The key comes from
 * the caller, the two numbers go through a strict digit parser, and one missing or malformed field
 * yields no ticket at all.
 */
#include "media/upload_ticket.hpp"

#include <cstdint>

namespace velko {

namespace {
constexpr std::size_t kLongestNumber = 18;  // fits an int64 without overflow

// Signs and spaces are refused like any other non-digit, so "+5" and "-5" give none, while "007"
// reads as 7.
std::optional<std::int64_t> wholeNumber(const std::optional<std::string>& text) {
  if (!text || text->empty() || text->size() > kLongestNumber) return std::nullopt;
  std::int64_t value = 0;
  for (char c : *text) {
    if (c < '0' || c > '9') return std::nullopt;
    // "120" builds up as 1, 12, 120.
    value = value * 10 + (c - '0');
  }
  return value;
}
}  // namespace

std::optional<UploadTicket> readUploadTicket(const std::string& objectKey, const Request& request) {
  const auto expires = wholeNumber(request.queryParam("expires"));
  const auto maxBytes = wholeNumber(request.queryParam("max"));
  const auto contentType = request.queryParam("ct");
  const auto signature = request.queryParam("sig");
  if (!expires || !maxBytes || !contentType || !signature) return std::nullopt;
  return UploadTicket{UploadGrant{objectKey, *expires, *contentType, *maxBytes}, *signature};
}

}  // namespace velko
