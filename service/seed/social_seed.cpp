// The demo's social graph: a few more listeners (one private, one DJ) with bios, badges and
// profile songs from both catalogues, follows in both directions, and pending follow requests
// to the private listener. They share the demo password, so each can be signed in to.
#include "api/app.hpp"
#include "catalog/apple_catalogue.hpp"
#include "seed.hpp"

namespace velko {

namespace {
constexpr std::int64_t kSocialSeedAt = 1767312000000;  // 2026-01-02T00:00:00Z

struct SocialAccount {
  const char* id;
  const char* username;
  const char* displayName;
  const char* profileType;
  bool isPrivate;
  const char* bio;
  const char* location;
};

const SocialAccount kAccounts[] = {
    {"usr_lena", "lena", "Lena Park", "user", false, "Night bus playlists and <b>basement</b> shows.",
     "Leeds"},
    {"usr_quietivy", "quietivy", "Ivy", "user", true, "Private notes on loud records.", "Ghent"},
    {"usr_dj_mika", "djmika", "DJ Mika", "dj", false, "Warehouse sets, Sunday mornings.", "Rotterdam"},
};

// A directed edge: `from` follows, or asks to follow, `to`. A mutual follow needs two rows.
struct Edge {
  const char* from;
  const char* to;
};

const Edge kFollows[] = {
    {"usr_demo", "usr_second"},         {"usr_second", "usr_demo"},  {"usr_demo", "usr_lena"},
    {"usr_lena", "usr_demo"},           {"usr_dj_mika", "usr_demo"}, {"usr_demo", "usr_artist_marisol"},
    {"usr_lena", "usr_artist_marisol"}, {"usr_lena", "usr_dj_mika"},
};

const Edge kRequests[] = {{"usr_demo", "usr_quietivy"}, {"usr_second", "usr_quietivy"}};

struct Badges {
  const char* userId;
  std::vector<BadgeRow> rows;
};

// An account whose id or username is taken is left as it is. When another user holds the name, the
// seed account isn't made, and later steps pass over its id because byId finds nothing.
void seedAccount(App& app, const SocialAccount& account, const std::string& passwordHash) {
  if (app.users.byId(account.id) || app.users.usernameTaken(account.username)) return;
  UserRecord user;
  user.id = account.id;
  user.email = std::string(account.username) + "@velko.local";
  user.username = account.username;
  user.displayName = account.displayName;
  user.passwordHash = passwordHash;
  // Routes with Access::Verified answer 403 to a user without this.
  user.emailVerified = true;
  user.profileType = account.profileType;
  user.isPrivate = account.isPrivate;
  user.bio = account.bio;
  user.locationName = account.location;
  user.createdAt = kSocialSeedAt;
  app.users.insert(user);
}

// A profile song is set once; a listener's own pick is kept.
void setProfileSong(App& app, const std::string& userId, const std::string& songId) {
  auto user = app.users.byId(userId);
  if (!user || user->profileSongId) return;
  user->profileSongId = songId;
  app.users.updateProfile(*user);
}

// Reads the user afresh, since updateProfile takes the whole record: usr_demo gets its song first,
// and a copy from before that would lack it. An empty bio counts as unset.
void setBioOnce(App& app, const std::string& userId, const std::string& bio) {
  auto user = app.users.byId(userId);
  if (!user || !user->bio.empty()) return;
  user->bio = bio;
  app.users.updateProfile(*user);
}
}  // namespace

// The demo listener supplies the password hash for the new accounts, so without that user nothing
// is seeded and the result is 0. Accounts come first because edges, badges and profile songs go
// only to users that byId finds.
int seedSocialGraph(App& app) {
  const auto demo = app.users.byId("usr_demo");
  if (!demo) return 0;
  db::Transaction transaction(app.db());
  for (const auto& account : kAccounts) seedAccount(app, account, demo->passwordHash);

  int edges = 0;
  // Advances a millisecond per edge sent and runs on from follows into requests: with every user
  // present, follows take offsets 1 to 8 and requests start at 9.
  std::int64_t at = kSocialSeedAt;
  for (const auto& edge : kFollows)
    if (app.users.byId(edge.from) && app.users.byId(edge.to))
      edges += app.social.follow(edge.from, edge.to, ++at);
  // The isFollowing check keeps a request that has since become a follow from being made pending
  // again.
  for (const auto& edge : kRequests)
    if (app.users.byId(edge.from) && app.users.byId(edge.to) && !app.social.isFollowing(edge.from, edge.to))
      edges += app.social.request(edge.from, edge.to, ++at);

  const Badges badges[] = {
      {"usr_demo", {{"bdg_early", 0, "Early listener", "#1DB954"}, {"bdg_curator", 1, "Curator", "abc"}}},
      {"usr_lena", {{"bdg_gigs", 0, "100 gigs", "e85d5dff"}}},
      {"usr_dj_mika", {{"bdg_resident", 0, "Resident", "#962a72"}}},
      {"usr_artist_marisol", {{"bdg_verified", 0, "Verified artist", "#4fa3ff"}}},
  };
  // Written only for a user with no badges, so an existing set is kept whole.
  for (const auto& entry : badges)
    if (app.users.byId(entry.userId) && app.social.badges(entry.userId).empty())
      app.social.setBadges(entry.userId, entry.rows);

  setProfileSong(app, "usr_demo", "trk_low_tide");
  const auto& appleSongs = apple::standInCatalogue().songs;
  if (!appleSongs.empty()) {
    const auto appleSong = apple::songId(appleSongs.front().sourceId);
    if (app.externalCatalog.songById(appleSong)) setProfileSong(app, "usr_lena", appleSong);
  }
  setBioOnce(app, "usr_demo", "Finding the quiet records first.");
  setBioOnce(app, "usr_artist_marisol", "Songs about the sea, recorded by the sea.");
  transaction.commit();
  return edges;
}

}  // namespace velko
