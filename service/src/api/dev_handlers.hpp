#pragma once
#include <functional>

#include "api/call.hpp"
#include "core/time_format.hpp"
#include "realtime/hub.hpp"
#include "repo/outbox_repo.hpp"
#include "repo/post_repo.hpp"
#include "repo/user_repo.hpp"

namespace velko {

struct DevArea {
  OutboxRepo& outbox;
  PostRepo& posts;
  UserRepo& users;
  const RealtimeHub& hub;
  bool enabled;  // the --dev setting
  Clock clock;
  // Makes the first `count` bench listeners that are missing; returns how many exist afterwards.
  std::function<int(int)> addBenchListeners;
};

// GET /dev/outbox?to=EMAIL: the mail this service would have sent, for loopback peers.
// POST /dev/posts {caption?}: a picture post by the signed-in listener, for loopback peers. The
// interface never creates posts, so journeys that act on a listener's own post make it here.
// GET /dev/sockets?username=NAME: how many realtime connections the listener holds open, for
// loopback peers; reconnection checks count them to see that a window keeps exactly one.
// POST /dev/bench-listeners {count}: verified listeners bench.0001@velko.local … with the demo
// password, for loopback peers, so that load benchmarks sign many listeners in through the real log-in.
void addDevRoutes(Routes& routes, const DevArea& area);

}  // namespace velko
