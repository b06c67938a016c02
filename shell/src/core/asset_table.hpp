#pragma once
// A read-only map from interface path ("/index.html") to Brotli-compressed bytes.
#include <cstddef>
#include <span>
#include <string_view>

namespace velko {

struct AssetEntry {
  std::string_view key;
  std::span<const unsigned char> compressed;
};

class AssetTable {
 public:
  // Entries must be sorted by key (the generator emits them sorted).
  explicit AssetTable(std::span<const AssetEntry> entries) : entries_(entries) {}

  const AssetEntry* find(std::string_view key) const;
  std::size_t size() const { return entries_.size(); }
  std::span<const AssetEntry> entries() const { return entries_; }

 private:
  std::span<const AssetEntry> entries_;
};

// The table compiled into the executable (defined in the generated source).
std::span<const AssetEntry> embedded_asset_entries();

}  // namespace velko
