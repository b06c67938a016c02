/*
 * Builds content security policies from lists of origins and compares them directive by directive.
 * parse_policy turns the policy text back into a map, so the order of directives does not matter
 * while the order of sources within one does. The tests cover the full policy, the merging of
 * repeated origins, and origins that policy_source cannot express and that must vanish without
 * disturbing the rest.
 */
#include "core/content_policy.hpp"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace velko {
namespace {

using Directives = std::map<std::string, std::vector<std::string>>;

Directives parse_policy(const std::string& policy) {
  Directives out;
  std::stringstream directives(policy);
  std::string directive;
  while (std::getline(directives, directive, ';')) {
    std::stringstream words(directive);
    std::string name, source;
    words >> name;
    // Creates the entry even when no source follows, so a directive without sources still counts.
    // A stray blank piece between semicolons would show up under an empty name and fail the
    // comparisons, and a repeated directive would have its sources joined.
    auto& sources = out[name];
    while (words >> source) sources.push_back(source);
  }
  return out;
}

// Needs a URL that parses, because the result is dereferenced directly.
Origin origin(const char* url) { return parse_url(url)->origin; }

TEST(ContentPolicy, NamesTheAllowListForConnectionsAndTheMediaOriginsForMedia) {
  ContentPolicyOrigins origins{{origin("https://api.velko.music"), origin("https://uploads.velko.music"),
                                origin("https://cdn.velko.music")},
                               {origin("https://cdn.velko.music"), origin("https://uploads.velko.music")}};
  const Directives expected = {
      {"default-src", {"'none'"}},
      {"script-src", {"'self'"}},
      {"style-src", {"'self'"}},
      {"connect-src",
       {"'self'", "https://api.velko.music", "https://uploads.velko.music", "https://cdn.velko.music"}},
      {"img-src", {"'self'", "https://cdn.velko.music", "https://uploads.velko.music", "blob:", "data:"}},
      {"media-src", {"https://cdn.velko.music", "https://uploads.velko.music", "blob:", "data:"}},
      {"font-src", {"'self'", "data:"}},
      {"object-src", {"'none'"}},
      {"frame-src", {"'none'"}},
      {"frame-ancestors", {"'none'"}},
      {"base-uri", {"'none'"}},
      {"form-action", {"'none'"}},
  };
  EXPECT_EQ(parse_policy(content_security_policy(origins)), expected);
}

// Three copies of one origin for connections and two for media each shrink to a single source.
// Port 8787 stays in the text because it is not the default port for http.
TEST(ContentPolicy, OneOriginServingEverythingIsNamedOnceWithItsPort) {
  auto local = origin("http://127.0.0.1:8787");
  auto policy = parse_policy(content_security_policy({{local, local, local}, {local, local}}));
  EXPECT_EQ(policy["connect-src"], (std::vector<std::string>{"'self'", "http://127.0.0.1:8787"}));
  EXPECT_EQ(policy["media-src"], (std::vector<std::string>{"http://127.0.0.1:8787", "blob:", "data:"}));
}

TEST(ContentPolicy, OriginsAPolicyCannotNameAreLeftOut) {
  struct Case {
    Origin origin;
    // Empty when the origin has no valid spelling in a policy. The second row shows that a default
    // port is dropped: https with 443 is written without it.
    std::optional<std::string> source;
  };
  const Case cases[] = {
      {origin("https://api.velko.music"), "https://api.velko.music"},
      {origin("https://api.velko.music:443"), "https://api.velko.music"},
      {origin("http://localhost:8080"), "http://localhost:8080"},
      {{"http", "a;b", 80}, std::nullopt},
      {{"http", "a b", 80}, std::nullopt},
      {{"http", "a,b", 80}, std::nullopt},
      {{"http", "a'b", 80}, std::nullopt},
      {{"http", "[::1]", 80}, std::nullopt},
      {{"http", ".velko", 80}, std::nullopt},
      {{"http", "velko..music", 80}, std::nullopt},
      {{"http", "", 80}, std::nullopt},
      {{"ftp", "velko.music", 21}, std::nullopt},
      {{"http", "velko.music", 0}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(policy_source(c.origin), c.source) << c.origin.host;
    auto policy = parse_policy(content_security_policy({{c.origin}, {c.origin}}));
    // A host such as "a;b" copied in as it stands would end its directive early and add a stray
    // name to the map, so a count of exactly 12 shows that nothing leaked through.
    EXPECT_EQ(policy.size(), 12u) << c.origin.host;
    // 'self' is present in either case, so the list has two sources when the origin can be named
    // and one when it is left out.
    EXPECT_EQ(policy["connect-src"].size(), c.source ? 2u : 1u) << c.origin.host;
  }
}

}  // namespace
}  // namespace velko
