/*
 * Tries up to four keys for a request path and returns the first that exists, recording the misses
 * before it. The root index comes last, so an unknown path still gets the start page.
 */
#include "core/asset_resolver.hpp"

#include "core/percent_decode.hpp"

namespace velko {
namespace {
constexpr std::string_view kIndex = "index.html";
}

AssetResolution resolve_asset_path(std::string_view request_path,
                                   const std::function<bool(std::string_view)>& exists) {
  std::string_view path = request_path;
  if (!path.empty() && path.back() == '/') path.remove_suffix(1);

  std::string decoded = percent_decode_utf8_lossy(path);
  if (!decoded.empty() && decoded.front() == '/') decoded.erase(0, 1);
  if (decoded.empty()) decoded = std::string(kIndex);

  // For "/about/" the keys are "/about", "/about.html", "/about/index.html" and "/index.html".
  const std::string candidates[] = {
      "/" + decoded,
      "/" + decoded + ".html",
      "/" + decoded + "/index.html",
      "/" + std::string(kIndex),
  };

  AssetResolution result;
  for (const auto& key : candidates) {
    if (exists(key)) {
      result.key = key;
      return result;
    }
    result.misses.push_back(key);
  }
  return result;
}

}  // namespace velko
