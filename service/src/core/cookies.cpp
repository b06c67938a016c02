/*
 * Turns a Cookie header into a name-to-value map, and a CookieSpec into Set-Cookie text; the two
 * functions share no state.
 */
#include "core/cookies.hpp"

namespace velko {

namespace {
std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}
}  // namespace

std::map<std::string, std::string> parseCookies(const std::string& header) {
  std::map<std::string, std::string> cookies;
  std::size_t start = 0;
  while (start < header.size()) {
    auto end = header.find(';', start);
    if (end == std::string::npos) end = header.size();
    const auto piece = trim(header.substr(start, end - start));
    const auto eq = piece.find('=');
    // A piece without '=' or with nothing before it, such as "=x", is skipped.
    if (eq != std::string::npos && eq > 0) {
      auto value = trim(piece.substr(eq + 1));
      // The size check keeps a lone quote from counting as both the opening and the closing one.
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      cookies.emplace(trim(piece.substr(0, eq)), value);
    }
    start = end + 1;
  }
  return cookies;
}

std::string formatSetCookie(const CookieSpec& spec) {
  std::string text = spec.name + "=" + spec.value + "; Path=/; SameSite=Lax";
  // Tests presence, not value: a stored 0 still writes Max-Age=0, which makes a browser drop the
  // cookie.
  if (spec.maxAgeSeconds) text += "; Max-Age=" + std::to_string(*spec.maxAgeSeconds);
  if (spec.httpOnly) text += "; HttpOnly";
  if (spec.secure) text += "; Secure";
  return text;
}

}  // namespace velko
