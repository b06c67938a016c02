#pragma once
// Account field rules shared by sign-up, log-in and profile editing.
#include <optional>
#include <string>

namespace velko::rules {

inline constexpr std::size_t kUsernameMin = 3;
inline constexpr std::size_t kUsernameMax = 30;
inline constexpr std::size_t kPasswordMin = 8;
inline constexpr std::size_t kPasswordMax = 256;
inline constexpr std::size_t kEmailMax = 254;
inline constexpr std::size_t kDisplayNameMax = 20;
inline constexpr std::size_t kBioMax = 100;
inline constexpr std::size_t kLocationMax = 100;
inline constexpr std::size_t kHandleMax = 100;

// Without white space or invisible characters at either end (text::trimBlank): text that shows
// nothing trims to nothing.
std::string trim(const std::string& text);
std::string lower(const std::string& text);
// Trimmed and lower-cased.
std::string normaliseEmail(const std::string& email);

// Message of the first broken rule, or none.
std::optional<std::string> emailProblem(const std::string& normalisedEmail);
std::optional<std::string> passwordProblem(const std::string& password);
std::optional<std::string> usernameProblem(const std::string& normalisedUsername);

bool isProfileType(const std::string& value);
bool isMessagePolicy(const std::string& value);
// Number of Unicode code points of UTF-8 text (limits count characters, not bytes).
std::size_t characterCount(const std::string& utf8);

}  // namespace velko::rules
