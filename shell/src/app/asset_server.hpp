#pragma once
// Answers the web view's requests for the interface's own origin from the asset table.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/asset_table.hpp"

namespace velko {

struct AssetResponse {
  int status = 200;  // 200, 404 (asset not found) or 500 (damaged entry)
  std::string content_type;
  std::vector<std::uint8_t> body;
  std::string key;    // the table key that answered
  std::string error;  // set when status != 200
};

using DebugLog = std::function<void(std::string_view)>;

AssetResponse serve_asset(const AssetTable& table, std::string_view request_path, const DebugLog& log);

}  // namespace velko
