#pragma once
// Where deferred handler work runs: the network layer hands it to a small pool of worker
// threads and brings the continuation back to its own thread; tests and tools run it in place.
#include <functional>

namespace velko {

class WorkRunner {
 public:
  virtual ~WorkRunner() = default;
  // Runs `work` and then `then`; `then` runs on the thread that runs handlers. Returns false,
  // running neither, when too much work is already waiting.
  virtual bool run(std::function<void()> work, std::function<void()> then) = 0;
};

class InPlaceWorkRunner final : public WorkRunner {
 public:
  bool run(std::function<void()> work, std::function<void()> then) override {
    work();
    then();
    return true;
  }
};

}  // namespace velko
