// The web root: choosing a precompressed copy, caching rules, conditional and ranged requests.
#include "media/static_files.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "media/accept_encoding.hpp"
#include "media/http_date.hpp"
#include "media/static_cache.hpp"
#include "test_support.hpp"

namespace velko::test {
namespace {

namespace fs = std::filesystem;

// The available copy with the highest weight wins. The plain file competes by weight only when the
// header names identity: two copies at q=0.5 still beat an unnamed identity, while identity;q=1
// beats br;q=0.5.
TEST(AcceptEncoding, ChoosesTheBestAcceptableCopy) {
  using C = ContentCoding;
  // The first flag stands for the Brotli copy and the second for the gzip copy.
  const AvailableCodings both{true, true};
  const AvailableCodings gzipOnly{false, true};
  const AvailableCodings none{false, false};
  struct Case {
    const char* header;
    // Tells a missing header from an empty one, which the text alone can't do.
    bool present;
    AvailableCodings available;
    C expected;
  };
  // A wildcard covers only codings the header doesn't name: in "*;q=0.5, br;q=0" gzip gets 0.5
  // while Brotli stays refused at 0. Names and the q parameter ignore case, and blanks and empty
  // list items are skipped. A weight that isn't a number, lies above 1 or has more than three
  // decimals drops its coding, so "br;q=0.1234" leaves just the plain file.
  const Case cases[] = {
      {"", false, both, C::Identity},  // no header: the plain file, as for curl without --compressed
      {"", true, both, C::Identity},
      {"gzip, deflate, br, zstd", true, both, C::Brotli},
      {"gzip, deflate", true, both, C::Gzip},
      {"br", true, gzipOnly, C::Identity},  // a missing copy falls back to the plain file
      {"gzip, br", true, gzipOnly, C::Gzip},
      {"br, gzip", true, none, C::Identity},
      {"gzip;q=1.0, br;q=0.5", true, both, C::Gzip},
      {"br;q=0.5, gzip;q=0.5", true, both, C::Brotli},  // a tie prefers Brotli
      {"br;q=0, gzip", true, both, C::Gzip},
      {"BR;Q=0.9, GZIP;Q=0.8", true, both, C::Brotli},
      {"x-gzip", true, both, C::Gzip},
      {"*", true, both, C::Brotli},
      {"*;q=0.5, br;q=0", true, both, C::Gzip},
      {"*;q=0", true, both, C::Identity},
      {"identity", true, both, C::Identity},
      {"identity;q=1, br;q=0.5", true, both, C::Identity},
      {"identity;q=0.5, gzip", true, both, C::Gzip},
      {"identity;q=0, *;q=0", true, both, C::Identity},  // refuses everything: still the plain file
      {"br;q=2, gzip;q=0.1", true, both, C::Gzip},       // an impossible weight names nothing
      {"br;q=abc", true, both, C::Identity},
      {"br;q=0.1234", true, both, C::Identity},
      {" ,, gzip ; q=0.3 ,", true, both, C::Gzip},
      {"deflate, compress", true, both, C::Identity},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    EXPECT_EQ(chooseCoding(c.header, c.present, c.available), c.expected);
  }
}

TEST(HttpDate, WritesAndReadsImfFixdate) {
  EXPECT_EQ(formatHttpDate(784111777), "Sun, 06 Nov 1994 08:49:37 GMT");
  EXPECT_EQ(parseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"), 784111777);
  // In order: an empty text, the two older HTTP date forms, a weekday that doesn't fit the date, a
  // day that doesn't exist, a zone other than GMT and a trailing blank. The parser accepts one
  // exact spelling and reports the rest as no value.
  for (const char* bad :
       {"", "Sunday, 06-Nov-94 08:49:37 GMT", "Sun Nov  6 08:49:37 1994", "Mon, 06 Nov 1994 08:49:37 GMT",
        "Sun, 31 Feb 1994 08:49:37 GMT", "Sun, 06 Nov 1994 08:49:37 UTC", "Sun, 06 Nov 1994 08:49:37 GMT "}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parseHttpDate(bad).has_value());
  }
}

TEST(StaticCachePolicy, KeepsHashedAssetsForAYearAndRevalidatesTheRest) {
  struct Case {
    const char* path;
    bool hashed;
  };
  // The rows fit a hash of eight characters between a dash and the extension, in a file directly
  // under assets/ with a name before the dash. The hash may itself hold dashes and underscores: in
  // dist-js-a_b-C9dE.js it is a_b-C9dE. The word "short" has only five characters, so
  // index-short.js doesn't count as hashed.
  const Case cases[] = {
      {"assets/index-BxT3k9aQ.js", true},
      {"assets/dist-js-a_b-C9dE.js", true},
      {"assets/hero-1280-Df3k_9Zq.avif", true},
      {"assets/index.js", false},
      {"assets/index-short.js", false},
      {"assets/sub/index-BxT3k9aQ.js", false},
      {"assets/-BxT3k9aQ.js", false},
      {"index-BxT3k9aQ.js", false},
      {"index.html", false},
      {"favicon.svg", false},
      {"brand/logo.png", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(isHashedAssetPath(c.path), c.hashed);
    // A year is 365 * 24 * 3600 = 31536000 seconds. Such a long life suits only names that change
    // with their content; a file with a fixed name has to be revalidated to show an update.
    EXPECT_EQ(cacheControlFor(c.path), c.hashed ? "public, max-age=31536000, immutable" : "no-cache");
  }
}

// A small built interface: index.html and a script with both copies, a style with only a gzip copy,
// pictures without copies. Each copy holds a marker instead of compressed bytes: the service never
// decodes them, it only chooses one.
class WebRoot : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's files.
    // Tests within one process share the path, so TearDown has to clear it between them.
    root = fs::temp_directory_path() / ("velko-webroot-" + std::to_string(::getpid()));
    fs::create_directories(root / "assets");
    fs::create_directories(root / "landing");
    write("index.html", "<!doctype html>plain");
    write("index.html.br", "index-br");
    write("index.html.gz", "index-gz");
    write("assets/app-AbCd1234.js", "console.log('plain')");
    write("assets/app-AbCd1234.js.br", "app-br");
    write("assets/app-AbCd1234.js.gz", "app-gz");
    write("assets/style-Zx9_ab12.css", "body{}");
    write("assets/style-Zx9_ab12.css.gz", "style-gz");
    write("favicon.svg", "<svg/>");
    write("landing/hero.jpeg", "jpeg-bytes");
  }
  void TearDown() override { fs::remove_all(root); }
  // The temporary stream closes at the end of the statement, so the file is complete before a test
  // reads it. The stream doesn't create directories; SetUp has to make them first.
  void write(const std::string& relative, const std::string& text) { std::ofstream(root / relative) << text; }

