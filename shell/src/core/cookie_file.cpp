/*
 * Gets the cookie file ready before a cookie jar uses it. The path is built from the cache
 * directory and bundle id, the directory is created, and existing content is checked line by line.
 * One malformed line condemns the whole file, which is then renamed, and the final open creates an
 * empty replacement. A well-formed file keeps its content, and only its mode is set again.
 */
#include "core/cookie_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace velko {
namespace {

constexpr std::string_view kHttpOnlyPrefix = "#HttpOnly_";

// Despite its name, tabs counts fields, so a line with six tab characters ends with tabs at 7.
bool is_cookie_line(std::string_view line) {
  // domain, subdomains flag, path, secure flag, expiry, name, value and, as the jar of
  // this HTTP stack writes it, an optional SameSite policy.
  int tabs = 0;
  std::size_t field_start = 0;
  std::string_view fields[8];
  // Running one step past the last character lets the end of the line close the final field, even
  // an empty one.
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == '\t') {
      // Must come before the store below, as a ninth field would be written past the array.
      if (tabs >= 8) return false;
      fields[tabs] = line.substr(field_start, i - field_start);
      ++tabs;
      field_start = i + 1;
    }
  }
  if (tabs != 7 && tabs != 8) return false;
  if (tabs == 8 && fields[7] != "None" && fields[7] != "Lax" && fields[7] != "Strict") return false;
  if (fields[0].empty() || fields[5].empty()) return false;  // domain, name
  std::string_view expiry = fields[4];
  if (expiry.empty()) return false;
  // One leading minus is allowed: "-1" passes, while "-" alone is refused.
  std::size_t start = expiry.front() == '-' ? 1 : 0;
  if (start == expiry.size()) return false;
  for (std::size_t i = start; i < expiry.size(); ++i) {
    if (expiry[i] < '0' || expiry[i] > '9') return false;
  }
  auto is_bool = [](std::string_view b) { return b == "TRUE" || b == "FALSE"; };
  return is_bool(fields[1]) && is_bool(fields[3]);
}

std::string errno_text(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

// bundle_id must be a relative path, because appending an absolute one replaces cache_dir.
std::string cookie_file_path(std::string_view cache_dir, std::string_view bundle_id) {
  std::filesystem::path p(cache_dir);
  p /= std::string(bundle_id);
  p /= std::string(kCookieFileName);
  return p.string();
}

bool cookie_text_is_well_formed(std::string_view content) {
  if (content.find('\0') != std::string_view::npos) return false;
  std::size_t pos = 0;
  // Empty content passes, and so does a final newline, which only yields one more empty line.
  // Without a final newline, pos ends at size + 1 and stops the loop.
  while (pos <= content.size()) {
    std::size_t end = content.find('\n', pos);
    if (end == std::string_view::npos) end = content.size();
    std::string_view line = content.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = end + 1;
    if (line.empty()) continue;
    // Has to be tested before the plain '#' case, or HttpOnly cookies would be skipped as comments
    // and never checked.
    if (line.starts_with(kHttpOnlyPrefix)) {
      if (!is_cookie_line(line.substr(kHttpOnlyPrefix.size()))) return false;
      continue;
    }
    if (line.front() == '#') continue;
    if (!is_cookie_line(line)) return false;
  }
  return true;
}

// Read state only when error is empty: a failed directory creation also reports Created.
CookieFilePreparation prepare_cookie_file(const std::string& path) {
  std::filesystem::path file(path);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec)
    return {CookieFileState::Created, "cannot create " + file.parent_path().string() + ": " + ec.message()};
  ::chmod(file.parent_path().c_str(), 0700);

  CookieFileState state = CookieFileState::Existing;
  if (std::filesystem::exists(file, ec)) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (!in.good() && !in.eof()) return {state, "cannot read " + path};
    if (!cookie_text_is_well_formed(buffer.str())) {
      std::string aside = path + std::string(kCorruptCookieSuffix);
      // rename replaces an earlier file of that name, so only the latest damaged copy is kept.
      if (::rename(path.c_str(), aside.c_str()) != 0) return {state, errno_text("cannot move aside")};
      ::chmod(aside.c_str(), 0600);
      state = CookieFileState::ReplacedCorrupt;
    }
  } else {
    state = CookieFileState::Created;
  }

  // There is no O_TRUNC, so an existing jar keeps its cookies.
  int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return {state, errno_text("cannot create cookie file")};
  // The mode given to open applies only to a newly created file and is reduced by the umask, so it
  // is set again here.
  int rc = ::fchmod(fd, 0600);
  ::close(fd);
  if (rc != 0) return {state, errno_text("cannot set cookie file mode")};
  return {state, ""};
}

}  // namespace velko
