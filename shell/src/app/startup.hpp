#pragma once
// The start-up sequence and its three fatal paths (exit status 101, no window, no dialog).
#include <cstddef>
#include <functional>
#include <ostream>

#include "app/app_context.hpp"

namespace velko {

// Runs `body` on a new thread with the given stack size and waits for it.
// Returns false when the thread could not be created.
using ThreadRunner = std::function<bool(std::size_t stack_bytes, const std::function<void()>& body)>;

struct StartupSteps {
  std::function<AppContext()> build_context;         // throws on failure
  std::function<void(AppContext&)> run_application;  // throws on failure; returns when the loop ends
};

// Returns the process exit status.
int run_startup(const ThreadRunner& run_on_thread, const StartupSteps& steps, std::ostream& err);

// Runs `body` on a POSIX thread with `stack_bytes` of stack.
bool run_on_sized_thread(std::size_t stack_bytes, const std::function<void()>& body);

}  // namespace velko
