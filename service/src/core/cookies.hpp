#pragma once
#include <map>
#include <optional>
#include <string>

namespace velko {

inline constexpr const char* kSessionCookie = "velko_session";
inline constexpr const char* kCsrfCookie = "csrfToken";

// Parses a Cookie header; the first occurrence of a name wins.
std::map<std::string, std::string> parseCookies(const std::string& header);

struct CookieSpec {
  std::string name;
  std::string value;
  bool httpOnly = false;
  bool secure = false;
  std::optional<long long> maxAgeSeconds;  // none: session cookie
};

// "name=value; Path=/; SameSite=Lax[; Max-Age=n][; HttpOnly][; Secure]"
std::string formatSetCookie(const CookieSpec& spec);

}  // namespace velko
