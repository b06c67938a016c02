/*
 * Tests that an upload ticket admits one fitting PUT and that a refused PUT leaves nothing behind.
 * Ticketed signs up a user and gets an avatar ticket, putUpload sends bytes to its URL, and the
 * blob store and upload record then show what was kept. Each refusal case works on a fresh
 * Ticketed, so a moved clock or a used ticket cannot affect the next one.
 */
#include "upload_support.hpp"

namespace velko::test {
namespace {

struct Ticketed {
  TestService service;
  // Holds a reference to service, which must therefore be declared, and so built, before it.
  Client client{service};
  Json ticket;
  Ticketed() {
    client.signUp("alice");
    ticket = client.post("/api/me/update", Json{{"update_avatar", true}}).result()["avatarUpload"];
  }
  std::string url() const { return ticket["uploadUrl"]; }
  std::string key() const { return ticket["objectKey"]; }
};

std::string replaceParam(std::string url, const std::string& name, const std::string& value) {
  // The parameter must be present, as the result of find is used unchecked. In "max=5&sig=ab" the
  // value of max ends at the "&", that of sig at the end of the text.
  const auto start = url.find(name + "=") + name.size() + 1;
  const auto end = url.find('&', start);
  return url.replace(start, (end == std::string::npos ? url.size() : end) - start, value);
}

TEST(Uploads, AcceptOneValidPut) {
  Ticketed t;
  const auto bytes = jpegBytes(500);
  auto first = putUpload(t.service, t.url(), bytes);
  EXPECT_EQ(first.status(), 200) << first.response.body;
  EXPECT_EQ(t.service.blobs().read(t.key(), 0, 1000), bytes);
  // These bytes are valid too, so only the earlier use can cause the 409, and the first content
  // must survive.
  auto second = putUpload(t.service, t.url(), jpegBytes(10));
  EXPECT_EQ(second.status(), 409);
  EXPECT_EQ(second.code(), "UPLOAD_ALREADY_USED");
  EXPECT_EQ(t.service.blobs().read(t.key(), 0, 1000), bytes);
}

TEST(Uploads, RefuseEveryBrokenRule) {
  std::string png = "\x89PNG\r\n\x1a\n0000";
  struct Case {
    const char* name;
    // A function, because the ticket does not exist until the case runs.
    std::function<std::string(const Ticketed&)> url;
    std::function<void(Ticketed&)> before;
    std::string bytes;
    std::string contentType;
    int status;
  };
  auto same = [](const Ticketed& t) { return t.url(); };
  auto nothing = [](Ticketed&) {};
  // The clock moves exactly 15 minutes, at which the ticket already counts as expired. The
  // oversize body is 2097153 bytes, one over 2 MiB. Changing max or expires without a new
  // signature gives 403.
  const Case cases[] = {
      {"expired", same, [](Ticketed& t) { t.service.advance(15 * 60 * 1000); }, jpegBytes(), "image/jpeg",
       403},
      {"oversize", same, nothing, jpegBytes(2 * 1024 * 1024 + 1), "image/jpeg", 413},
      {"empty", same, nothing, "", "image/jpeg", 400},
      {"wrong content type", same, nothing, jpegBytes(), "image/png", 415},
      {"not an image", same, nothing, "<script>alert(1)</script>", "image/jpeg", 415},
      {"png bytes for a jpeg ticket", same, nothing, png, "image/jpeg", 415},
      {"forged signature",
       [](const Ticketed& t) { return replaceParam(t.url(), "sig", std::string(64, 'a')); }, nothing,
       jpegBytes(), "image/jpeg", 403},
      {"raised size limit", [](const Ticketed& t) { return replaceParam(t.url(), "max", "999999999"); },
       nothing, jpegBytes(), "image/jpeg", 403},
      {"extended expiry",
       [](const Ticketed& t) { return replaceParam(t.url(), "expires", "99999999999999"); }, nothing,
       jpegBytes(), "image/jpeg", 403},
      {"unsigned", [](const Ticketed& t) { return t.url().substr(0, t.url().find('?')); }, nothing,
       jpegBytes(), "image/jpeg", 403},
      {"other user's prefix",
       [](const Ticketed& t) {
         auto url = t.url();
         // Skips the 8 characters of "avatars/" to reach the next path segment, which is replaced
         // up to its slash.
         const auto at = url.find("avatars/") + 8;
         return url.replace(at, url.find('/', at) - at, "usr_other");
       },
       nothing, jpegBytes(), "image/jpeg", 403},
      {"dot-dot key",
       [](const Ticketed& t) {
         auto url = t.url();
         // Expects 400, not the 403 of the changed prefix above: the form of the key is refused.
         // The encoded variant below must end the same way.
         return url.replace(url.find("avatars/"), 8, "avatars/../");
       },
       nothing, jpegBytes(), "image/jpeg", 400},
      {"encoded dot-dot key",
       [](const Ticketed& t) {
         auto url = t.url();
         return url.replace(url.find("avatars/"), 8, "%2e%2e/avatars/");
       },
       nothing, jpegBytes(), "image/jpeg", 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Ticketed t;
    c.before(t);
    auto reply = putUpload(t.service, c.url(t), c.bytes, c.contentType);
    EXPECT_EQ(reply.status(), c.status) << reply.response.body;
    EXPECT_FALSE(reply.success());
    // Looks under the ticket's original key: no blob there, and the record still unused.
    EXPECT_FALSE(t.service.blobs().size(t.key()));
    EXPECT_FALSE(t.service.app().uploads.find(t.key())->uploadedAt);
  }
}

}  // namespace
}  // namespace velko::test
