/*
 * Turns a link into the interface path it opens, or into nothing. GLib splits the link, then a
 * link of the application's own scheme goes straight to the path check, while a web link must
 * first match the web origin. Both end in the same table of screens, and the path comes back as it
 * was written, escapes included.
 */
#include "core/app_link.hpp"

#include <glib.h>

#include <array>
#include <memory>
#include <vector>

#include "core/gobject_ptr.hpp"
#include "core/origin.hpp"

namespace velko {
namespace {

struct UriUnref {
  void operator()(GUri* u) const { g_uri_unref(u); }
};

// The screens a link may open: fixed leading segments, then one id segment.
constexpr std::array<std::array<std::string_view, 2>, 8> kScreens{{
    {"u", ""},
    {"p", ""},
    {"tracks", ""},
    {"tracks", "apple"},
    {"library", "playlists"},
    {"albums", "velko"},
    {"albums", "apple"},
    {"artists", "apple"},
}};

bool is_unreserved(char c) { return g_ascii_isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

// One path segment as the interface encodes ids: unreserved characters and %HH escapes, and
// something other than "." or "..".
bool is_id_segment(std::string_view segment) {
  if (segment.empty() || segment == "." || segment == "..") return false;
  for (std::size_t i = 0; i < segment.size(); ++i) {
    char c = segment[i];
    if (c == '%') {
      // Both digits must lie inside the segment: in "a%4" the sign is at 1 and 1 + 2 reaches the
      // size 3, so it is refused.
      if (i + 2 >= segment.size()) return false;
      if (!g_ascii_isxdigit(segment[i + 1]) || !g_ascii_isxdigit(segment[i + 2])) return false;
      i += 2;
    } else if (!is_unreserved(c) && c != '@' && c != '+' && c != '!' && c != '$' && c != '\'' && c != '(' &&
               c != ')' && c != '*' && c != ',' && c != ';' && c != '=' && c != ':') {
      return false;
    }
  }
  return true;
}

// "/u/bob" gives "u" and "bob", "/u/" gives "u" and an empty segment, and a path without a leading
// slash gives none. The views point into the caller's path.
std::vector<std::string_view> segments_of(std::string_view path) {
  std::vector<std::string_view> parts;
  if (path.empty() || path.front() != '/') return parts;
  path.remove_prefix(1);
  while (true) {
    auto slash = path.find('/');
    parts.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

std::optional<std::string> screen_of_path(std::string_view path) {
  auto parts = segments_of(path);
  for (const auto& screen : kScreens) {
    std::size_t fixed = screen[1].empty() ? 1 : 2;
    // The count separates rows that share a first segment: "/tracks/apple/5" fits the "apple" row,
    // while "/tracks/apple" fits the plain one with "apple" as its id.
    if (parts.size() != fixed + 1) continue;
    if (parts[0] != screen[0] || (fixed == 2 && parts[1] != screen[1])) continue;
    // No other row has the same fixed segments, so a bad id ends the search.
    if (!is_id_segment(parts[fixed])) return std::nullopt;
    return std::string(path);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> screen_of_link(std::string_view link, std::string_view web_origin) {
  // c_str() would end at an embedded NUL, and GLib would then judge a shorter link than parse_url
  // does.
  if (link.find('\0') != std::string_view::npos) return std::nullopt;
  std::string text(link);
  // Keeping the path encoded stops %2F from turning into a separator and adding a segment.
  constexpr auto flags = static_cast<GUriFlags>(G_URI_FLAGS_ENCODED_PATH | G_URI_FLAGS_ENCODED_QUERY |
                                                G_URI_FLAGS_ENCODED_FRAGMENT);
  std::unique_ptr<GUri, UriUnref> uri(g_uri_parse(text.c_str(), flags, nullptr));
  if (!uri) return std::nullopt;
  if (g_uri_get_userinfo(uri.get()) || g_uri_get_query(uri.get())) return std::nullopt;
  GCharPtr lowered(g_ascii_strdown(g_uri_get_scheme(uri.get()), -1));
  std::string_view scheme = lowered.get();
  const char* host = g_uri_get_host(uri.get());
  std::string_view path = g_uri_get_path(uri.get());
  if (scheme == kLinkScheme) {
    if (host && *host) return std::nullopt;
    return screen_of_path(path);
  }
  auto parsed = parse_url(link);
  auto own = parse_url(web_origin);
  if (!parsed || !own || parsed->has_userinfo || !(parsed->origin == own->origin)) return std::nullopt;
  // The origins are equal by now, so this also limits web_origin itself to http and https.
  if (parsed->origin.scheme != "https" && parsed->origin.scheme != "http") return std::nullopt;
  return screen_of_path(path);
}

}  // namespace velko
