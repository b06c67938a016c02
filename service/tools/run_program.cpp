/*
 * Starts a child process with this process's environment and blocks until it ends, turning a
 * failed start or a bad exit into an exception. When there is input to feed, a pipe becomes the
 * child's standard input, and its ends are closed in a fixed order so that neither side waits for
 * the other forever.
 */
#include "run_program.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace velko::tools {

namespace {
// One end of a pipe, closed when it goes.
struct Descriptor {
  int fd = -1;
  ~Descriptor() { reset(); }
  void reset() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

struct FileActions {
  posix_spawn_file_actions_t value;
  FileActions() { posix_spawn_file_actions_init(&value); }
  ~FileActions() { posix_spawn_file_actions_destroy(&value); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
};

pid_t spawn(const std::string& program, const std::vector<std::string>& args,
            const posix_spawn_file_actions_t* actions) {
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers borrow the strings in `all`, which must stay unchanged until the spawn.
  for (auto& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn returns the error number itself and does not search PATH.
  if (const int error = posix_spawn(&pid, program.c_str(), actions, nullptr, argv.data(), environ);
      error != 0)
    throw ProgramFailed("could not start " + program + ": " + std::strerror(error));
  return pid;
}

void await(const std::string& program, pid_t pid) {
  int status = 0;
  // A signal can interrupt the wait, which is then simply repeated.
  while (waitpid(pid, &status, 0) != pid)
    if (errno != EINTR) throw ProgramFailed("lost " + program);
  // The message shows the raw wait status: on Linux, exit code 1 appears as 256.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw ProgramFailed(program + " failed (status " + std::to_string(status) + ")");
}
}  // namespace

void runProgram(const std::string& program, const std::vector<std::string>& args) {
  await(program, spawn(program, args, nullptr));
}

void runProgramFeeding(
    const std::string& program, const std::vector<std::string>& args,
    const std::function<void(const std::function<bool(const void*, std::size_t)>&)>& feed) {
  int ends[2];
  if (::pipe(ends) != 0) throw ProgramFailed(std::string("no pipe: ") + std::strerror(errno));
  Descriptor reading{ends[0]}, writing{ends[1]};
  FileActions actions;
  posix_spawn_file_actions_adddup2(&actions.value, reading.fd, 0);
  // A child holding its own copy of the writing end would never see its input end.
  posix_spawn_file_actions_addclose(&actions.value, writing.fd);
  const pid_t pid = spawn(program, args, &actions.value);
  // With this reading end still open, writing to a dead child would block on a full pipe instead
  // of failing.
  reading.reset();
  // A program that stops early must not take this one down with SIGPIPE: the write fails instead.
  ::signal(SIGPIPE, SIG_IGN);
  feed([&](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    // A write may take only part of the data, so the rest is sent again.
    while (size > 0) {
      const auto written = ::write(writing.fd, bytes, size);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;
      bytes += written;
      size -= static_cast<std::size_t>(written);
    }
    return true;
  });
  // Must come before the wait, since a child that reads to the end of its input exits only after
  // this.
  writing.reset();
  await(program, pid);
}

}  // namespace velko::tools
