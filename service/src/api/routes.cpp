// The route table: every area with the dependencies it uses, and nothing else.
#include "api/app.hpp"
#include "api/apple_handlers.hpp"
#include "api/catalog_mark_handlers.hpp"
#include "api/comment_handlers.hpp"
#include "api/dev_handlers.hpp"
#include "api/discover_handlers.hpp"
#include "api/library_handlers.hpp"
#include "api/me_handlers.hpp"
#include "api/messaging_handlers.hpp"
#include "api/password_handlers.hpp"
#include "api/playlist_handlers.hpp"
#include "api/post_handlers.hpp"
#include "api/profile_handlers.hpp"
#include "api/profile_music_handlers.hpp"
#include "api/report_handlers.hpp"
#include "api/search_handlers.hpp"
#include "api/session_handlers.hpp"
#include "api/signup_handlers.hpp"
#include "api/track_handlers.hpp"
#include "api/trending_handlers.hpp"
#include "api/verify_handlers.hpp"
#include "media/media_handlers.hpp"
#include "seed.hpp"

namespace velko {

// Each area is a temporary filled by position, so the values must stand in the field order of its
// struct. The area is gone once its add call returns, so a handler has to keep a copy of it. The
// references inside it point at objects used when requests arrive, so those must outlive the
// returned routes.
Routes App::buildRoutes() {
  Routes routes;
  // Log-in uses the password cost to pick the decoy hash for unknown emails. Sign-up gets the same
  // setting; with different costs, known and unknown emails could take different times to check.
  addSessionRoutes(routes, {users, loginThrottle_, sessionCookies_, settings_.passwordCost, clock_});
  addSignupRoutes(routes, {db_, users, sessionCookies_, uploadTickets_, settings_.passwordCost, clock_});
  addVerifyRoutes(routes, {db_, users, emailCodes, codeLimits_, mail_, codeKey_, clock_});
  addPasswordRoutes(routes, {db_, users, passwordResets, mail_, hosts_.publicOrigin(), clock_});
  addMeRoutes(routes, {db_, users, uploads, uploadTickets_, sessionCookies_, hub_, clock_, profileViews_});
  addReportRoutes(routes, {reports, clock_});
  addTrackRoutes(routes, {catalog, trackActivity, users, trackViews_, clock_, {users, social}});
  addLibraryRoutes(
      routes,
      {trackActivity, catalogMarks, catalog, externalCatalog, trackViews_, appleViews_, {users, social}});
  addPlaylistRoutes(
      routes, {db_, playlists, catalog, users, uploads, uploadTickets_, playlistViews_, clock_, social});
  addAppleRoutes(routes, {externalCatalog, catalogMarks, appleViews_, {db_, externalCatalog, blobs_}});
  addAppleSearchRoutes(routes, {externalCatalog, appleViews_});
  addCatalogMarkRoutes(routes, {externalCatalog, catalogMarks, clock_});
  addTrendingRoutes(routes, {catalogTrending, externalCatalog, appleViews_, clock_});
  addSearchRoutes(routes, {users, catalog, externalCatalog, playlists, searchBadges, trackViews_, appleViews_,
                           playlistViews_});
  addDiscoverRoutes(routes, {catalog, playlists, users, trackViews_, playlistViews_, clock_});
  // The callback holds a bare pointer to this App, so the App must neither move nor be destroyed
  // while the routes can still be called.
  addDevRoutes(routes, {outbox, posts, users, hub_, settings_.dev, clock_,
                        [this](int count) { return seedBenchListeners(*this, count); }});
  addMediaRoutes(routes, {blobs_});
  addUploadRoutes(routes, {uploads, blobs_, signer_, clock_});
  // This call and the next fill the same PostArea type, so a field added there needs a value in
  // both.
  addPostRoutes(routes, {posts, users, postViews_, clock_});
  addFeedRoutes(routes, {posts, users, postViews_, clock_});
  addCommentRoutes(routes, {comments, catalog, posts, commentViews_, clock_});
  addPostCommentRoutes(routes, {comments, catalog, posts, commentViews_, clock_});
  // The database comes along with the repositories because follow, unfollow and block open a
  // transaction on it around their writes.
  addProfileRoutes(routes, {db_, users, social, profileViews_, clock_});
  addConnectionRoutes(routes, {db_, users, social, profileViews_, clock_});
  // The inner pair becomes the ProfileLookup, built from the same two repositories that
  // SocialArea::lookup() hands out.
  addProfileMusicRoutes(routes, {catalog, externalCatalog, catalogMarks, {users, social}});
  // Conversations and messages share one area, so both work on the same repositories and hub.
  const MessagingArea messaging{db_,  conversations,   messages, users,  socialGraph_,
                                hub_, messagingViews_, clock_,   catalog};
  addConversationRoutes(routes, messaging);
  addMessageRoutes(routes, messaging);
  return routes;
}

}  // namespace velko
