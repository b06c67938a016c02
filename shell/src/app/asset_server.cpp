/*
 * Answers a page request from the asset table: the resolver picks a key, the entry is
 * decompressed, and a missing or damaged asset becomes a 404 or 500 with a reason.
 */
#include "app/asset_server.hpp"

#include "core/asset_resolver.hpp"
#include "core/brotli_codec.hpp"
#include "core/content_type.hpp"
#include "core/messages.hpp"

namespace velko {

AssetResponse serve_asset(const AssetTable& table, std::string_view request_path, const DebugLog& log) {
  AssetResolution resolution =
      resolve_asset_path(request_path, [&](std::string_view key) { return table.find(key) != nullptr; });
  if (log) {
    for (const auto& miss : resolution.misses) log("asset not in table: " + miss);
  }
  AssetResponse response;
  if (!resolution.key) {
    response.status = 404;
    response.error = std::string(messages::kAssetNotFound) + ": " + std::string(request_path);
    return response;
  }
  // Not null, because the resolver returns only a key for which the lookup above succeeded.
  const AssetEntry* entry = table.find(*resolution.key);
  auto data = brotli_decompress(entry->compressed);
  if (!data) {
    response.status = 500;
    response.error = "damaged asset-table entry: " + *resolution.key;
    return response;
  }
  response.key = *resolution.key;
  // The type follows the key, not the request: /about may be answered by /about.html.
  response.content_type = std::string(content_type_for_path(*resolution.key));
  response.body = std::move(*data);
  return response;
}

}  // namespace velko
