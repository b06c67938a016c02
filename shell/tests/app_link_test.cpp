#include "core/app_link.hpp"

#include <gtest/gtest.h>

namespace velko {
namespace {

constexpr std::string_view kWeb = "https://velko.example";

TEST(AppLink, TheInterfacesShareLinksOpenTheirScreen) {
  struct Case {
    const char* link;
    const char* screen;
  };
  const Case cases[] = {
      {"https://velko.example/u/marisol", "/u/marisol"},
      {"https://velko.example/p/pst_42", "/p/pst_42"},
      {"https://velko.example/tracks/trk_low_tide", "/tracks/trk_low_tide"},
      {"https://velko.example/tracks/apple/1440857781", "/tracks/apple/1440857781"},
      {"https://velko.example/library/playlists/pl_demo_sketches", "/library/playlists/pl_demo_sketches"},
      {"https://velko.example/albums/velko/rel_1", "/albums/velko/rel_1"},
      {"https://velko.example/albums/apple/99", "/albums/apple/99"},
      {"https://velko.example/artists/apple/7", "/artists/apple/7"},
      {"https://VELKO.example:443/u/d%C3%A9j%C3%A0", "/u/d%C3%A9j%C3%A0"},
      {"https://velko.example/u/someone#comments", "/u/someone"},
      {"https://velko.example/u/a b", "/u/a%20b"},  // the parser encodes what was typed
      {"velko-music:/u/marisol", "/u/marisol"},
      {"VELKO-MUSIC:///tracks/trk_low_tide", "/tracks/trk_low_tide"},
  };
  for (const auto& c : cases) {
    auto screen = screen_of_link(c.link, kWeb);
    ASSERT_TRUE(screen) << c.link;
    EXPECT_EQ(*screen, c.screen) << c.link;
  }
}

TEST(AppLink, EverythingElseOpensNothing) {
  const char* refused[] = {
      "https://evil.example/u/marisol",            // another host
      "http://velko.example/u/marisol",            // another scheme of the web origin
      "https://velko.example:8443/u/marisol",      // another port
      "https://user@velko.example/u/marisol",      // credentials
      "https://velko.example.evil/u/marisol",      // a longer host
      "https://velko.example/settings",            // not a shared screen
      "https://velko.example/u/",                  // no id
      "https://velko.example/u/a/b",               // more than an id
      "https://velko.example/u/..",                // a dot segment
      "https://velko.example/u/%zz",               // a broken escape
      "https://velko.example/u/%4",                // a short escape
      "https://velko.example/u/x?next=https://x",  // a query
      "https://velko.example/albums/spotify/1",
      "velko-music://evil.example/u/marisol",  // a host in the app scheme
      "velko-music:/inbox/cnv_1",
      "velko://localhost/u/marisol",  // the asset scheme
      "javascript:alert(1)",
      "file:///etc/passwd",
      "/u/marisol",  // not a link
      "",
      "u/marisol",
  };
  for (const char* link : refused) EXPECT_FALSE(screen_of_link(link, kWeb)) << link;
  EXPECT_FALSE(screen_of_link(std::string_view("https://velko.example/u/a\0b", 27), kWeb));
}

TEST(AppLink, AWebOriginOnAPortIsMatchedExactly) {
  EXPECT_EQ(screen_of_link("http://127.0.0.1:8787/u/demo", "http://127.0.0.1:8787").value_or(""), "/u/demo");
  EXPECT_FALSE(screen_of_link("http://127.0.0.1/u/demo", "http://127.0.0.1:8787"));
}

}  // namespace
}  // namespace velko
