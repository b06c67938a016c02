// The asset path resolver: any request path resolves to a key of the table (index.html at
// worst), every key it looks up is a rooted, valid UTF-8 path, and it never looks up more
// than its four candidates.
#include <glib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/asset_resolver.hpp"
#include "core/percent_decode.hpp"
#include "fuzz_check.hpp"

namespace {

constexpr std::array<std::string_view, 5> kTable = {"/index.html", "/assets/index-nH479sfp.css",
                                                    "/brand/logo.png", "/library.html", "/docs/index.html"};

bool in_table(std::string_view key) { return std::find(kTable.begin(), kTable.end(), key) != kTable.end(); }

// U+0000 is a valid character, which GLib's validator refuses, so it is set aside first.
bool is_utf8(std::string_view text) {
  std::string copy(text);
  std::replace(copy.begin(), copy.end(), '\0', ' ');
  return g_utf8_validate(copy.data(), static_cast<gssize>(copy.size()), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using velko::fuzz::require;
  std::string_view path(reinterpret_cast<const char*>(data), size);
  velko::AssetResolution r = velko::resolve_asset_path(path, in_table);
  require(r.key.has_value(), "a table with index.html always answers");
  require(in_table(*r.key), "the answer is a key of the table");
  require(r.misses.size() <= 3, "at most the three candidates before index.html miss");
  for (const auto& miss : r.misses) {
    require(!miss.empty() && miss.front() == '/', "looked-up keys are rooted");
    require(is_utf8(miss), "looked-up keys are valid UTF-8");
    require(!in_table(miss), "a miss is not in the table");
  }
  require(is_utf8(velko::percent_decode_utf8_lossy(path)), "lossy decoding always gives valid UTF-8");
  return 0;
}
