#pragma once
// A response body handed on whole as one GInputStream (for the web view's own loader): reads go
// straight to libsoup's stream, a body that ends short of its declared length fails instead of
// ending, and the owner hears once when the body is over (ended, failed, cancelled or dropped).
#include <gio/gio.h>

#include <functional>
#include <optional>
#include <string>

#include "core/gobject_ptr.hpp"

namespace velko::net {

struct BodyStreamHooks {
  // Asked when the source ends; an error text turns the end into a failure.
  std::function<std::optional<std::string>()> check_end;
  // Called once, when the body is over for whatever reason.
  std::function<void()> on_over;
};

// `cancel` stops the source's reads (the owner cancels it to abort the body); a reader's own
// cancellable cancels it too. The new stream holds `source` and `cancel` until it is finalised.
GObjectPtr<GInputStream> make_body_input_stream(GInputStream* source, GCancellable* cancel,
                                                BodyStreamHooks hooks);

}  // namespace velko::net
