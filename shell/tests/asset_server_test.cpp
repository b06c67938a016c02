/*
 * Checks the path from the embedded asset table to a finished response. The generated entries are
 * loaded into an AssetTable, serve_asset() resolves a path against it, and the body is compared
 * with the fixture files on disk. Failures come back as a status in the response, and misses go to
 * an optional log callback.
 */
#include "app/asset_server.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace velko {
namespace {

// Opened in binary mode so that images compare byte for byte. The relative path must begin with a
// slash, as the asset keys do.
std::vector<std::uint8_t> read_fixture(const std::string& relative) {
  std::ifstream in(std::string(VELKO_FIXTURE_DIST) + relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AssetServer, GeneratedTableHoldsEveryFixtureFileSorted) {
  AssetTable table(embedded_asset_entries());
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(VELKO_FIXTURE_DIST)) {
    if (entry.is_regular_file()) ++files;
  }
  // The table must match the directory file for file, so a fixture added without regenerating the
  // table fails here.
  ASSERT_EQ(table.size(), files);
  // Strictly less, so this rules out duplicate keys as well as a wrong order.
  for (std::size_t i = 1; i < table.size(); ++i)
    EXPECT_LT(table.entries()[i - 1].key, table.entries()[i].key);
}

TEST(AssetServer, AnswersDecompressedBytesWithTheContentType) {
  AssetTable table(embedded_asset_entries());
  struct Case {
    const char* path;
    const char* file;
    const char* type;
  };
  const Case cases[] = {
      {"/", "/index.html", "text/html; charset=utf-8"},
      {"/brand/logo%2Epng", "/brand/logo.png", "image/png"},
      {"/assets/index-test.css/", "/assets/index-test.css", "text/css; charset=utf-8"},
      {"/assets/index-test.js", "/assets/index-test.js", "text/javascript; charset=utf-8"},
      {"/favicon.svg", "/favicon.svg", "image/svg+xml"},
      {"/u/someone", "/index.html", "text/html; charset=utf-8"},
  };
  for (const auto& c : cases) {
    // A null log callback is accepted, and the misses then go nowhere.
    auto response = serve_asset(table, c.path, nullptr);
    ASSERT_EQ(response.status, 200) << c.path;
    EXPECT_EQ(response.key, c.file);
    EXPECT_EQ(response.content_type, c.type);
    EXPECT_EQ(response.body, read_fixture(c.file)) << c.path;
  }
}

TEST(AssetServer, WritesMissesToTheDebugLog) {
  AssetTable table(embedded_asset_entries());
  std::vector<std::string> lines;
  serve_asset(table, "/inbox/abc", [&](std::string_view line) { lines.emplace_back(line); });
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("/inbox/abc"), std::string::npos);
  EXPECT_NE(lines[2].find("/inbox/abc/index.html"), std::string::npos);
}

TEST(AssetServer, MissingIndexAndDamagedEntriesAreErrors) {
  const AssetTable empty(std::span<const AssetEntry>{});
  auto missing = serve_asset(empty, "/", nullptr);
  EXPECT_EQ(missing.status, 404);
  EXPECT_NE(missing.error.find("asset not found"), std::string::npos);

  // Four bytes that do not decompress: the key is found, so the answer is 500 rather than 404, and
  // no partial body is sent.
  static const unsigned char garbage[] = {0xde, 0xad, 0xbe, 0xef};
  static const AssetEntry damaged[] = {{"/index.html", garbage}};
  auto broken = serve_asset(AssetTable(damaged), "/", nullptr);
  EXPECT_EQ(broken.status, 500);
  EXPECT_TRUE(broken.body.empty());
}

}  // namespace
}  // namespace velko
