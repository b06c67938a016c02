#pragma once
// A track owned by one listener, with two other listeners to comment on it.
#include "test_support.hpp"

namespace velko::test {

inline constexpr const char* kCommentTrack = "trk_comments";

struct CommentFixture {
  TestService service;
  Client owner{service};
  Client alice{service};
  Client bob{service};
  Client anonymous{service};
  std::string ownerId;
  std::string aliceId;
  std::string bobId;

  CommentFixture() {
    ownerId = owner.signUp("owner");
    aliceId = alice.signUp("alice");
    bobId = bob.signUp("bob");
    TrackRecord track;
    track.id = kCommentTrack;
    track.ownerId = ownerId;
    track.name = "Porch Sketch";
    track.createdAt = track.updatedAt = kStartMs;
    service.app().catalog.upsertTrack(track);
  }

  static std::string comments() {
    return std::string("/api/music/velko/songs/") + kCommentTrack + "/comments";
  }
  static std::string action(const std::string& id, const std::string& verb) {
    return "/api/music/velko/comments/" + id + "/" + verb;
  }

  // Posts a comment as the client and returns its id; the clock moves a second on, so that order is defined.
  std::string post(Client& client, const std::string& text, const Json& parent = nullptr,
                   const Json& replyTo = nullptr) {
    auto reply = client.post(
        comments() + "/create",
        Json{{"kind", "text"}, {"text", text}, {"parentCommentId", parent}, {"replyToCommentId", replyTo}});
    EXPECT_EQ(reply.status(), 201) << reply.response.body;
    service.advance(1000);
    return reply.result()["comment"]["id"].get<std::string>();
  }

  // The ids of a list reply, in order.
  static std::vector<std::string> ids(const Reply& reply) {
    std::vector<std::string> out;
    for (const auto& c : reply.result()["comments"]) out.push_back(c["id"]);
    return out;
  }
};

}  // namespace velko::test
