#pragma once
// The fake social graph installed on a test service, and a few messaging calls by name.
#include "fake_social_graph.hpp"
#include "test_support.hpp"

namespace velko::test {

// Installs a fake graph on the service and hands it back for the test to fill.
inline FakeSocialGraph& installFakeGraph(TestService& service) {
  auto graph = std::make_unique<FakeSocialGraph>();
  auto& ref = *graph;
  service.app().setSocialGraph(std::move(graph));
  return ref;
}

inline void setMessagePolicy(TestService& service, const std::string& userId, const std::string& policy,
                             bool groupInvites = true) {
  auto user = *service.app().users.byId(userId);
  user.allowMessagesFrom = policy;
  user.allowGroupInvites = groupInvites;
  service.app().users.updateProfile(user);
}

inline Reply ensureDirect(Client& client, const std::string& otherUserId) {
  return client.post("/api/messages/dm/ensure", Json{{"otherUserId", otherUserId}});
}

inline std::string directWith(Client& client, const std::string& otherUserId) {
  auto reply = ensureDirect(client, otherUserId);
  EXPECT_TRUE(reply.success()) << reply.response.body;
  return reply.success() ? reply.result()["conversationId"].get<std::string>() : "";
}

inline Reply sendText(Client& client, const std::string& conversationId, const std::string& text,
                      const std::string& clientId = "") {
  Json body{{"conversationId", conversationId}, {"kind", "text"}, {"text", text}};
  if (!clientId.empty()) body["clientId"] = clientId;
  return client.post("/api/messages/create", body);
}

}  // namespace velko::test
