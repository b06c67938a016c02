#pragma once
// The built interface under the web root: existing files as they are, unknown paths
// without a file extension answered by index.html (the interface routes them itself).
#include <optional>
#include <string>

#include "core/http_types.hpp"

namespace velko {

enum class StaticKind { File, IndexFallback, NotFound };

struct StaticTarget {
  StaticKind kind = StaticKind::NotFound;
  std::string relativePath;  // inside the web root
};

// Pure decision from the URL path; `exists` tells whether a relative path is a regular file.
template <class Exists>
StaticTarget resolveStaticPath(const std::string& urlPath, Exists exists);

std::optional<Response> serveStaticFile(const std::string& webRoot, const Request& request);

// Non-template core of resolveStaticPath: the cleaned relative path, or none when the path is hostile.
std::optional<std::string> cleanStaticPath(const std::string& urlPath);

template <class Exists>
StaticTarget resolveStaticPath(const std::string& urlPath, Exists exists) {
  auto relative = cleanStaticPath(urlPath);
  if (!relative) return {};
  if (relative->empty()) return {StaticKind::IndexFallback, "index.html"};
  if (exists(*relative)) return {StaticKind::File, *relative};
  const auto slash = relative->find_last_of('/');
  const auto last = slash == std::string::npos ? *relative : relative->substr(slash + 1);
  if (last.find('.') != std::string::npos) return {};
  return {StaticKind::IndexFallback, "index.html"};
}

}  // namespace velko