  // Calls serveStaticFile directly, without a running service. Header names have to be given in
  // lower case, as the tests here do.
  Response get(const std::string& path, std::map<std::string, std::string> headers = {},
               const std::string& method = "GET") const {
    auto request = Request::fromTarget(method, path);
    // Replaces the whole header map, so the request carries exactly the headers the test passed.
    request.headers = std::move(headers);
    auto response = serveStaticFile(root.string(), request);
    EXPECT_TRUE(response.has_value()) << path;
    return response.value_or(Response{404, {}, {}});
  }

  fs::path root;
};

TEST_F(WebRoot, NegotiatesTheStoredCopyByAcceptEncoding) {
  struct Case {
    const char* path;
    const char* acceptEncoding;  // nullptr: no header
    const char* body;
    const char* contentEncoding;
    const char* contentType;
    // Expected for a file that has any stored copy, even when the plain one is sent, because
    // another Accept-Encoding would get other bytes from the same URL. Files without copies expect
    // an empty value.
    const char* vary;
  };
  // The type is that of the plain file, whichever copy is sent. The style has no Brotli copy, so
  // "br" alone gets it uncompressed. No file matches /library/playlists/42, so index.html answers,
  // and its copies are negotiated like those of "/".
  const Case cases[] = {
      {"/assets/app-AbCd1234.js", "gzip, deflate, br", "app-br", "br", "text/javascript; charset=utf-8",
       "Accept-Encoding"},
      {"/assets/app-AbCd1234.js", "gzip", "app-gz", "gzip", "text/javascript; charset=utf-8",
       "Accept-Encoding"},
      {"/assets/app-AbCd1234.js", nullptr, "console.log('plain')", "", "text/javascript; charset=utf-8",
       "Accept-Encoding"},
      {"/assets/app-AbCd1234.js", "identity", "console.log('plain')", "", "text/javascript; charset=utf-8",
       "Accept-Encoding"},
      {"/assets/style-Zx9_ab12.css", "br, gzip", "style-gz", "gzip", "text/css; charset=utf-8",
       "Accept-Encoding"},
      {"/assets/style-Zx9_ab12.css", "br", "body{}", "", "text/css; charset=utf-8", "Accept-Encoding"},
      {"/", "br", "index-br", "br", "text/html; charset=utf-8", "Accept-Encoding"},
      {"/library/playlists/42", "gzip", "index-gz", "gzip", "text/html; charset=utf-8", "Accept-Encoding"},
      {"/favicon.svg", "br, gzip", "<svg/>", "", "image/svg+xml", ""},
      {"/landing/hero.jpeg", "br, gzip", "jpeg-bytes", "", "image/jpeg", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " with " + (c.acceptEncoding ? c.acceptEncoding : "no header"));
    std::map<std::string, std::string> headers;
    if (c.acceptEncoding) headers["accept-encoding"] = c.acceptEncoding;
    const auto reply = get(c.path, headers);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, c.body);
    EXPECT_EQ(reply.header("Content-Encoding"), c.contentEncoding);
    EXPECT_EQ(reply.header("Content-Type"), c.contentType);
    EXPECT_EQ(reply.header("Vary"), c.vary);
    EXPECT_NE(reply.header("Content-Security-Policy").find("script-src 'self'"), std::string::npos);
  }
}

