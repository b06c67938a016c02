#pragma once
#include "api/call.hpp"
#include "api/messaging_records.hpp"
#include "core/time_format.hpp"
#include "db/sqlite.hpp"
#include "messaging/social_graph.hpp"
#include "realtime/hub.hpp"
#include "repo/catalog_repo.hpp"
#include "repo/conversation_repo.hpp"
#include "repo/message_repo.hpp"
#include "repo/user_repo.hpp"

namespace velko {

struct MessagingArea {
  db::Database& db;
  ConversationRepo& conversations;
  MessageRepo& messages;
  UserRepo& users;
  SocialGraph& socialGraph;
  RealtimeHub& hub;
  const records::MessagingViews& views;
  Clock clock;
  CatalogRepo& catalog;
};

// The inbox, one conversation with a page of its messages, direct conversations, groups and the
// friends a new conversation is started with.
void addConversationRoutes(Routes& routes, const MessagingArea& area);
// Sending messages and moving read positions, each pushed to the members' open connections.
void addMessageRoutes(Routes& routes, const MessagingArea& area);

}  // namespace velko
