/*
 * Builds the policy text in two stages: each origin is turned into a source string or dropped,
 * then a fixed table of directives is joined into one header value. The origin lists feed only
 * connect-src, img-src and media-src; the other directives are constants. Hosts are checked
 * character by character because a space or ';' in one would end the source or the directive and
 * change the rest of the policy.
 */
#include "core/content_policy.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

namespace velko {
namespace {

using Sources = std::vector<std::string>;

bool is_host_char(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

// Dot-separated labels of host characters (the host is already lower case).
bool is_policy_host(std::string_view host) {
  if (host.empty() || host.front() == '.' || host.back() == '.') return false;
  if (host.find("..") != std::string_view::npos) return false;
  return std::all_of(host.begin(), host.end(), [](char c) { return c == '.' || is_host_char(c); });
}

// Keeps first-seen order, so the same input gives the same policy text.
void add_unique(Sources& list, std::string source) {
  if (std::find(list.begin(), list.end(), source) == list.end()) list.push_back(std::move(source));
}

Sources sources_of(std::initializer_list<std::string> fixed, const std::vector<Origin>& origins,
                   std::initializer_list<std::string> schemes = {}) {
  Sources list;
  for (const auto& f : fixed) add_unique(list, f);
  for (const auto& origin : origins) {
    // Origins that differ only in a spelled-out default port become the same string here and are
    // listed once.
    if (auto source = policy_source(origin)) add_unique(list, std::move(*source));
  }
  for (const auto& s : schemes) add_unique(list, s);
  return list;
}

}  // namespace

std::optional<std::string> policy_source(const Origin& origin) {
  if (origin.scheme != "http" && origin.scheme != "https") return std::nullopt;
  // An IPv6 literal is refused too, since ':' is not a host character.
  if (!is_policy_host(origin.host) || origin.port <= 0 || origin.port > 65535) return std::nullopt;
  return origin.to_string();
}

std::string content_security_policy(const ContentPolicyOrigins& origins) {
  // media-src starts without 'self', unlike img-src, so media from the interface's own origin is
  // not covered by it.
  const std::pair<std::string_view, Sources> directives[] = {
      {"default-src", {"'none'"}},
      {"script-src", {"'self'"}},
      {"style-src", {"'self'"}},
      {"connect-src", sources_of({"'self'"}, origins.connect)},
      {"img-src", sources_of({"'self'"}, origins.media, {"blob:", "data:"})},
      {"media-src", sources_of({}, origins.media, {"blob:", "data:"})},
      {"font-src", {"'self'", "data:"}},
      {"object-src", {"'none'"}},
      {"frame-src", {"'none'"}},
      {"frame-ancestors", {"'none'"}},
      {"base-uri", {"'none'"}},
      {"form-action", {"'none'"}},
  };
  std::string policy;
  for (const auto& [name, sources] : directives) {
    if (!policy.empty()) policy += "; ";
    policy += name;
    for (const auto& source : sources) policy += " " + source;
  }
  return policy;
}

}  // namespace velko
