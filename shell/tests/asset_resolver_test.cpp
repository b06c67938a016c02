/*
 * Checks how a request path is mapped to a key in a table of assets. The path is percent-decoded,
 * loses one trailing slash, and is then tried as it stands, with ".html" and with "/index.html"
 * before falling back to the root page. The resolver sees the table only through a lookup
 * callback, and each failed lookup is recorded in misses.
 */
#include "core/asset_resolver.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace velko {
namespace {

// The transparent comparator lets contains() take a string_view without building a string for each
// lookup.
const std::set<std::string, std::less<>> kTable = {
    "/index.html", "/assets/index-nH479sfp.css", "/brand/logo.png", "/library.html", "/docs/index.html",
};

AssetResolution resolve(std::string_view path, const std::set<std::string, std::less<>>& table = kTable) {
  return resolve_asset_path(path, [&](std::string_view key) { return table.contains(key); });
}

TEST(AssetResolver, ServesTheFileOrTheFallbackInOrder) {
  struct Case {
    const char* path;
    const char* key;
  };
  const Case cases[] = {
      {"/", "/index.html"},
      {"", "/index.html"},
      {"/index.html", "/index.html"},
      {"/assets/index-nH479sfp.css", "/assets/index-nH479sfp.css"},
      {"/assets/index-nH479sfp.css/", "/assets/index-nH479sfp.css"},  // one trailing slash dropped
      {"/brand/logo%2Epng", "/brand/logo.png"},
      {"/library", "/library.html"},  // ".html" appended
      {"/docs", "/docs/index.html"},  // "/index.html" appended
      {"/docs/", "/docs/index.html"},
      {"/home", "/index.html"},  // routes fall back to the page
      {"/inbox/abc", "/index.html"},
      {"/tracks/apple/123", "/index.html"},
      {"/library/playlists/42", "/index.html"},
      {"/u/someone", "/index.html"},
  };
  for (const auto& c : cases) {
    auto r = resolve(c.path);
    ASSERT_TRUE(r.key.has_value()) << c.path;
    EXPECT_EQ(*r.key, c.key) << c.path;
  }
}

TEST(AssetResolver, RecordsEveryMissInLookupOrder) {
  // The fallback to /index.html succeeds here, so it adds no fourth miss.
  auto r = resolve("/inbox/abc");
  ASSERT_EQ(r.misses.size(), 3u);
  EXPECT_EQ(r.misses[0], "/inbox/abc");
  EXPECT_EQ(r.misses[1], "/inbox/abc.html");
  EXPECT_EQ(r.misses[2], "/inbox/abc/index.html");
  EXPECT_TRUE(resolve("/brand/logo.png").misses.empty());
}

TEST(AssetResolver, HostilePathsNeverLeaveTheTable) {
  // Kept in a named variable because the array below stores only its c_str() pointer.
  const std::string long_path = "/" + std::string(100000, 'a');
  const char* cases[] = {"/../index.html",
                         "/%2e%2e/%2e%2e/etc/passwd",
                         "/assets/..%2f..%2fsecret",
                         "/a%00b",
                         "//",
                         "/\\..\\",
                         "/%ff%fe",
                         long_path.c_str()};
  for (const char* path : cases) {
    auto r = resolve(path);
    ASSERT_TRUE(r.key.has_value()) << path;
    EXPECT_EQ(*r.key, "/index.html") << path;
  }
}

TEST(AssetResolver, DropsOnlyOneTrailingSlash) {
  // One slash goes and the other stays in the key, so the stylesheet is not found and the root
  // page answers instead.
  auto r = resolve("/assets/index-nH479sfp.css//");
  EXPECT_EQ(*r.key, "/index.html");
  EXPECT_EQ(r.misses.front(), "/assets/index-nH479sfp.css/");
}

TEST(AssetResolver, NoKeyWhenIndexIsAbsent) {
  // With no table entries even the fallback fails, which is the case that leaves key unset.
  const std::set<std::string, std::less<>> empty;
  auto r = resolve("/", empty);
  EXPECT_FALSE(r.key.has_value());
  EXPECT_EQ(r.misses.back(), "/index.html");
}

}  // namespace
}  // namespace velko
