#pragma once
// The native client's cookie file: location, permissions and recovery from a damaged file.
#include <string>
#include <string_view>

namespace velko {

inline constexpr std::string_view kCookieFileName = ".cookies";
inline constexpr std::string_view kCorruptCookieSuffix = ".corrupt";

// <cache_dir>/<bundle_id>/.cookies
std::string cookie_file_path(std::string_view cache_dir, std::string_view bundle_id);

// True when `content` is a readable cookie file: text without NUL bytes whose every
// non-empty line is a comment or a tab-separated cookie line with seven fields and a
// numeric expiry (a "#HttpOnly_" prefix marks an HttpOnly cookie line).
bool cookie_text_is_well_formed(std::string_view content);

enum class CookieFileState { Created, Existing, ReplacedCorrupt };

struct CookieFilePreparation {
  CookieFileState state;
  std::string error;  // empty on success
};

// Makes sure the directory (0700) and the file (0600) exist. A damaged file is moved
// aside to "<path>.corrupt" (kept for inspection) and an empty file takes its place,
// so the jar reads as empty.
CookieFilePreparation prepare_cookie_file(const std::string& path);

}  // namespace velko
