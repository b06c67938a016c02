#pragma once
// Numbered handles for objects the page refers to by id. Ids start at 1 and are never
// reused. Tables that share one HandleCounter never hand out the same number.
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace velko {

class HandleCounter {
 public:
  std::uint64_t next() { return ++last_; }

 private:
  std::uint64_t last_ = 0;
};

template <typename T>
class HandleTable {
 public:
  HandleTable() : counter_(&own_counter_) {}
  explicit HandleTable(HandleCounter& shared) : counter_(&shared) {}
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  std::uint64_t insert(T value) {
    std::uint64_t id = counter_->next();
    items_.emplace(id, std::move(value));
    return id;
  }

  T* find(std::uint64_t id) {
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : &it->second;
  }

  std::optional<T> take(std::uint64_t id) {
    auto it = items_.find(id);
    if (it == items_.end()) return std::nullopt;
    T value = std::move(it->second);
    items_.erase(it);
    return value;
  }

  std::size_t size() const { return items_.size(); }

  // Removes every entry and hands each to `fn` (used when the page reloads).
  template <typename Fn>
  void drain(Fn&& fn) {
    auto items = std::move(items_);
    items_.clear();
    for (auto& [id, value] : items) fn(id, value);
  }

 private:
  HandleCounter own_counter_;
  HandleCounter* counter_;
  std::map<std::uint64_t, T> items_;
};

}  // namespace velko
