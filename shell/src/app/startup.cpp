/*
 * Runs start-up in two stages: the context is built on a separate thread with a chosen stack size,
 * then the application runs on the calling thread. A failed stage writes one line to the error
 * stream and yields the fatal exit status.
 */
#include "app/startup.hpp"

#include <pthread.h>

#include <exception>
#include <optional>

#include "core/app_identity.hpp"
#include "core/messages.hpp"

namespace velko {

int run_startup(const ThreadRunner& run_on_thread, const StartupSteps& steps, std::ostream& err) {
  std::optional<AppContext> context;
  std::string context_error;
  // The runner returns only after the body has finished, so the locals captured by reference stay
  // alive and can be read afterwards without a lock.
  bool started = run_on_thread(kContextThreadStackBytes, [&] {
    // An exception leaving the thread's start function would end the process, so it is kept as
    // text for the caller to print.
    try {
      context.emplace(steps.build_context());
    } catch (const std::exception& e) {
      context_error = e.what();
    } catch (...) {
      context_error = "unknown error";
    }
  });
  if (!started) {
    err << messages::kThreadCreationFailed << '\n';
    return kFatalExitStatus;
  }
  if (!context) {
    err << messages::kContextCreationFailed << ": " << context_error << '\n';
    return kFatalExitStatus;
  }
  try {
    steps.run_application(*context);
  } catch (const std::exception& e) {
    err << messages::kRunFailed << ": " << e.what() << '\n';
    return kFatalExitStatus;
  }
  return 0;
}

namespace {
void* thread_main(void* arg) {
  (*static_cast<const std::function<void()>*>(arg))();
  return nullptr;
}
}  // namespace

bool run_on_sized_thread(std::size_t stack_bytes, const std::function<void()>& body) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  bool ok = pthread_attr_setstacksize(&attr, stack_bytes) == 0;
  pthread_t thread;
  ok = ok && pthread_create(&thread, &attr, thread_main, const_cast<std::function<void()>*>(&body)) == 0;
  pthread_attr_destroy(&attr);
  if (!ok) return false;
  // The thread holds only a pointer to the caller's function object, so it must end before this
  // returns.
  pthread_join(thread, nullptr);
  return true;
}

}  // namespace velko
