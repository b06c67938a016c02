/*
 * Checks how stored objects and web files are served, from reading a Range header to the reply
 * headers. The range parser and the key check are called directly with tables of cases, then the
 * /media route and the web root are exercised through a Client. StaticFiles lays out a real
 * directory with a secret file beside it, so that a path leading out of the root has something to
 * find.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "media/blob_store.hpp"
#include "media/range.hpp"
#include "media/static_files.hpp"
#include "test_support.hpp"

namespace velko::test {
namespace {

// first and last are both inclusive offsets, so for a size of 1000 the largest last is 999.
TEST(Range, ParsesTheSingleRangeForms) {
  using K = ByteRange::Kind;
  struct Case {
    const char* header;
    K kind;
    std::uint64_t first, last;
  };
  // "bytes=-100" means the final 100 bytes: 1000 - 100 = 900 up to 999. A suffix longer than the
  // object starts at 0, and an end past the object is cut to 999. A start at 1000 or a suffix of 0
  // selects no byte and is unsatisfiable. Reversed, multiple or unreadable ranges and other units
  // count as no range, so the whole object is served.
  const Case cases[] = {
      {"", K::Whole, 0, 0},
      {"bytes=0-99", K::Partial, 0, 99},
      {"bytes=10-", K::Partial, 10, 999},
      {"bytes=-100", K::Partial, 900, 999},
      {"bytes=-5000", K::Partial, 0, 999},
      {"bytes=990-5000", K::Partial, 990, 999},
      {"bytes=1000-", K::Unsatisfiable, 0, 0},
      {"bytes=-0", K::Unsatisfiable, 0, 0},
      {"bytes=5-1", K::Whole, 0, 0},
      {"bytes=0-1,5-6", K::Whole, 0, 0},
      {"items=0-1", K::Whole, 0, 0},
      {"bytes=a-b", K::Whole, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    const auto range = parseRange(c.header, 1000);
    EXPECT_EQ(range.kind, c.kind);
    // The zeros in the other rows are not compared.
    if (c.kind == K::Partial) {
      EXPECT_EQ(range.first, c.first);
      EXPECT_EQ(range.last, c.last);
    }
  }
}

TEST(Range, NumbersReadUpToTheLargestObjectSize) {
  // With the largest possible size the last offset is one less, so any sum that goes past the size
  // would wrap around to a small number.
  constexpr auto kLargest = std::numeric_limits<std::uint64_t>::max();
  const auto open = parseRange("bytes=4-", kLargest);
  ASSERT_EQ(open.kind, ByteRange::Kind::Partial);
  EXPECT_EQ(open.last, kLargest - 1);
  // The range written out in full reads back as the same range.
  const auto written = parseRange("bytes=4-" + std::to_string(kLargest - 1), kLargest);
  ASSERT_EQ(written.kind, ByteRange::Kind::Partial);
  EXPECT_EQ(written.first, 4u);
  EXPECT_EQ(written.last, kLargest - 1);
  // Past the largest number the header is ignored, as any other malformed one.
  EXPECT_EQ(parseRange("bytes=0-18446744073709551616", 1000).kind, ByteRange::Kind::Whole);
  // Here the first number overflows. Wrapped to 64 bits it could pass for a valid offset and
  // select the wrong bytes.
  EXPECT_EQ(parseRange("bytes=99999999999999999999-", 1000).kind, ByteRange::Kind::Whole);
}

TEST(ObjectKeys, HostileKeysAreRefused) {
  // Besides "..", a key may not have a leading or trailing slash, an empty segment, a leading dot,
  // a backslash or a space.
  const std::pair<const char*, bool> cases[] = {{"avatars/u1/a.jpg", true},
                                                {"../etc/passwd", false},
                                                {"avatars/../x", false},
                                                {"/abs", false},
                                                {"a//b", false},
                                                {".hidden", false},
                                                {"a/b\\c", false},
                                                {"a b", false},
                                                {"", false},
                                                {"a/", false}};
  for (const auto& [key, safe] : cases) EXPECT_EQ(isSafeObjectKey(key), safe) << key;
}

TEST(MediaEndpoint, ServesRangesWithTheRightHeaders) {
  TestService service;
  std::string bytes;
  // The pattern repeats only every 251 bytes, longer than any slice below, so a shifted range
  // gives different bytes. It also includes zero bytes and values above 127, which text handling
  // could damage.
  for (int i = 0; i < 1000; ++i) bytes.push_back(static_cast<char>(i % 251));
  service.blobs().write("audio/t1.wav", bytes);
  Client client(service);

  auto whole = client.get("/media/audio/t1.wav");
  EXPECT_EQ(whole.status(), 200);
  EXPECT_EQ(whole.response.body, bytes);
  EXPECT_EQ(whole.response.header("Accept-Ranges"), "bytes");
  EXPECT_EQ(whole.response.header("Content-Type"), "audio/wav");
  EXPECT_EQ(whole.response.header("X-Content-Type-Options"), "nosniff");
  EXPECT_NE(whole.response.header("Cache-Control").find("max-age="), std::string::npos);

  struct Case {
    const char* range;
    int status;
    const char* contentRange;
    std::size_t first, length;
  };
  const Case cases[] = {
      {"bytes=100-199", 206, "bytes 100-199/1000", 100, 100},
      {"bytes=-10", 206, "bytes 990-999/1000", 990, 10},
      {"bytes=995-", 206, "bytes 995-999/1000", 995, 5},
      {"bytes=2000-", 416, "bytes */1000", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    auto request = client.build("GET", "/media/audio/t1.wav");
    request.headers["range"] = c.range;
    auto reply = client.send(request);
    EXPECT_EQ(reply.status(), c.status);
    EXPECT_EQ(reply.response.header("Content-Range"), c.contentRange);
    EXPECT_EQ(reply.response.body, bytes.substr(c.first, c.length));
  }
  EXPECT_EQ(client.get("/media/audio/missing.wav").status(), 404);
  // %2F decodes to a slash, turning the key into one that climbs out; the answer is the same 404
  // as for a missing object.
  EXPECT_EQ(client.get("/media/audio/..%2F..%2Fsecret").status(), 404);
}

class StaticFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's directory.
    root = std::filesystem::temp_directory_path() / ("velko-static-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "assets");
    write("index.html", "<!doctype html>app");
    write("assets/app-B2x9Kq1Z.js", "console.log(1)");
    write("favicon.ico", "ico");
    // This folder is a sibling of root, so "../velko-outside/secret.txt" leads to a real file. A
    // 404 for it then means the path was refused, not that nothing was there.
    std::filesystem::create_directories(root.parent_path() / "velko-outside");
    std::ofstream(root.parent_path() / "velko-outside" / "secret.txt") << "secret";
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  // The temporary stream closes at the end of the statement, so the file is complete before a
  // request reads it.
  void write(const std::string& relative, const std::string& text) { std::ofstream(root / relative) << text; }
  std::filesystem::path root;
};

TEST_F(StaticFiles, ServesFilesAndFallsBackToIndexForInterfaceRoutes) {
  auto settings = TestService::defaultSettings();
  settings.webRoot = root.string();
  TestService service(settings);
  Client client(service);
  struct Case {
    const char* path;
    int status;
    const char* body;
    const char* contentType;
    const char* cache;
  };
  // An unknown interface path gets index.html, but a missing script gets 404, since a browser
  // cannot run a page as JavaScript. Unknown /api paths and dot folders do not fall back either.
  // Only the file under assets is marked immutable; the page and the icon are checked again on
  // each use.
  const Case cases[] = {
      {"/", 200, "<!doctype html>app", "text/html; charset=utf-8", "no-cache"},
      {"/library/playlists/42", 200, "<!doctype html>app", "text/html; charset=utf-8", "no-cache"},
      {"/assets/app-B2x9Kq1Z.js", 200, "console.log(1)", "text/javascript; charset=utf-8", "immutable"},
      {"/favicon.ico", 200, "ico", "image/x-icon", "no-cache"},
      {"/assets/missing.js", 404, nullptr, nullptr, nullptr},
      {"/../velko-outside/secret.txt", 404, nullptr, nullptr, nullptr},
      {"/%2e%2e/velko-outside/secret.txt", 404, nullptr, nullptr, nullptr},
      {"/.git/config", 404, nullptr, nullptr, nullptr},
      {"/api/unknown", 404, nullptr, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto reply = client.get(c.path);
    EXPECT_EQ(reply.status(), c.status);
    // A null body marks a refused path, where the reply only has to be free of the secret text.
    if (c.body) {
      EXPECT_EQ(reply.response.body, c.body);
      EXPECT_EQ(reply.response.header("Content-Type"), c.contentType);
      EXPECT_NE(reply.response.header("Cache-Control").find(c.cache), std::string::npos);
      const auto policy = reply.response.header("Content-Security-Policy");
      // The semicolon in an entry pins the end of its source list: "script-src 'self';" would not
      // match a policy that also allowed inline scripts. The policy is expected on scripts and
      // icons as well as on pages.
      for (const char* directive :
           {"default-src 'none'", "script-src 'self';", "style-src 'self';", "connect-src 'self';",
            "img-src 'self' blob: data:;", "media-src 'self' blob: data:;", "object-src 'none'",
            "frame-ancestors 'none'", "base-uri 'none'"})
        EXPECT_NE(policy.find(directive), std::string::npos) << directive << " in " << policy;
    } else {
      EXPECT_EQ(reply.response.body.find("secret"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace velko::test
