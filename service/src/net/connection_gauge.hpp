#pragma once
// Live connections against their cap. Each connection holds a slot for its whole life, its
// WebSocket part included; at the cap no slot is given and the connection is turned away.
#include <atomic>
#include <cstddef>
#include <optional>

namespace velko::net {

class ConnectionGauge {
 public:
  class Slot {
   public:
    explicit Slot(ConnectionGauge& gauge) : gauge_(&gauge) {}
    Slot(Slot&& other) noexcept : gauge_(other.gauge_) { other.gauge_ = nullptr; }
    Slot& operator=(Slot&& other) noexcept {
      if (this != &other) {
        release();
        gauge_ = other.gauge_;
        other.gauge_ = nullptr;
      }
      return *this;
    }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot() { release(); }

   private:
    void release() {
      if (gauge_) gauge_->live_.fetch_sub(1);
      gauge_ = nullptr;
    }
    ConnectionGauge* gauge_;
  };

  explicit ConnectionGauge(std::size_t cap) : cap_(cap < 1 ? 1 : cap) {}

  // A slot, or none at the cap.
  std::optional<Slot> take() {
    auto live = live_.load();
    do {
      if (live >= cap_) return std::nullopt;
    } while (!live_.compare_exchange_weak(live, live + 1));
    return Slot(*this);
  }

  // At least half of the slots are taken: idle connections get less time.
  bool underPressure() const { return live_.load() * 2 >= cap_; }
  std::size_t cap() const { return cap_; }

 private:
  std::atomic<std::size_t> live_{0};
  std::size_t cap_;
};

}  // namespace velko::net
