/*
 * Decides whether a request header or method from the page must be refused. A header name is
 * compared with a list of exact names, then with two prefixes. The method-override names come
 * last, and only for them does the value matter: it is split at commas and each part goes through
 * the same method check that callers use directly. Comparisons ignore ASCII case and allocate
 * nothing.
 */
#include "core/forbidden_headers.hpp"

#include <algorithm>
#include <array>

namespace velko {
namespace {

constexpr std::array<std::string_view, 22> kForbiddenNames = {
    "accept-charset",
    "accept-encoding",
    "access-control-request-headers",
    "access-control-request-method",
    "access-control-request-private-network",
    "connection",
    "content-length",
    "cookie",
    "cookie2",
    "date",
    "dnt",
    "expect",
    "host",
    "keep-alive",
    "origin",
    "referer",
    "set-cookie",
    "te",
    "trailer",
    "transfer-encoding",
    "upgrade",
    "via",
};
// The hyphen belongs to the prefix, so "Sec-Fetch-Mode" matches but "Secret" does not.
constexpr std::array<std::string_view, 2> kForbiddenPrefixes = {"proxy-", "sec-"};
constexpr std::array<std::string_view, 3> kMethodOverrideNames = {"x-http-method", "x-http-method-override",
                                                                  "x-method-override"};
constexpr std::array<std::string_view, 3> kForbiddenMethods = {"connect", "trace", "track"};

// Changes ASCII letters only, so the result does not depend on the process locale.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool iequals(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

// The size test comes first, so a name shorter than the prefix is never compared.
bool istarts_with(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && iequals(text.substr(0, prefix.size()), prefix);
}

template <std::size_t N>
bool is_one_of(std::string_view text, const std::array<std::string_view, N>& names) {
  return std::any_of(names.begin(), names.end(), [&](std::string_view n) { return iequals(text, n); });
}

std::string_view trim_http_whitespace(std::string_view text) {
  constexpr std::string_view kWhitespace = " \t";
  auto first = text.find_first_not_of(kWhitespace);
  // Text of nothing but blanks becomes an empty view, which matches no method.
  if (first == std::string_view::npos) return {};
  auto last = text.find_last_not_of(kWhitespace);
  return text.substr(first, last - first + 1);
}

// The value is a comma-separated list of methods.
bool lists_a_forbidden_method(std::string_view value) {
  while (true) {
    auto comma = value.find(',');
    // Without a comma, substr(0, npos) takes all that remains. For "GET, trace" the first pass
    // tests "GET", the second trims " trace" to "trace" and returns true.
    if (is_forbidden_method(trim_http_whitespace(value.substr(0, comma)))) return true;
    if (comma == std::string_view::npos) return false;
    // After a trailing comma the value is empty; one more pass tests that empty item and ends the
    // loop.
    value.remove_prefix(comma + 1);
  }
}

}  // namespace

bool is_forbidden_method(std::string_view method) { return is_one_of(method, kForbiddenMethods); }

bool is_forbidden_request_header(std::string_view name, std::string_view value) {
  if (is_one_of(name, kForbiddenNames)) return true;
  for (auto prefix : kForbiddenPrefixes) {
    if (istarts_with(name, prefix)) return true;
  }
  // "X-HTTP-Method: PUT" is therefore allowed, while the same header with "PUT, TRACE" is refused.
  return is_one_of(name, kMethodOverrideNames) && lists_a_forbidden_method(value);
}

}  // namespace velko
