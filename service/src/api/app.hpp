#pragma once
// The service as a function from request to response, and the one place that wires it: it owns
// the repositories and services, and gives each area of routes only what that area uses.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "api/apple_records.hpp"
#include "api/call.hpp"
#include "api/catalog_records.hpp"
#include "api/comment_records.hpp"
#include "api/host_rules.hpp"
#include "api/idempotent_replies.hpp"
#include "api/mail.hpp"
#include "api/messaging_records.hpp"
#include "api/playlist_records.hpp"
#include "api/post_records.hpp"
#include "api/profile_records.hpp"
#include "api/session_cookies.hpp"
#include "api/upload_tickets.hpp"
#include "api/work_runner.hpp"
#include "auth/code_limits.hpp"
#include "auth/login_throttle.hpp"
#include "auth/upload_signer.hpp"
#include "core/settings.hpp"
#include "core/time_format.hpp"
#include "db/sqlite.hpp"
#include "media/blob_store.hpp"
#include "messaging/social_graph.hpp"
#include "realtime/hub.hpp"
#include "repo/attempt_repo.hpp"
#include "repo/catalog_mark_repo.hpp"
#include "repo/catalog_repo.hpp"
#include "repo/catalog_trending_repo.hpp"
#include "repo/comment_repo.hpp"
#include "repo/conversation_repo.hpp"
#include "repo/email_code_repo.hpp"
#include "repo/external_catalog_repo.hpp"
#include "repo/idempotency_repo.hpp"
#include "repo/message_repo.hpp"
#include "repo/outbox_repo.hpp"
#include "repo/password_reset_repo.hpp"
#include "repo/playlist_repo.hpp"
#include "repo/post_repo.hpp"
#include "repo/report_repo.hpp"
#include "repo/search_badge_repo.hpp"
#include "repo/session_repo.hpp"
#include "repo/social_repo.hpp"
#include "repo/track_activity_repo.hpp"
#include "repo/upload_repo.hpp"
#include "repo/user_repo.hpp"

namespace velko {

using LogSink = std::function<void(const std::string&)>;

class App {
 public:
  using Done = std::function<void(Response)>;

  // The settings are fixed from here on.
  App(Settings settings, db::Database& db, BlobStore& blobs, Clock clock, LogSink log);
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Answers a request. `done` gets the reply, at once or, when a handler defers slow work to
  // `runner`, later on the thread that runs the runner's continuations.
  void handle(const Request& request, WorkRunner& runner, Done done);
  // The same with deferred work done in place.
  Response handle(const Request& request);

  const Settings& settings() const { return settings_; }
  std::int64_t now() const { return clock_(); }
  void log(const std::string& line) const;

  db::Database& db() { return db_; }
  BlobStore& blobs() { return blobs_; }
  RealtimeHub& hub() { return hub_; }
  const HostRules& hosts() const { return hosts_; }

  // The repositories, for the seed data, start-up and tests; handlers get theirs through their area.
  UserRepo users;
  SessionRepo sessions;
  AttemptRepo attempts;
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
  PostRepo posts;
  CommentRepo comments;
  SocialRepo social;
  ConversationRepo conversations;
  MessageRepo messages;
  IdempotencyRepo idempotency;

  // Follows and blocks as messaging sees them; replaceable (tests give their own).
  SocialGraph& socialGraph() { return socialGraph_; }
  void setSocialGraph(std::unique_ptr<SocialGraph> graph) { socialGraph_.replace(std::move(graph)); }

  // The signed-in user for a request's session cookie, if the session is live.
  std::optional<UserRecord> userForRequest(const Request& request, std::string* tokenHash = nullptr);

 private:
  struct Exchange;

  Routes buildRoutes();
  Outcome begin(Exchange& exchange);
  Response fallback(const Request& request, const Lookup<RouteEntry>& lookup) const;
  // Runs one step of an exchange and turns what it raises into error replies.
  template <class Step>
  Outcome settle(Exchange& exchange, Step step);

  Settings settings_;
  db::Database& db_;
  BlobStore& blobs_;
  Clock clock_;
  LogSink log_;
  RealtimeHub hub_;
  HostRules hosts_;
  IdempotentReplies idempotent_;
  UploadSigner signer_;
  std::string codeKey_;
  Mailer mail_;
  SessionCookies sessionCookies_;
  LoginThrottle loginThrottle_;
  CodeLimits codeLimits_;
  UploadTickets uploadTickets_;
  records::TrackViews trackViews_;
  records::AppleViews appleViews_;
  records::PlaylistViews playlistViews_;
  records::PostViews postViews_;
  records::CommentViews commentViews_;
  records::ProfileViews profileViews_;
  ReplaceableSocialGraph socialGraph_;
  records::MessagingViews messagingViews_;
  Routes routes_;
};

}  // namespace velko
