/*
 * Reduces a URL to scheme, host and port so that origins can be compared field by field. GLib does
 * the parsing; scheme and host are then lowered and a missing port is filled in from the scheme.
 * Writing an origin back out drops the default port again, so equal origins also give equal text.
 */
#include "core/origin.hpp"

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace velko {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Needs no null check, since unique_ptr never calls its deleter on a null pointer.
struct UriUnref {
  void operator()(GUri* u) const { g_uri_unref(u); }
};

}  // namespace

int default_port_for_scheme(std::string_view scheme) {
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  return -1;
}

std::string Origin::to_string() const {
  std::string out = scheme + "://" + host;
  if (port >= 0 && port != default_port_for_scheme(scheme)) out += ":" + std::to_string(port);
  return out;
}

std::optional<ParsedUrl> parse_url(std::string_view url) {
  // NUL bytes cannot be part of a URL and would truncate the C string.
  if (url.find('\0') != std::string_view::npos) return std::nullopt;
  std::string text(url);
  // Same flags the HTTP stack uses, so the matcher sees exactly what would be sent.
  constexpr auto flags = static_cast<GUriFlags>(G_URI_FLAGS_HAS_PASSWORD | G_URI_FLAGS_ENCODED_PATH |
                                                G_URI_FLAGS_ENCODED_QUERY | G_URI_FLAGS_ENCODED_FRAGMENT);
  std::unique_ptr<GUri, UriUnref> uri(g_uri_parse(text.c_str(), flags, nullptr));
  if (!uri) return std::nullopt;
  const char* scheme = g_uri_get_scheme(uri.get());
  const char* host = g_uri_get_host(uri.get());
  // URLs without a host, such as "about:blank" or "data:" ones, end here, so callers that accept
  // them must test for them before parsing.
  if (!scheme || !host || *host == '\0') return std::nullopt;

  ParsedUrl parsed;
  parsed.origin.scheme = lower(scheme);
  parsed.origin.host = lower(host);
  int port = g_uri_get_port(uri.get());
  parsed.origin.port = port > 0 ? port : default_port_for_scheme(parsed.origin.scheme);
  // Recorded rather than refused, leaving the decision to the caller.
  parsed.has_userinfo = g_uri_get_user(uri.get()) != nullptr || g_uri_get_password(uri.get()) != nullptr;
  return parsed;
}

}  // namespace velko
