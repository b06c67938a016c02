/*
 * Checks and normalises account fields without keeping state or throwing. The problem functions
 * test their rules in a fixed order and return the message of the first one broken. They don't
 * normalise input themselves, so callers pass emails through normaliseEmail first and lower-case
 * usernames.
 */
#include "auth/validation.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/blank_text.hpp"

namespace velko::rules {

std::string trim(const std::string& value) { return text::trimBlank(value); }

std::string lower(const std::string& text) {
  std::string out = text;
  // Works byte by byte; the unsigned char parameter matters because tolower is undefined for
  // negative values other than EOF.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string normaliseEmail(const std::string& email) { return lower(trim(email)); }

std::optional<std::string> emailProblem(const std::string& email) {
  const auto at = email.find('@');
  const bool shaped = email.size() >= 5 && at != std::string::npos && at > 0 && at == email.rfind('@') &&
                      email.find('.', at) != std::string::npos && email.back() != '.';
  const bool clean = std::none_of(email.begin(), email.end(), [](unsigned char c) {
    return std::isspace(c) || std::iscntrl(c) || c == '<' || c == '>' || c == ',' || c == ';';
  });
  if (!shaped || !clean) return std::string("Enter a valid email address.");
  if (email.size() > kEmailMax) return std::string("That email address is too long.");
  return std::nullopt;
}

std::optional<std::string> passwordProblem(const std::string& password) {
  // Just A to Z count, so an accented capital doesn't satisfy the rule.
  const bool upper =
      std::any_of(password.begin(), password.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  const bool digit =
      std::any_of(password.begin(), password.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (password.size() < kPasswordMin || !upper || !digit)
    return std::string("Use at least 8 characters with one uppercase letter and one number.");
  if (password.size() > kPasswordMax) return std::string("That password is too long.");
  return std::nullopt;
}

// Capitals are refused, not converted: "Anna" fails where "anna" passes. Names that pass are pure
// ASCII, so their byte length equals their character count.
std::optional<std::string> usernameProblem(const std::string& name) {
  if (name.size() < kUsernameMin) return std::string("Username must be at least 3 characters");
  if (name.size() > kUsernameMax) return std::string("Username must be at most 30 characters");
  const bool allowed = std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
  });
  if (!allowed) return std::string("Use letters, numbers, underscores, and periods only");
  return std::nullopt;
}

bool isProfileType(const std::string& value) {
  // Compared as text with exact case, so "DJ" is not accepted.
  static const std::array<const char*, 4> types = {"user", "artist", "producer", "dj"};
  return std::find(types.begin(), types.end(), value) != types.end();
}

bool isMessagePolicy(const std::string& value) {
  static const std::array<const char*, 4> policies = {"all", "followers", "friends", "none"};
  return std::find(policies.begin(), policies.end(), value) != policies.end();
}

// Skips continuation bytes, which have the form 10xxxxxx: "é" is C3 A9 and counts as 1. It doesn't
// validate the encoding.
std::size_t characterCount(const std::string& utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace velko::rules
