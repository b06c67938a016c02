#pragma once
// A service with the demo catalogue, three listeners, and a way to publish posts for them.
#include "catalog_support.hpp"

namespace velko::test {

struct PostFixture : CatalogFixture {
  Client carol{service};
  std::string carolId;
  int published = 0;

  PostFixture() { carolId = carol.signUp("carol"); }

  // Publishes a post by the owner at the current clock, one millisecond after the last one.
  PostRecord publish(const std::string& ownerId, const std::string& kind = "image") {
    PostRecord post;
    post.id = "pst_t" + std::to_string(++published);
    post.ownerId = ownerId;
    post.kind = kind;
    post.caption = "caption " + std::to_string(published);
    post.createdAt = service.now();
    service.advance(1);
    service.app().posts.insert(post);
    return post;
  }

  void makePrivate(const std::string& userId) {
    auto user = service.app().users.byId(userId);
    user->isPrivate = true;
    service.app().users.updateProfile(*user);
  }
};

// The ids of a list of feed items or post records, in order.
inline std::vector<std::string> postIds(const Json& list, bool items) {
  std::vector<std::string> ids;
  for (const auto& entry : list) ids.push_back(items ? entry["post"]["id"] : entry["id"]);
  return ids;
}

}  // namespace velko::test
