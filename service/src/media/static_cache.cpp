/*
 * Decides how long a static file may be cached and whether the client's copy is still current. The
 * path alone selects the Cache-Control value, while the ETag comes from the bytes. isNotModified
 * then compares such validators with the request's conditional headers, giving the tag precedence
 * over the date.
 */
#include "media/static_cache.hpp"

#include <string_view>

#include "auth/crypto.hpp"
#include "media/http_date.hpp"

namespace velko {

namespace {

constexpr std::string_view kAssetFolder = "assets/";
constexpr std::size_t kHashLength = 8;  // the build's [hash] placeholder
constexpr std::size_t kEtagHexDigits = 32;
constexpr const char* kImmutable = "public, max-age=31536000, immutable";
constexpr const char* kRevalidate = "no-cache";

bool isHashCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

std::string_view withoutWeakPrefix(std::string_view tag) {
  return tag.substr(0, 2) == "W/" ? tag.substr(2) : tag;
}

bool noneMatchHits(std::string_view header, std::string_view etag) {
  while (!header.empty()) {
    const auto comma = header.find(',');
    auto member = header.substr(0, comma);
    header = comma == std::string_view::npos ? std::string_view{} : header.substr(comma + 1);
    while (!member.empty() && (member.front() == ' ' || member.front() == '\t')) member.remove_prefix(1);
    while (!member.empty() && (member.back() == ' ' || member.back() == '\t')) member.remove_suffix(1);
    // Both sides lose a "W/" prefix, so W/"ab" matches "ab". The quotes stay part of the
    // comparison.
    if (member == "*" || withoutWeakPrefix(member) == withoutWeakPrefix(etag)) return true;
  }
  return false;
}

}  // namespace

bool isHashedAssetPath(const std::string& relativePath) {
  // rfind with position 0 can only match at the start, which makes this a prefix test.
  if (relativePath.rfind(kAssetFolder, 0) != 0) return false;
  const auto name = std::string_view(relativePath).substr(kAssetFolder.size());
  if (name.find('/') != std::string_view::npos) return false;
  const auto dot = name.find_last_of('.');
  if (dot == std::string_view::npos) return false;
  const auto stem = name.substr(0, dot);
  // Ten characters at least: one of the name, the dash and eight of the hash. The size test comes
  // first so that the index cannot wrap. The dash is found by counting from the end, because the
  // hash may contain dashes itself: in "app-1a2b3c4d" it is at 12 - 8 - 1 = 3.
  if (stem.size() < kHashLength + 2 || stem[stem.size() - kHashLength - 1] != '-') return false;
  for (char c : stem.substr(stem.size() - kHashLength))
    if (!isHashCharacter(c)) return false;
  return true;
}

std::string cacheControlFor(const std::string& relativePath) {
  return isHashedAssetPath(relativePath) ? kImmutable : kRevalidate;
}

std::string strongEtag(const std::string& bytes) {
  // The quotes belong to the tag, as the header syntax requires.
  return "\"" + crypto::hashHex(bytes).substr(0, kEtagHexDigits) + "\"";
}

bool isNotModified(const Request& request, const Validators& validators) {
  if (request.method != "GET" && request.method != "HEAD") return false;
  // Returns even when no tag matches, so a date sent along cannot turn a changed file into a 304.
  if (request.hasHeader("if-none-match"))
    return noneMatchHits(request.header("if-none-match"), validators.etag);
  if (!request.hasHeader("if-modified-since")) return false;
  const auto since = parseHttpDate(request.header("if-modified-since"));
  // An unreadable date gives none and so a full answer.
  return since && validators.lastModified <= *since;
}

}  // namespace velko
