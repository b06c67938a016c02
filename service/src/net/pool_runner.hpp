#pragma once
// Deferred handler work on a small pool of threads; each continuation is posted back to the
// network thread. A bounded number of jobs may wait; past it the runner refuses.
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <cstddef>

#include "api/work_runner.hpp"

namespace velko::net {

class PoolRunner final : public WorkRunner {
 public:
  PoolRunner(boost::asio::io_context& home, std::size_t threads, std::size_t queue)
      : home_(home), pool_(threads < 1 ? 1 : threads), queue_(queue) {}
  ~PoolRunner() override {
    pool_.stop();  // jobs still waiting are dropped with their connections
    pool_.join();
  }

  bool run(std::function<void()> work, std::function<void()> then) override {
    if (pending_.fetch_add(1) >= queue_) {
      pending_.fetch_sub(1);
      return false;
    }
    boost::asio::post(pool_, [this, work = std::move(work), then = std::move(then)]() mutable {
      work();
      pending_.fetch_sub(1);
      boost::asio::post(home_, std::move(then));
    });
    return true;
  }

 private:
  boost::asio::io_context& home_;
  boost::asio::thread_pool pool_;
  std::size_t queue_;
  std::atomic<std::size_t> pending_{0};
};

}  // namespace velko::net
