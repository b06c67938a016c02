/*
 * Reports how a fallible call ended, as one object that can be returned directly or handed to a
 * callback when the work finishes later.
 */
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace velko::net {

// A value or an error message.
template <typename T>
struct Outcome {
  std::optional<T> value;
  std::string error;

  static Outcome ok(T v) { return {std::move(v), {}}; }
  static Outcome fail(std::string message) { return {std::nullopt, std::move(message)}; }
};

template <typename T>
using Completion = std::function<void(Outcome<T>)>;

}  // namespace velko::net
