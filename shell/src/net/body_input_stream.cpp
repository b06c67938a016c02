#include "net/body_input_stream.hpp"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "core/messages.hpp"

namespace velko::net {
namespace {

// One read in flight or waiting for room: the task answers the reader, the link forwards the
// reader's cancel.
struct PendingRead {
  GObjectPtr<GTask> task;
  GObjectPtr<GCancellable> reader_cancel;
  gulong link = 0;
  void* buffer = nullptr;
  gsize count = 0;
  int priority = G_PRIORITY_DEFAULT;

  PendingRead() = default;
  PendingRead(const PendingRead&) = delete;
  PendingRead& operator=(const PendingRead&) = delete;
  // Runs before the members are released, so reader_cancel is still held here. The handler's data
  // is a borrowed pointer to the owner's cancellable and must not outlast the read.
  ~PendingRead() {
    if (link != 0) g_cancellable_disconnect(reader_cancel.get(), link);
  }
};

struct BodyState {
  GObjectPtr<GInputStream> source;
  GObjectPtr<GCancellable> cancel;
  gulong cancel_link = 0;
  std::shared_ptr<ReadWindow> window;
  BodyStreamHooks hooks;
  std::unique_ptr<PendingRead> waiting;  // a read that waits for the page to take bytes
  bool over = false;
  std::uint32_t idle_ms = 0;
  guint idle_timer = 0;  // runs while a read of the source is in flight
  bool stalled = false;

  void stop_idle_timer() {
    if (idle_timer != 0) g_source_remove(idle_timer);
    idle_timer = 0;
  }

  // The flag is set and the hook moved out before the call, so a hook that leads back here finds
  // nothing left to run.
  void finish() {
    if (over) return;
    over = true;
    auto on_over = std::move(hooks.on_over);
    if (on_over) on_over();
  }

  void report_waiting(bool now_waiting) {
    if (hooks.on_waiting) hooks.on_waiting(now_waiting);
  }
};

}  // namespace
}  // namespace velko::net

// GObject boilerplate: the C++ state lives in the instance's private block, built and destroyed
// by hand in init and finalize.
struct VelkoBodyInputStream {
  GInputStream parent;
};
struct VelkoBodyInputStreamClass {
  GInputStreamClass parent_class;
};

using VelkoBodyInputStreamPrivate = velko::net::BodyState;

G_DEFINE_TYPE_WITH_PRIVATE(VelkoBodyInputStream, velko_body_input_stream, G_TYPE_INPUT_STREAM)

