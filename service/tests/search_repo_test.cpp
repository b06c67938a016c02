#include "discovery_support.hpp"

namespace velko::test {
namespace {

// Names matched by the Apple Music artist search (the other searches share the same rule).
std::vector<std::string> artistNames(DiscoveryFixture& f, const std::string& text) {
  std::vector<std::string> names;
  for (const auto& artist : f.service.app().externalCatalog.searchArtists(text, 50))
    names.push_back(artist.name);
  return names;
}

TEST(SearchMatching, MatchesByPrefixOrWordPrefixIgnoringCaseWithPrefixesFirst) {
  DiscoveryFixture f;
  struct Case {
    const char* text;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"copper", {"Copperline"}},
      {"COPPER", {"Copperline"}},
      {"harbour", {"The Harbour Choir"}},                      // a later word
      {"harbo", {"Harbor_Lights Trio", "The Harbour Choir"}},  // name prefix first
      {"arbour", {}},                                          // never inside a word
      {"the ", {"The Harbour Choir", "The Low Country", "The Paper Lanterns", "The Velvet Hours"}},
      {"zzz", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(artistNames(f, c.text), c.names) << c.text;
}

TEST(SearchMatching, WildcardsQuotesAndBackslashesInTheTextMatchLiterally) {
  DiscoveryFixture f;
  struct Case {
    const char* text;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"%", {}},  // no name starts with a percent sign
      {"100%", {"Wren 100%"}},
      {"10_%", {}},  // '_' is not "any character"
      {"harbor_", {"Harbor_Lights Trio"}},
      {"harbor%", {}},
      {"_", {}},
      {"\\", {}},
      {"' OR 1=1 --", {}},
      {"\"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(artistNames(f, c.text), c.names) << c.text;
}

TEST(SearchMatching, SongsAndAlbumsAlsoMatchByTheirArtist) {
  DiscoveryFixture f;
  auto& catalog = f.service.app().externalCatalog;
  std::vector<std::string> songs;
  for (const auto& song : catalog.searchSongs("copperline", 50)) songs.push_back(song.name);
  EXPECT_EQ(songs, (std::vector<std::string>{"Copper Field", "Wheat and Wire"}));
  std::vector<std::string> albums;
  for (const auto& album : catalog.searchAlbums("lantern", 50)) albums.push_back(album.name);
  // "Lantern Song" is a song, not an album: only the artist "The Paper Lanterns" brings albums.
  for (const auto& name : albums) EXPECT_NE(name, "Lantern Song");
  EXPECT_FALSE(albums.empty());
}

TEST(SearchMatching, PlaylistsAndProfilesFollowTheSameRule) {
  DiscoveryFixture f;
  auto& app = f.service.app();
  app.playlists.insert(
      PlaylistRecord{"pl_a", f.aliceId, "Late Night 50% Off", "", "public", std::nullopt, 1, 1});
  app.playlists.insert(PlaylistRecord{"pl_b", f.aliceId, "Night Shift", "", "private", std::nullopt, 2, 2});
  std::vector<std::string> playlists;
  for (const auto& p : app.playlists.searchPublic("night", std::nullopt, 10)) playlists.push_back(p.name);
  EXPECT_EQ(playlists, (std::vector<std::string>{"Late Night 50% Off"}));  // private ones never
  EXPECT_EQ(app.playlists.searchPublic("50%", std::nullopt, 10).size(), 1u);
  EXPECT_TRUE(app.playlists.searchPublic("5_%", std::nullopt, 10).empty());

  std::vector<std::string> users;
  for (const auto& u : app.users.search("ALI", std::nullopt, 10)) users.push_back(u.username);
  EXPECT_EQ(users, (std::vector<std::string>{"alice"}));
  EXPECT_TRUE(app.users.search("pending", std::nullopt, 10).empty());  // unverified accounts are not listed
}

}  // namespace
}  // namespace velko::test
