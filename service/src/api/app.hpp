#pragma once
// The service as a pure function from request to response: one route table, one handler
// signature, shared guards (cross-site rules, sign-in, verified email), envelope replies.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "auth/upload_signer.hpp"
#include "core/envelope.hpp"
#include "core/http_types.hpp"
#include "core/router.hpp"
#include "core/settings.hpp"
#include "core/time_format.hpp"
#include "db/sqlite.hpp"
#include "media/blob_store.hpp"
#include "messaging/social_graph.hpp"
#include "realtime/hub.hpp"
#include "repo/catalog_mark_repo.hpp"
#include "repo/catalog_repo.hpp"
#include "repo/catalog_trending_repo.hpp"
#include "repo/conversation_repo.hpp"
#include "repo/email_code_repo.hpp"
#include "repo/external_catalog_repo.hpp"
#include "repo/message_repo.hpp"
#include "repo/outbox_repo.hpp"
#include "repo/password_reset_repo.hpp"
#include "repo/playlist_repo.hpp"
#include "repo/report_repo.hpp"
#include "repo/search_badge_repo.hpp"
#include "repo/session_repo.hpp"
#include "repo/track_activity_repo.hpp"
#include "repo/upload_repo.hpp"
#include "repo/user_repo.hpp"

namespace velko {

class App;

enum class Access {
  Public,    // anybody
  SignedIn,  // a live session, verified or not
  Verified,  // a live session of an account whose email is verified
};

// Everything a handler sees.
struct Call {
  const Request& request;
  PathParams params;
  App& app;
  std::optional<UserRecord> user;  // set for SignedIn and Verified routes
  std::string sessionTokenHash;    // hash of the presented session token, when any
  std::vector<std::string> setCookies;

  // Scheme and host under which this service is reached (for absolute URLs in replies).
  std::string publicOrigin() const;
  const UserRecord& currentUser() const;
};

using Handler = std::function<Response(Call&)>;

struct RouteEntry {
  Access access = Access::Public;
  bool crossSiteChecks = true;  // non-GET requests must pass the cross-site rules
  Handler handler;
};

using Routes = RouteTable<RouteEntry>;
using LogSink = std::function<void(const std::string&)>;

class App {
 public:
  App(Settings settings, db::Database& db, BlobStore& blobs, Clock clock, LogSink log);

  Response handle(const Request& request);

  const Settings& settings() const { return settings_; }
  Settings& mutableSettings() { return settings_; }
  std::int64_t now() const { return clock_(); }
  void log(const std::string& line) const;

  db::Database& db() { return db_; }
  BlobStore& blobs() { return blobs_; }
  RealtimeHub& hub() { return hub_; }
  const UploadSigner& uploadSigner() const { return *signer_; }
  const std::string& codeKey() const { return codeKey_; }

  UserRepo users;
  SessionRepo sessions;
  LoginFailureRepo loginFailures;
  EmailCodeRepo emailCodes;
  PasswordResetRepo passwordResets;
  OutboxRepo outbox;
  UploadRepo uploads;
  ReportRepo reports;
  CatalogRepo catalog;
  TrackActivityRepo trackActivity;
  PlaylistRepo playlists;
  ExternalCatalogRepo externalCatalog;
  CatalogMarkRepo catalogMarks;
  CatalogTrendingRepo catalogTrending;
  SearchBadgeRepo searchBadges;
  ConversationRepo conversations;
  MessageRepo messages;

  // Follows and blocks as messaging sees them; replaceable (tests give their own).
  SocialGraph& socialGraph() { return *socialGraph_; }
  void setSocialGraph(std::unique_ptr<SocialGraph> graph) { socialGraph_ = std::move(graph); }

  // The signed-in user for a request's session cookie, if the session is live.
  std::optional<UserRecord> userForRequest(const Request& request, std::string* tokenHash = nullptr);
  std::string originFor(const Request& request) const;

 private:
  Response dispatch(const Request& request);
  Response fallback(const Request& request, const Lookup<RouteEntry>& lookup);

  Settings settings_;
  db::Database& db_;
  BlobStore& blobs_;
  Clock clock_;
  LogSink log_;
  RealtimeHub hub_;
  std::unique_ptr<SocialGraph> socialGraph_;
  std::unique_ptr<UploadSigner> signer_;
  std::string codeKey_;
  Routes routes_;
};

// Route registration, one function per area.
void addSessionRoutes(Routes& routes);
void addSignupRoutes(Routes& routes);
void addVerifyRoutes(Routes& routes);
void addPasswordRoutes(Routes& routes);
void addMeRoutes(Routes& routes);
void addReportRoutes(Routes& routes);
void addDevRoutes(Routes& routes);
void addMediaRoutes(Routes& routes);
void addUploadRoutes(Routes& routes);
void addTrackRoutes(Routes& routes);
void addLibraryRoutes(Routes& routes);
void addPlaylistRoutes(Routes& routes);
void addAppleRoutes(Routes& routes);
void addAppleSearchRoutes(Routes& routes);
void addCatalogMarkRoutes(Routes& routes);
void addTrendingRoutes(Routes& routes);
void addSearchRoutes(Routes& routes);
void addDiscoverRoutes(Routes& routes);
void addConversationRoutes(Routes& routes);
void addMessageRoutes(Routes& routes);
Routes buildRoutes();

}  // namespace velko
