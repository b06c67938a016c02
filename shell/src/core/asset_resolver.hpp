#pragma once
// Maps a request path of the interface's origin to an asset-table key.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velko {

struct AssetResolution {
  std::optional<std::string> key;   // table key ("/index.html"), none when even index.html is absent
  std::vector<std::string> misses;  // keys looked up without success, in order
};

// `exists` tells whether a key ("/x") is in the table.
AssetResolution resolve_asset_path(std::string_view request_path,
                                   const std::function<bool(std::string_view)>& exists);

}  // namespace velko
