#pragma once
#include "api/call.hpp"
#include "repo/outbox_repo.hpp"

namespace velko {

struct DevArea {
  OutboxRepo& outbox;
  bool enabled;  // the --dev setting
};

// GET /dev/outbox?to=EMAIL: the mail this service would have sent, for loopback peers.
void addDevRoutes(Routes& routes, const DevArea& area);

}  // namespace velko
