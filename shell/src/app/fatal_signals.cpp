#include "app/fatal_signals.hpp"

#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdio>

namespace velko {
namespace {

constexpr std::array kFatalSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kMaxFrames = 64;
// Room for the handler when the fault is a stack overflow.
constexpr std::size_t kAltStackBytes = 64 * 1024;
alignas(16) char alt_stack[kAltStackBytes];

void write_all(const char* text, std::size_t size) {
  while (size > 0) {
    ssize_t written = ::write(STDERR_FILENO, text, size);
    if (written <= 0) return;
    text += written;
    size -= static_cast<std::size_t>(written);
  }
}

// Only async-signal-safe calls from here on, apart from backtrace(), whose library was loaded at
// install time so that it allocates nothing now.
void on_fatal_signal(int signal, siginfo_t* info, void*) {
  // The engine installs fault handlers of its own that pass foreign faults on to this one, so the
  // default action is put back by hand: whoever called, the fault now ends the process.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(signal, &fallback, nullptr);
  static volatile sig_atomic_t reported = 0;
  if (reported) return;
  reported = 1;
  char line[160];
  int size = std::snprintf(line, sizeof line, "velko-music: fatal signal %d at address %p; stack:\n", signal,
                           info ? info->si_addr : nullptr);
  if (size > 0) write_all(line, static_cast<std::size_t>(size) < sizeof line ? size : sizeof line - 1);
  void* frames[kMaxFrames];
  int count = ::backtrace(frames, kMaxFrames);
  ::backtrace_symbols_fd(frames, count, STDERR_FILENO);
  // Pending until this handler returns; a fault of the code itself also recurs at once.
  ::raise(signal);
}

}  // namespace

void report_fatal_signals() {
  void* warm_up[1];
  ::backtrace(warm_up, 1);
  stack_t stack{};
  stack.ss_sp = alt_stack;
  stack.ss_size = sizeof alt_stack;
  ::sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_sigaction = on_fatal_signal;
  action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int signal : kFatalSignals) ::sigaction(signal, &action, nullptr);
}

}  // namespace velko
