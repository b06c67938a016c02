#pragma once
// The Content-Security-Policy the interface is served with: scripts and styles only from its own
// origin, connections only to the native client's allow-list, media and pictures only from the
// media and upload origins (and blob:/data:), no plugins, no frames, no <base>.
#include <optional>
#include <string>
#include <vector>

#include "core/origin.hpp"

namespace velko {

struct ContentPolicyOrigins {
  std::vector<Origin> connect;  // the allow-list
  std::vector<Origin> media;    // where audio, video and pictures come from
};

// The origin written as a policy source ("http://host[:port]"); none when it is not an http or
// https origin whose host a policy can name (letters, digits, '-' and '.').
std::optional<std::string> policy_source(const Origin& origin);

// Origins without a policy source are left out, which only narrows the policy.
std::string content_security_policy(const ContentPolicyOrigins& origins);

}  // namespace velko
