#pragma once
// How the shell answers a bridge call. The page's postMessage only delivers the call; its answer
// comes back later as a call of the page's settle function with three plain arguments: the call's
// id, whether it succeeded, and the value as JSON text. The engine turns plain arguments into page
// values itself, so the shell never builds a script value of its own that could outlive the
// script context the engine made it for.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velko::bridge {

// The page-side receiver, installed by the interface's bridge module.
inline constexpr std::string_view kSettleFunction = "__velkoBridgeSettle";
// The body run in the page for each answer; `id`, `ok` and `payload` are its arguments.
inline constexpr std::string_view kSettleScript =
    "const settle = window.__velkoBridgeSettle; if (typeof settle === 'function') settle(id, ok === 1, "
    "payload);";

// Largest call id the page can hold exactly (2^53 - 1).
inline constexpr double kMaxCallId = 9007199254740991.0;

// A call id is a whole number from 1 to kMaxCallId.
std::optional<double> valid_call_id(double value);

// JSON text of a value; text that is not valid UTF-8 (a socket's bytes, a header) gets the
// replacement character instead of failing.
std::string answer_json(const nlohmann::json& value);

// JSON text of a body chunk: the bytes as one base64 string.
std::string answer_bytes(const std::vector<std::uint8_t>& bytes);

}  // namespace velko::bridge
