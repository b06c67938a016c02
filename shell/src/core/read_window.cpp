/*
 * Advances the consumer's total and clears the stored waiter before calling it, so a new one
 * survives.
 */
#include "core/read_window.hpp"

#include <algorithm>
#include <utility>

namespace velko {

bool ReadWindow::taken(std::uint64_t total) {
  if (total <= taken_) return false;
  taken_ = std::min(total, handed_);
  if (!waiter_ || room() == 0) return false;
  auto wake = std::move(waiter_);
  waiter_ = nullptr;
  wake();  // may wait again
  return true;
}

}  // namespace velko
