/*
 * Looks entries up by binary search, which is correct only while they are sorted by key.
 */
#include "core/asset_table.hpp"

#include <algorithm>

namespace velko {

const AssetEntry* AssetTable::find(std::string_view key) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                             [](const AssetEntry& e, std::string_view k) { return e.key < k; });
  // The search stops at the first key not below the wanted one, which may be another key.
  if (it == entries_.end() || it->key != key) return nullptr;
  return &*it;
}

}  // namespace velko