namespace velko::net {
namespace {

BodyState& state_of(gpointer stream) {
  return *static_cast<BodyState*>(
      velko_body_input_stream_get_instance_private(reinterpret_cast<VelkoBodyInputStream*>(stream)));
}

void on_source_read(GObject* source, GAsyncResult* result, gpointer user_data) {
  std::unique_ptr<PendingRead> pending(static_cast<PendingRead*>(user_data));
  GTask* task = pending->task.get();
  BodyState& state = state_of(g_task_get_source_object(task));
  state.stop_idle_timer();
  GError* raw_error = nullptr;
  gssize count = g_input_stream_read_finish(G_INPUT_STREAM(source), result, &raw_error);
  if (count < 0) {
    state.finish();
    if (state.stalled) {
      g_error_free(raw_error);
      g_task_return_new_error(task, G_IO_ERROR, G_IO_ERROR_TIMED_OUT, "%s", messages::kBodyStalled.data());
      return;
    }
    g_task_return_error(task, raw_error);
    return;
  }
  if (count > 0) state.window->handed(static_cast<std::uint64_t>(count));
  if (count == 0) {
    auto failure = state.hooks.check_end ? state.hooks.check_end() : std::nullopt;
    state.finish();
    if (failure) {
      g_task_return_new_error(task, G_IO_ERROR, G_IO_ERROR_PARTIAL_INPUT, "%s", failure->c_str());
      return;
    }
  }
  g_task_return_int(task, count);
}

// The idle limit ran out with a read in flight: the body has stalled. The read's task holds the
// stream, and the timer goes when the read ends or the stream is finalised.
gboolean on_idle_limit(gpointer stream) {
  BodyState& state = state_of(stream);
  state.idle_timer = 0;
  state.stalled = true;
  g_cancellable_cancel(state.cancel.get());
  return G_SOURCE_REMOVE;
}

void start_source_read(GInputStream* stream, std::unique_ptr<PendingRead> pending) {
  BodyState& state = state_of(stream);
  gsize count = static_cast<gsize>(std::min<std::uint64_t>(pending->count, state.window->room()));
  if (state.idle_ms > 0) state.idle_timer = g_timeout_add(state.idle_ms, on_idle_limit, stream);
  PendingRead& read = *pending;
  g_input_stream_read_async(state.source.get(), read.buffer, count, read.priority, state.cancel.get(),
                            on_source_read, pending.release());
}

void go_on(GInputStream* stream) {
  BodyState& state = state_of(stream);
  if (!state.waiting) return;
  state.report_waiting(false);
  start_source_read(stream, std::move(state.waiting));
}

void wait_for_room(GInputStream* stream, std::unique_ptr<PendingRead> pending) {
  BodyState& state = state_of(stream);
  // One slot is enough, as GInputStream refuses a second operation while one is pending.
  state.waiting = std::move(pending);
  // The waiting read's task holds the stream, so the stream outlives the waiter.
  state.window->wait_for_room([stream] { go_on(stream); });
  state.report_waiting(true);
}

// A cancel (the owner's or the reader's) fails a read that waits for room. It is answered from
// the main loop, never inside the cancel's own handlers, which may not disconnect themselves.
gboolean fail_waiting_read(gpointer stream) {
  // Takes over the reference that on_cancelled added for this callback.
  GObjectPtr<GInputStream> held(G_INPUT_STREAM(stream));
  BodyState& state = state_of(stream);
  // Nothing is parked if room opened between the cancel and this call; the read then went to the
  // source with the cancelled cancellable and ends there.
  if (auto waiting = std::move(state.waiting)) {
    state.window->forget_waiter();
    state.finish();
    g_task_return_new_error(waiting->task.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED, "%s",
                            messages::kRequestCancelled.data());
  }
  return G_SOURCE_REMOVE;
}

// Only a parked read needs this. One already at the source was given the same cancellable and
// fails by itself.
void on_cancelled(GCancellable*, gpointer stream) {
  if (state_of(stream).waiting) g_idle_add(fail_waiting_read, g_object_ref(stream));
}

void read_async(GInputStream* stream, void* buffer, gsize count, int priority, GCancellable* reader_cancel,
                GAsyncReadyCallback callback, gpointer user_data) {
  BodyState& state = state_of(stream);
  auto pending = std::make_unique<PendingRead>();
  pending->task = adopt(g_task_new(stream, reader_cancel, callback, user_data));
  pending->buffer = buffer;
  pending->count = count;
  pending->priority = priority;
  if (state.over) {
    g_task_return_new_error(pending->task.get(), G_IO_ERROR, G_IO_ERROR_CLOSED, "the body is over");
    return;
  }
  if (reader_cancel) {
    pending->reader_cancel = retain(reader_cancel);
    pending->link = g_cancellable_connect(reader_cancel, G_CALLBACK(+[](GCancellable*, gpointer cancel) {
                                            g_cancellable_cancel(G_CANCELLABLE(cancel));
                                          }),
                                          state.cancel.get(), nullptr);
  }
  if (g_cancellable_is_cancelled(state.cancel.get())) {
    state.finish();
    g_task_return_new_error(pending->task.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED, "%s",
                            messages::kRequestCancelled.data());
    return;
  }
  if (state.window->room() == 0) {
    wait_for_room(stream, std::move(pending));
    return;
  }
  start_source_read(stream, std::move(pending));
}

gssize read_finish(GInputStream*, GAsyncResult* result, GError** error) {
  return g_task_propagate_int(G_TASK(result), error);
}

// Blocking reads are not offered: the body is read only from the main context.
gssize read_fn(GInputStream*, void*, gsize, GCancellable*, GError** error) {
  g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED, "the body is read asynchronously only");
  return -1;
}

// A body that is already over leaves the cancellable alone; otherwise the cancel also stops a
// source read in flight.
gboolean close_fn(GInputStream* stream, GCancellable*, GError**) {
  BodyState& state = state_of(stream);
  if (!state.over) g_cancellable_cancel(state.cancel.get());
  state.finish();
  return TRUE;
}

// Closing only cancels and lets go, so it is done at once on the caller's context.
void close_async(GInputStream* stream, int, GCancellable* cancellable, GAsyncReadyCallback callback,
                 gpointer user_data) {
  close_fn(stream, cancellable, nullptr);
  GObjectPtr<GTask> task(g_task_new(stream, cancellable, callback, user_data));
  g_task_return_boolean(task.get(), TRUE);
}

gboolean close_finish(GInputStream*, GAsyncResult* result, GError** error) {
  return g_task_propagate_boolean(G_TASK(result), error);
}

void finalize(GObject* object) {
  BodyState& state = state_of(object);
  state.stop_idle_timer();
  if (state.cancel_link != 0) g_cancellable_disconnect(state.cancel.get(), state.cancel_link);
  if (state.window) state.window->forget_waiter();
  if (!state.over) g_cancellable_cancel(state.cancel.get());
  state.finish();
  state.~BodyState();
  G_OBJECT_CLASS(velko_body_input_stream_parent_class)->finalize(object);
}

}  // namespace
}  // namespace velko::net

static void velko_body_input_stream_init(VelkoBodyInputStream* self) {
  // GObject supplies only zeroed memory, so the C++ members need their constructors run in place.
  new (velko_body_input_stream_get_instance_private(self)) velko::net::BodyState();
}

static void velko_body_input_stream_class_init(VelkoBodyInputStreamClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = velko::net::finalize;
  auto* stream = G_INPUT_STREAM_CLASS(klass);
  stream->read_fn = velko::net::read_fn;
  stream->read_async = velko::net::read_async;
  stream->read_finish = velko::net::read_finish;
  stream->close_fn = velko::net::close_fn;
  stream->close_async = velko::net::close_async;
  stream->close_finish = velko::net::close_finish;
}

namespace velko::net {

GObjectPtr<GInputStream> make_body_input_stream(GInputStream* source, GCancellable* cancel,
                                                std::shared_ptr<ReadWindow> window, BodyStreamHooks hooks,
                                                std::uint32_t idle_ms) {
  GObjectPtr<GInputStream> stream(G_INPUT_STREAM(g_object_new(velko_body_input_stream_get_type(), nullptr)));
  BodyState& state = state_of(stream.get());
  state.source = retain(source);
  state.cancel = retain(cancel);
  state.window = std::move(window);
  state.hooks = std::move(hooks);
  state.idle_ms = idle_ms;
  // Not held: the stream disconnects in finalize, before it goes.
  state.cancel_link = g_cancellable_connect(cancel, G_CALLBACK(on_cancelled), stream.get(), nullptr);
  return stream;
}

}  // namespace velko::net
