#pragma once
// A service with the demo catalogue in place, and signed-in listeners to act on it.
#include "media_seed.hpp"
#include "seed.hpp"
#include "test_support.hpp"

namespace velko::test {

struct CatalogFixture {
  TestService service;
  Client alice{service};
  Client bob{service};
  Client pending{service};
  Client anonymous{service};
  std::string aliceId;
  std::string bobId;

  CatalogFixture() {
    seedMedia(service.blobs());
    seedCatalog(service.app());
    aliceId = alice.signUp("alice");
    bobId = bob.signUp("bob");
    pending.signUp("pending", false);
  }
};

}  // namespace velko::test
