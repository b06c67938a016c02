#pragma once
// A response body handed on whole as one GInputStream (for the web view's own loader): reads go
// straight to libsoup's stream, a body that ends short of its declared length fails instead of
// ending, and the owner hears once when the body is over (ended, failed, cancelled or dropped).
//
// The web view's loader drains such a stream as fast as it can, whatever the page reads, so the
// stream hands on no more than a window ahead of what the page reports it has taken: a read past
// the window waits (and libsoup's stream, and the connection, wait with it) until the page
// catches up.
#include <gio/gio.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/gobject_ptr.hpp"
#include "core/read_window.hpp"

namespace velko::net {

struct BodyStreamHooks {
  // Asked when the source ends; an error text turns the end into a failure.
  std::function<std::optional<std::string>()> check_end;
  // Called once, when the body is over for whatever reason.
  std::function<void()> on_over;
  // Called with true when a read starts waiting for the page to take bytes, false when it goes on.
  std::function<void(bool waiting)> on_waiting;
};

// `cancel` stops the source's reads (the owner cancels it to abort the body), and fails a read
// that waits for room; a reader's own cancellable cancels it too. The new stream holds `source`,
// `cancel` and `window` until it is finalised; the owner reports what the page took to `window`.
// A read of the source that brings nothing for `idle_ms` (0: no limit) fails the body as
// stalled; time spent waiting for the page to take bytes does not count.
GObjectPtr<GInputStream> make_body_input_stream(GInputStream* source, GCancellable* cancel,
                                                std::shared_ptr<ReadWindow> window, BodyStreamHooks hooks,
                                                std::uint32_t idle_ms = 0);

}  // namespace velko::net
