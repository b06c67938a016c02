#include "media/static_files.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/envelope.hpp"
#include "core/url.hpp"
#include "media/content_types.hpp"

namespace velko {

namespace fs = std::filesystem;

namespace {
// The web setting loads everything from the service's own origin: scripts and styles, the API and
// its realtime socket, media and pictures (plus blob:/data: for pictures chosen on the device).
constexpr const char* kInterfacePolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; "
    "img-src 'self' blob: data:; media-src 'self' blob: data:; font-src 'self' data:; object-src 'none'; "
    "frame-src 'none'; frame-ancestors 'none'; base-uri 'none'; form-action 'none'";
}  // namespace

std::optional<std::string> cleanStaticPath(const std::string& urlPath) {
  auto decoded = percentDecode(urlPath);
  if (!decoded || decoded->find('\0') != std::string::npos || decoded->find('\\') != std::string::npos)
    return std::nullopt;
  std::string relative;
  for (const auto& segment : splitPath(*decoded)) {
    if (segment == "." || segment == ".." || segment.front() == '.') return std::nullopt;
    if (!relative.empty()) relative.push_back('/');
    relative += segment;
  }
  return relative;
}

std::optional<Response> serveStaticFile(const std::string& webRoot, const Request& request) {
  std::error_code error;
  const auto root = fs::weakly_canonical(webRoot, error);
  if (error) return std::nullopt;
  const auto target = resolveStaticPath(request.path, [&](const std::string& relative) {
    std::error_code e;
    const auto full = fs::weakly_canonical(root / relative, e);
    if (e) return false;
    // Symbolic links must not lead outside the web root.
    const auto rel = full.lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..") return false;
    return fs::is_regular_file(full, e);
  });
  if (target.kind == StaticKind::NotFound) return std::nullopt;

  std::ifstream in(root / target.relativePath, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();

  Response response;
  response.body = bytes.str();
  response.setHeader("Content-Type", contentTypeFor(target.relativePath));
  response.setHeader("X-Content-Type-Options", "nosniff");
  response.setHeader("Content-Security-Policy", kInterfacePolicy);
  if (target.relativePath == "index.html")
    response.setHeader("Cache-Control", "no-cache");
  else if (target.relativePath.rfind("assets/", 0) == 0)
    response.setHeader("Cache-Control", "public, max-age=31536000, immutable");
  else
    response.setHeader("Cache-Control", "public, max-age=3600");
  return response;
}

}  // namespace velko
