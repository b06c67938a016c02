#pragma once
// Connections waiting for their next request. Under pressure the server closes those that have
// waited longer than the short idle time, however long they were first allowed to wait.
// Used from the network thread only.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace velko::net {

class IdleConnections {
 public:
  using Id = std::uint64_t;
  using Clock = std::chrono::steady_clock;

  Id add(std::function<void()> close) {
    const auto id = next_++;
    entries_.emplace(id, Entry{Clock::now(), std::move(close)});
    return id;
  }

  void remove(Id id) { entries_.erase(id); }

  // Closes every connection idle since before `before`.
  void closeIdleSince(Clock::time_point before) {
    std::vector<std::function<void()>> closing;
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (it->second.since < before) {
        closing.push_back(std::move(it->second.close));
        it = entries_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& close : closing) close();
  }

  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Clock::time_point since;
    std::function<void()> close;
  };
  std::map<Id, Entry> entries_;
  Id next_ = 1;
};

}  // namespace velko::net