TEST_F(WebRoot, SetsCacheRulesPerKindOfFile) {
  struct Case {
    const char* path;
    const char* cacheControl;
  };
  // /search/anything has no file of its own and is answered with index.html, so it gets the same
  // rule as "/".
  const Case cases[] = {
      {"/assets/app-AbCd1234.js", "public, max-age=31536000, immutable"},
      {"/assets/style-Zx9_ab12.css", "public, max-age=31536000, immutable"},
      {"/", "no-cache"},
      {"/index.html", "no-cache"},
      {"/search/anything", "no-cache"},
      {"/favicon.svg", "no-cache"},
      {"/landing/hero.jpeg", "no-cache"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto reply = get(c.path, {{"accept-encoding", "br"}});
    EXPECT_EQ(reply.header("Cache-Control"), c.cacheControl);
    EXPECT_FALSE(reply.header("ETag").empty());
    // Parsing the value back proves that the header has the one form parseHttpDate accepts.
    EXPECT_TRUE(parseHttpDate(reply.header("Last-Modified")).has_value()) << reply.header("Last-Modified");
  }
}

TEST_F(WebRoot, EachStoredCopyHasItsOwnStrongEtag) {
  const auto brotli = get("/assets/app-AbCd1234.js", {{"accept-encoding", "br"}}).header("ETag");
  const auto gzip = get("/assets/app-AbCd1234.js", {{"accept-encoding", "gzip"}}).header("ETag");
  const auto plain = get("/assets/app-AbCd1234.js").header("ETag");
  // A weak tag would begin with W/, so a quote in first place shows that the tag is strong.
  EXPECT_EQ(brotli.front(), '"');
  EXPECT_EQ(brotli.back(), '"');
  // A strong tag stands for exact bytes. If two copies shared one, a client could be told that its
  // gzip bytes are still current when it asked for Brotli.
  EXPECT_NE(brotli, gzip);
  EXPECT_NE(brotli, plain);
  EXPECT_NE(gzip, plain);
  // The tag has to stay the same between requests for an unchanged file, or no condition would
  // ever match.
  EXPECT_EQ(get("/assets/app-AbCd1234.js", {{"accept-encoding", "br"}}).header("ETag"), brotli);
}

TEST_F(WebRoot, AnswersNotModifiedWhenTheEtagMatches) {
  const auto first = get("/", {{"accept-encoding", "br"}});
  const auto etag = first.header("ETag");
  struct Case {
    std::string ifNoneMatch;
    const char* acceptEncoding;
    int status;
  };
  // The tag comes from the Brotli copy, so it matches only when the request would be given that
  // copy again. An empty Accept-Encoding selects the plain file, whose tag differs.
  const Case cases[] = {
      {etag, "br", 304},
      {"W/" + etag, "br", 304},  // If-None-Match compares weakly
      {"\"other\", " + etag, "br", 304},
      {"*", "br", 304},
      {"\"other\"", "br", 200},
      {etag, "gzip", 200},  // the gzip copy is another representation
      {etag, "", 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ifNoneMatch + " / " + c.acceptEncoding);
    const auto reply = get("/", {{"accept-encoding", c.acceptEncoding}, {"if-none-match", c.ifNoneMatch}});
    EXPECT_EQ(reply.status, c.status);
    // A 304 has no body but repeats the headers a cache needs to keep its stored reply up to date.
    if (c.status == 304) {
      EXPECT_TRUE(reply.body.empty());
      EXPECT_EQ(reply.header("ETag"), etag);
      EXPECT_EQ(reply.header("Cache-Control"), "no-cache");
      EXPECT_EQ(reply.header("Vary"), "Accept-Encoding");
    } else {
      EXPECT_FALSE(reply.body.empty());
    }
  }
}

TEST_F(WebRoot, AnswersNotModifiedByDateOnlyWithoutAnEtagCondition) {
  // This picture has no compressed copies, so the encoding plays no part in the result.
  const auto first = get("/favicon.svg");
  const auto lastModified = parseHttpDate(first.header("Last-Modified"));
  ASSERT_TRUE(lastModified.has_value());
  struct Case {
    std::map<std::string, std::string> headers;
    int status;
  };
  // The file counts as unchanged when the given date is equal to or later than its own. One second
  // earlier means it has changed since, and a date that can't be read is ignored, so both get the
  // full file.
  const Case cases[] = {
      {{{"if-modified-since", formatHttpDate(*lastModified)}}, 304},
      {{{"if-modified-since", formatHttpDate(*lastModified + 3600)}}, 304},
      {{{"if-modified-since", formatHttpDate(*lastModified - 1)}}, 200},
      {{{"if-modified-since", "yesterday"}}, 200},
      // If-None-Match decides when both are sent.
      {{{"if-modified-since", formatHttpDate(*lastModified)}, {"if-none-match", "\"other\""}}, 200},
  };
  for (const auto& c : cases) {
    const auto reply = get("/favicon.svg", c.headers);
    // The map sorts its keys, and if-modified-since comes before if-none-match, so this prints the
    // date in each case.
    EXPECT_EQ(reply.status, c.status) << c.headers.begin()->second;
    EXPECT_EQ(reply.body, c.status == 304 ? "" : "<svg/>");
  }
}

TEST_F(WebRoot, RangedRequestsGetThePlainFile) {
  const auto plainEtag = get("/assets/app-AbCd1234.js").header("ETag");
  struct Case {
    std::map<std::string, std::string> headers;
    int status;
    const char* body;
    const char* contentRange;
  };
  // The plain script is 20 bytes long, offsets 0 to 19. The suffix range -8 therefore starts at 20
  // - 8 = 12, and a start of 100 lies past the end, which gives 416 with only the total size.
  const Case cases[] = {
      {{{"accept-encoding", "br"}, {"range", "bytes=0-6"}}, 206, "console", "bytes 0-6/20"},
      {{{"accept-encoding", "gzip"}, {"range", "bytes=-8"}}, 206, "'plain')", "bytes 12-19/20"},
      {{{"accept-encoding", "br"}, {"range", "bytes=100-"}}, 416, "", "bytes */20"},
      {{{"range", "bytes=0-6"}, {"if-range", plainEtag}}, 206, "console", "bytes 0-6/20"},
      // The client holds part of another version: it gets the whole plain file.
      {{{"range", "bytes=0-6"}, {"if-range", "\"stale\""}}, 200, "console.log('plain')", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.headers.at("range"));
    const auto reply = get("/assets/app-AbCd1234.js", c.headers);
    EXPECT_EQ(reply.status, c.status);
    EXPECT_EQ(reply.body, c.body);
    EXPECT_EQ(reply.header("Content-Range"), c.contentRange);
    // Offsets count bytes of the plain file, so a ranged reply must not claim an encoding, even
    // though the client accepts one.
    EXPECT_EQ(reply.header("Content-Encoding"), "");
    EXPECT_EQ(reply.header("Accept-Ranges"), "bytes");
    EXPECT_EQ(reply.header("Vary"), "Accept-Encoding");
  }
}

TEST_F(WebRoot, StoredCopiesAreNotServedByTheirOwnNames) {
  for (const char* path : {"/assets/app-AbCd1234.js.br", "/assets/app-AbCd1234.js.gz", "/index.html.br"}) {
    SCOPED_TRACE(path);
    // Calls serveStaticFile directly because get records a failure when there is no answer. These
    // names don't fall back to index.html either, unlike an unknown page path.
    auto request = Request::fromTarget("GET", path);
    EXPECT_FALSE(serveStaticFile(root.string(), request).has_value());
  }
}

TEST_F(WebRoot, HeadAnswersLikeGetThroughTheService) {
  auto settings = TestService::defaultSettings();
  // Set before the service is built from these settings, so that it serves the fixture's files.
  settings.webRoot = root.string();
  TestService service(settings);
  Client client(service);
  // /login has no file, so this also covers the fallback to index.html.
  for (const char* path : {"/", "/assets/app-AbCd1234.js", "/favicon.svg", "/login"}) {
    SCOPED_TRACE(path);
    auto getRequest = client.build("GET", path);
    getRequest.headers["accept-encoding"] = "gzip, br";
    auto headRequest = client.build("HEAD", path);
    headRequest.headers["accept-encoding"] = "gzip, br";
    const auto got = client.send(getRequest).response;
    const auto head = client.send(headRequest).response;
    EXPECT_EQ(head.status, 200);
    for (const char* name : {"Content-Type", "Content-Encoding", "ETag", "Last-Modified", "Cache-Control",
                             "Vary", "Content-Security-Policy"})
      EXPECT_EQ(head.header(name), got.header(name)) << name;
    // The network layer sends no body for HEAD but the length of the one GET would send.
    EXPECT_EQ(head.body.size(), got.body.size());
  }
  auto conditional = client.build("HEAD", "/");
  // Neither request changes the Accept-Encoding that build gives it, so both concern the same copy
  // of index.html and their tags can match.
  conditional.headers["if-none-match"] = client.send(client.build("GET", "/")).response.header("ETag");
  EXPECT_EQ(client.send(conditional).status(), 304);
}

}  // namespace
}  // namespace velko::test
