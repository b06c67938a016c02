#pragma once
// What the interface's scheme answers for a body-channel address: the whole body as one stream,
// or a refusal with a status and its reason.
#include <gio/gio.h>

#include <cstdint>
#include <string>

#include "core/gobject_ptr.hpp"

namespace velko::bridge {

struct BodyAnswer {
  GObjectPtr<GInputStream> stream;  // set when the body is handed on
  std::uint64_t window_bytes = 0;   // how far the stream runs ahead of what the page has taken
  int status = 200;                 // 404 (unknown handle), 409 (already read) or 400 (bad address)
  std::string error;                // the reason, when there is no stream
};

}  // namespace velko::bridge
